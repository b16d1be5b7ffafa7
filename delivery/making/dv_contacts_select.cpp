/*
 * Finds out whom and where a delivery note goes to. Both entry points read the same two queries:
 * one puts the rows into a dialog and returns the current row of each table, the other answers
 * without a dialog when there is nothing to choose. Callers can try the second and fall back on
 * the first.
 */
#include "delivery/making/dv_contacts_select.h"

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex::delivery {

namespace {

Rows contactsOf(qint64 customerId)
{
    // Only contacts marked for deliveries count. Their own default flag is renamed IsDefault, the
    // name offer() looks for in both tables.
    return query(R"(
        SELECT Id, Name, Mobile, Tel, IsDeliveryDefault AS IsDefault
        FROM BS_Customer_Contacts
        WHERE HeadId = :customerId AND IsDelivery = 1
        ORDER BY Id)",
                 {{"customerId", customerId}});
}

Rows addressesOf(qint64 customerId)
{
    return query(R"(
        SELECT Id, Province + City + County + Town + Detail AS Details, IsDefault
        FROM BS_Customer_Address
        WHERE HeadId = :customerId
        ORDER BY Id)",
                 {{"customerId", customerId}});
}

class TFrm_Contacts_Select : public Form
{
public:
    explicit TFrm_Contacts_Select(qint64 customerId) : Form(nullptr, "Frm_Contacts_Select", "联系人/地址选择")
    {
        // Fills the tables before the grids are laid out, so the dialog opens with a proposal
        // already in place.
        offer(FDMemContacts, contactsOf(customerId));
        offer(FDMemAdds, addressesOf(customerId));
        for (DataGrid *grid : {cxContacts, cxAdds})
            grid->setSelection(DataGrid::Selection::Row);

        setDesignedSize(620, 460);
        setContent(Column{Group{"联系人", {cxContacts}}, Group{"送货地址", {cxAdds}},
                          Row{Stretch{}, okButton("btnOK", "确 定(&D)"), cancelButton("btnCancel", "取 消(&X)")}});
    }

    // Reads the tables' current rows, which are what the user has moved to in the two grids, or
    // the proposal if nothing was touched.
    DeliveryContact choice() const { return {FDMemContacts.id(), FDMemAdds.id()}; }

private:
    static void offer(MemoryTable &table, const Rows &rows)
    {
        table.copyFrom(rows.table());
        // Without a default the proposal is the last row, which has the highest Id by the queries'
        // order.
        if (!table.locate("IsDefault", true))
            table.last();
    }

    // The tables stand above the grids that are given their addresses: members are built in this
    // order and destroyed in reverse.
    MemoryTable FDMemContacts;
    MemoryTable FDMemAdds;
    DataGrid *cxContacts =
        add(new DataGrid("cxContacts", &FDMemContacts,
                         {col("Name", "姓名"), col("Mobile", "手机"), col("Tel", "电话"), col("IsDefault", "默认")}),
            "cxContacts");
    DataGrid *cxAdds =
        add(new DataGrid("cxAdds", &FDMemAdds, {col("Details", "详细地址"), col("IsDefault", "默认")}), "cxAdds");
};

} // namespace

std::optional<DeliveryContact> SelectDeliveryContact(qint64 customerId)
{
    TFrm_Contacts_Select dialog(customerId);
    return dialog.showModal() ? std::optional(dialog.choice()) : std::nullopt;
}

std::optional<DeliveryContact> onlyDeliveryContact(qint64 customerId)
{
    const Rows contacts = contactsOf(customerId);
    const Rows addresses = addressesOf(customerId);
    // One list with a choice is enough to need the dialog: one contact and three addresses give
    // nothing here.
    if (contacts.size() > 1 || addresses.size() > 1)
        return std::nullopt;
    return DeliveryContact{contacts[0].id(), addresses[0].id()};
}

} // namespace quvex::delivery

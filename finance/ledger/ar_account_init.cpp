/*
 * Lists the opening entries of the receivable ledger and lets the user add, change and delete them
 * from the context menu. Adding and editing share pnlInit; m_editedId tells them apart and
 * m_customer holds the chosen customer, so both are set before the dialog opens. Its OK button
 * runs save(), which takes an entry from checkedEntry(), refuses a repeated one and stores the
 * rest.
 */
#include "finance/ledger/ar_account_init.h"

#include "platform/core/numbers.h"

namespace quvex::finance {

TFrm_Account_Init::TFrm_Account_Init(QWidget *owner) : QueryWindow(owner, "Frm_Account_Init", "应收期初数据")
{
    QueryList &entries = addList(
        "tbList",
        {col("Id", "ID").hidden(), numberColumn(customers), nameColumn(customers), aliasColumn(customers).hidden(),
         col("DeliveryNo", "期初月份"), col("BookDate", "截止日期"), amountColumn("Amt", "期初额度"),
         col("IsTax", "发票"), col("OrgName", "所属公司"), col("rcDesc", "备注信息"), col("CreateBy", "创建人"),
         col("CreateTime", "创建时间"), col("UpdateBy", "修改人"), col("UpdateTime", "修改时间")},
        openingEntries);

    Action *pmEdit = action("pmEdit", "修改", withFocusedRow([this](const DataRow &row) { editEntry(row); }));
    Action *pmDelete = action("pmDelete", "删除", withFocusedRow([this](const DataRow &row) { deleteEntry(row); }));
    entries.grid->contextMenu()->addActions({action("pmNew", "新增", [this] { addEntry(); }), pmEdit, pmDelete,
                                             action("pmExport", "导出", [this] { exportList(); })});
    // Editing and deleting need a focused row, adding and exporting do not. The capture is by
    // value because both action pointers are locals of the constructor and the handler runs after
    // it has ended.
    entries.onRowFocused([=](const DataRow &row) { enableAll({pmEdit, pmDelete}, bool(row)); });

    // The company's id is stored with its name, and checkedEntry() reads it back through
    // currentData().
    for (const DataRow &company : query("SELECT Id, OrgName FROM BS_Org_List ORDER BY Id"))
        cbbOrgName->addItem(company.text("OrgName"), company.id());

    setContent(
        Column{Grow{lists()}, Row{"在列表中点击鼠标右键，可新增、修改、删除或导出。", Stretch{}, closeButton()}});
    runQuery();
}

void TFrm_Account_Init::addEntry()
{
    // 0 marks a new entry; an id left from an earlier edit would otherwise end up in the saved
    // one. The company is not reset, so the last choice stays for the next entry.
    m_editedId = 0;
    showCustomer({});
    cbbType->reset();
    edtAmt->clear();
    edtRemark->clear();
    dtpDate->setDate(QDate::currentDate().addDays(-30));
    if (ShowPanelAsDialog(pnlInit, "应收初始-新增"))
        runQuery();
}

void TFrm_Account_Init::editEntry(const DataRow &row)
{
    refuseIfInUse(row);
    m_editedId = row.id();
    showCustomer({.id = row.id("CustId"), .number = row.text("CustNumber"), .name = row.text("CustName")});
    cbbType->setText(row.flag("IsTax") ? OpeningEntry::toInvoice : OpeningEntry::toCollect);
    // amountText() writes no thousands separators, so the text passes isAmount() again on saving:
    // 1158236 cents become "11582.36", not "11,582.36".
    edtAmt->setText(amountText(toCents(row.number("Amt"))));
    edtRemark->setText(row.text("rcDesc"));
    dtpDate->setDate(row.date("BookDate"));
    cbbOrgName->setText(row.text("OrgName"));
    if (ShowPanelAsDialog(pnlInit, "应收初始-修改"))
        refresh();
}

void TFrm_Account_Init::deleteEntry(const DataRow &row)
{
    if (!confirm("确定删除当前数据？请选择 ..."))
        return;
    // Tested after the question and directly before deleting, so that the time the user takes to
    // answer does not count.
    refuseIfInUse(row);
    deleteOpeningEntry(row.id());
    refresh();
}

void TFrm_Account_Init::refuseIfInUse(const DataRow &row) const
{
    if (isOpeningEntryInUse(row.id()))
        refuseWithWarning(openingEntryInUse, nullptr, "提示");
}

void TFrm_Account_Init::showCustomer(const Partner &customer)
{
    m_customer = customer;
    cbbCust->setValue(customer.number);
    edtCustName->setText(customer.name);
}

// An entry comes back only when all checks have passed. The order matters for the amount:
// centsOf() turns a text that is no number into 0, so isAmount() has to refuse it first. "-0.5"
// passes and becomes -50 cents.
OpeningEntry TFrm_Account_Init::checkedEntry() const
{
    if (m_customer.id == 0 || cbbCust->isBlank() || edtCustName->isBlank())
        refuseWithWarning("客户信息不正确，请检查 ...", cbbCust);
    if (cbbType->isBlank())
        refuseWithWarning("期初类型不正确，请检查 ...", cbbType);
    if (!isAmount(edtAmt->text()))
        refuseWithWarning("期初额度不正确，请检查 ...", edtAmt);
    // The company has to be one of the listed items, because its id is taken from the current
    // item's data.
    if (!cbbOrgName->isListed())
        refuseWithWarning("所属公司不正确，请检查 ...", cbbOrgName, "提示");
    return {.id = m_editedId,
            .customer = m_customer,
            .isForInvoice = cbbType->text() == OpeningEntry::toInvoice,
            .amount = centsOf(edtAmt->text()),
            .cutOff = dtpDate->date(),
            .companyId = cbbOrgName->currentData().toLongLong(),
            .companyName = cbbOrgName->text(),
            .remark = edtRemark->text()};
}

void TFrm_Account_Init::save()
{
    const OpeningEntry entry = checkedEntry();
    if (isOpeningEntryRepeated(entry))
        refuseWithWarning(openingEntryRepeated, nullptr, "提示");
    saveOpeningEntry(entry);
}

} // namespace quvex::finance

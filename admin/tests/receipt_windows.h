/*
 * Provides a bill editor and a bill inbox over the steel receipt tables, on which the shared
 * behaviour of bills can be exercised. Each constructor describes its grids and SQL and then calls
 * start(); the base classes come back to the window through the overrides. Both windows keep a
 * public list that their hook after a submission or decision fills.
 */
#pragma once

#include "admin/bills/bill_editor.h"
#include "admin/bills/bill_inbox.h"

namespace quvex::admin {

/// The smallest entry window over real tables, those of the steel receipts.
class ReceiptEditor : public BillEditor
{
public:
    explicit ReceiptEditor(QWidget *owner = nullptr) : BillEditor(owner, bills::SteelReceipt, "钢材库存录入", {})
    {
        setList({.grid = {col("BillNo", "入库单号"), col("InType", "入库类型"), col("ApproveStatus", "状态")},
                 .columns = "S.SupName",
                 .joins = "LEFT JOIN BS_Supplier_List S ON S.Id = A.SupId",
                 .search = "A.BillNo LIKE :text OR A.Remark LIKE :text"});
        // The supplier's name comes from the table joined above, so it is shown but not stored
        // with the head.
        setHead(FieldGrid{Row{edit("edtBillNo", "入库单号")->readOnly(), cbbInType, dtpInDate,
                              edit("edtSupName", "供应商")->readOnly()->notStored()},
                          Row{edit("edtRemark", "备注信息")}});
        setLines({.fields = {{"SteelCode"}, {"Thick", FieldType::Float}, {"Qty", FieldType::Integer}},
                  .sql = "SELECT * FROM IV_Steel_In_Line WHERE HeadId = :id ORDER BY SortNo",
                  .grid = {col("SteelCode", "钢种").editable(), col("Thick", "厚度").editable(),
                           col("Qty", "件数").editable().sum()},
                  .stored = {"SteelCode", "Thick", "Qty"}},
                 Row{insertLineButton(), deleteLineButton(), Stretch{}});
        // A new line begins with one piece, so an untouched quantity passes checkInput().
        lines().events.onNewRow = [](DataRow line) { line.set("Qty", 1); };
        lineKey(Qt::Key_F8, [this] { copyLine("Thick", {"Qty"}); });
        // Offers the total of the pieces under this name, by which a flow condition can test it.
        publish("_件数", [this] { return lines().sum("Qty"); });
        start();
    }

    /// The state in which each submission left its bill.
    QStringList submitted;

private:
    void beginNew() override { dtpInDate->setDate(QDate::currentDate()); }

    void checkInput() override
    {
        checkLines([](const LineCheck &line) { line.requireNonZero("Qty", "件数不能为0，请检查 ..."); });
    }

    NamedValues lineValues(const DataRow &line, int position) const override
    {
        // SortNo is neither in the grid nor among the stored fields. It is added here from the
        // position, and the lines are read back in its order.
        return BillEditor::lineValues(line, position) + NamedValues{{"SortNo", position}};
    }

    void afterSubmit() override { submitted << billState(); }

    // Initialized after the base class but before the constructor body, which already puts both
    // controls into the head.
    Combo *cbbInType =
        combo("cbbInType", "入库类型", {"盘点入库", "退货入库"})->initially("盘点入库")->tag(1)->hint("入库类型");
    DateEdit *dtpInDate = dateEdit("dtpInDate", "入库日期");
};

class ReceiptInbox : public BillInbox
{
public:
    explicit ReceiptInbox(QWidget *owner = nullptr)
        : BillInbox(owner, "Frm_Steel_In_Confirm", "钢材入库审核", bills::SteelReceipt)
    {
        start({.list = {col("BillNo", "入库单号"), col("ApproveStatus", "状态"), col("SubmitBy", "提交人")},
               .linesSql = "SELECT * FROM IV_Steel_In_Line WHERE HeadId = :id ORDER BY SortNo",
               .lines = {col("SteelCode", "钢种"), col("Qty", "件数").sum()},
               .dateFilter = true});
    }

    /// The numbers of the bills that a real inbox would have booked.
    QStringList booked;

private:
    void decided(const DataRow &bill, const Decision &decision) override
    {
        // An approval with further steps to come books nothing: with approvers A and then B, it is
        // B's that adds the number.
        if (decision.isFinalConfirm)
            booked << bill.text("BillNo");
    }
};

} // namespace quvex::admin

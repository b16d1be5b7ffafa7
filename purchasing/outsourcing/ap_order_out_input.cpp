/*
 * Edits an outsourcing order: a head with its supplier, and lines picked from open contract lines.
 * The constructor declares the list, the head and the lines to BillEditor, which then calls back
 * to show, check, write and submit a bill. The supplier's id has no box of its own; it lives in
 * m_supplierId, set when a bill is shown or a supplier is chosen, and read by the check and by the
 * saved head. Line amounts are reckoned anew as cells are edited, and SortNo after the lines
 * change.
 */
#include "purchasing/outsourcing/ap_order_out_input.h"

#include "purchasing/contract/purchase_rules.h"
#include "purchasing/outsourcing/outsourcing_print.h"
#include "purchasing/outsourcing/outsourcing_rules.h"
#include "purchasing/outsourcing/outsourcing_store.h"
#include "purchasing/pickers/open_line_store.h"
#include "purchasing/pickers/open_lines.h"
#include "purchasing/suppliers.h"
#include "shell/helpers/controls.h"
#include "shell/session/session.h"

namespace quvex::purchasing {

namespace {

// Added to the day of entry to propose a delivery date: an order begun on 1 March is proposed for
// 3 March.
constexpr int DaysToProcess = 2;

void RecalcLineAmount(const DataRow &line)
{
    line.set("LineAmt",
             processingAmount(line.number("Price"), line.text("Unit"), line.integer("Qty"), line.number("Weight")));
}

// Follows an edit of the quantity or the weight. The unit is settled first because the amount
// depends on it; lines that come from addLines already have one, so the default reaches only a
// line whose unit was emptied.
void measureChanged(const DataRow &line)
{
    if (line.text("Unit").isEmpty())
        line.set("Unit", unit::Kilogram);
    RecalcLineAmount(line);
}

Fields lineFields()
{
    using enum FieldType;
    return {{"SortNo", Integer},     {"OrderNo", Text, 20},   {"LineNo", Integer},
            {"OrderId", LargeInt},   {"LineId", LargeInt},    {"CustAliasName", Text, 50},
            {"SalesType", Text, 20}, {"SteelCode", Text, 50}, {"SteelDesc", Text, 100},
            {"Thick", Float},        {"Width", Float},        {"Length", Float},
            {"IsRing", Boolean},     {"Qty", Integer},        {"IsHandWt", Boolean},
            {"Weight", Float},       {"Price", Float},        {"Unit", Text, 10},
            {"LineAmt", Float},      {"Hardness", Text, 50},  {"Tolerance", Text, 100},
            {"Chamfer", Text, 20},   {"Remark", Text, 200}};
}

GridColumns lineColumns()
{
    // The weight can be typed only while the line's IsHandWt is ticked, so that box comes first
    // for the user.
    const auto isWeighedByHand = [](const DataRow &line) { return line.flag("IsHandWt"); };
    return {
        col("SortNo", "序"),
        col("CustAliasName", "客户简称"),
        col("OrderNo", "合同编号"),
        col("LineNo", "行号"),
        col("SteelCode", "钢种"),
        col("Thick", "厚/直径"),
        col("Width", "宽度").blankZero(),
        col("Length", "长度"),
        col("Qty", "件数").spin().sum().onEdited(measureChanged),
        col("IsHandWt", "手重").editable(),
        col("Weight", "重量").format("0.###").decimals(3).sum().editableIf(isWeighedByHand).onEdited(measureChanged),
        col("Price", "加工单价").price().decimals(4).editable().onEdited(RecalcLineAmount),
        col("Unit", "单位").choices({unit::Kilogram, unit::Piece}).onEdited(RecalcLineAmount),
        col("LineAmt", "金额").money().sum(),
        col("Tolerance", "公差").editable(),
        col("Chamfer", "倒角").editable(),
        col("Hardness", "硬度要求").editable(),
        col("Remark", "备注").editable(),
        col("SteelDesc", "通用钢种").editable(),
        col("SalesType", "销售类型"),
        col("IsRing", "圆环")};
}

} // namespace

TFrm_Order_Out_Input::TFrm_Order_Out_Input(QWidget *owner)
    : BillEditor(owner, admin::bills::Outsourcing, "外发单录入", {}),
      cbbSupNumber(supplierBox(*this, "cbbSupNumber", "供应编码", Trade::Processing, FormStyle))
{
    // The scope shows only bills with the user's own OrgId, the same id that headValues writes, so
    // a new bill turns up in the list of the one who entered it.
    setList({.grid = {col("BillNo", "单据编号"), col("SupAliasName", "供应简称"), col("ApproveStatus", "状态")},
             .columns = "IIF(A.IsTax = 0, '无表头', '有表头') AS Tax",
             .scope = "A.OrgId = :myOrgId",
             .search = "A.SupNumber LIKE :text OR A.SupName LIKE :text OR A.SupAliasName LIKE :text "
                       "OR A.BillNo LIKE :text"});
    declareHead();
    declareLines();
    // Comes last, once the list, the head and the lines have been declared.
    start();
}

void TFrm_Order_Out_Input::declareHead()
{
    cbbSupNumber->allowsOtherText()->required()->onChange([this] { takeSupplier(); });
    cbbExProdType->setItems({"", "开锯", "铣磨加工", "热处理", "CNC", "外购加工", "包工包料"});
    cbbTax->setItems({FormStyle.taxed, FormStyle.untaxed});
    FillComboFromSql(cbbOrgName, "SELECT OrgName FROM BS_Org_List ORDER BY Id", true, true);

    setHead(FieldGrid{
        Row{edit("edtBillNo", "单据编号")->readOnly(), cbbExProdType, Span{2, cbbOrgName}},
        Row{cbbSupNumber, edtSupAliasName, Span{2, edtSupName}},
        Row{dtpExProdDate, dtpDeliveryDate, cbbTax, edtPaymentType},
        Row{edit("edtDeliveryType", "运输方式")->maxChars(50), Span{3, edit("edtRemark", "备注信息")->maxChars(500)}}});
}

void TFrm_Order_Out_Input::declareLines()
{
    const auto deleteLine = [this] {
        lines().removeCurrent();
        renumberLines();
    };
    // `stored` is shorter than the field list: SteelCode, the sizes and IsRing are shown in the
    // grid but are not written with the line. A new field that is to be kept needs an entry in
    // both.
    setLines({.fields = lineFields(),
              .sql = OutsourcingLinesSql,
              .grid = lineColumns(),
              .stored = {"SortNo", "OrderNo", "LineNo", "OrderId", "LineId", "CustAliasName", "SalesType", "SteelDesc",
                         "Qty", "IsHandWt", "Weight", "Price", "Unit", "LineAmt", "Hardness", "Tolerance", "Chamfer",
                         "Remark"}},
             Row{insertLineButton([this] { addLines(); }), deleteLineButton(deleteLine), Stretch{},
                 label("lblKeys", "F8 复制本行")});
    lineKey(Qt::Key_F8, [this] {
        copyLine("Thick");
        renumberLines();
    });
}

void TFrm_Order_Out_Input::showHead(const DataRow &bill)
{
    // Without this, checkInput and headValues would go on working with the supplier id of the bill
    // shown before.
    m_supplierId = bill.id("SupId");
}

void TFrm_Order_Out_Input::beginNew()
{
    cbbOrgName->setText(session().orgCName);
    dtpExProdDate->setValue(QDate::currentDate());
    dtpDeliveryDate->setValue(QDate::currentDate().addDays(DaysToProcess));
}

void TFrm_Order_Out_Input::takeSupplier()
{
    // Choosing a supplier overwrites the name, the payment type and the form style, including
    // anything typed there by hand.
    const DataRow supplier = cbbSupNumber->row();
    m_supplierId = supplier.id("SupId");
    edtSupName->setText(supplier.text("SupName"));
    edtSupAliasName->setText(supplier.text("SupAliasName"));
    edtPaymentType->setText(supplier.text("PaymentType"));
    // The text has to be one of the two in FormStyle, since headValues compares the box with
    // FormStyle.taxed to set IsTax.
    cbbTax->setText(supplier.text("TaxRate"));
}

// Lines

void TFrm_Order_Out_Input::addLines()
{
    // The type is needed before picking because it is handed to the picker.
    requireType();
    requireCompany();
    for (const DataRow &picked : PickOutsourceLines(this, cbbExProdType->text())) {
        // A contract line is taken once per order. If 11 is in the list and 11 and 12 are picked,
        // only 12 is added.
        if (lines().find("LineId", picked.id("LineId")))
            continue;
        // The values set here replace those of the copy: two fields have other names in the picked
        // row, and the price starts at 0 per piece, so the amount is 0 until a price is entered.
        lines().appendCopy(picked).set({{"OrderNo", picked.text("QuoNumber")},
                                        {"Remark", picked.text("ProdRemark")},
                                        {"IsHandWt", false},
                                        {"Price", 0},
                                        {"Unit", unit::Piece},
                                        {"LineAmt", 0}});
    }
    renumberLines();
}

void TFrm_Order_Out_Input::renumberLines()
{
    // Numbers the lines from 1 in their present order, so that no gap or repeated number is left
    // after a removal or a copy.
    for (int number = 1; const DataRow &line : lines())
        line.set("SortNo", number++);
}

// Saving and submitting

void TFrm_Order_Out_Input::requireType() const
{
    if (cbbExProdType->isBlank())
        refuseWithWarning("外发类型不能为空，请检查 ...", cbbExProdType);
}

void TFrm_Order_Out_Input::requireCompany() const
{
    // The name must be one of those offered; other text is refused just like an empty box.
    if (cbbOrgName->isBlank() || !cbbOrgName->isListed())
        refuseWithWarning("所属公司不正确，请检查 ...", cbbOrgName, "提示");
}

void TFrm_Order_Out_Input::checkInput()
{
    // The supplier box accepts text that is not in its list, so a filled box proves nothing by
    // itself, and the remembered id must be there too.
    if (m_supplierId == 0 || cbbSupNumber->isBlank() || edtSupName->isBlank())
        refuseWithWarning("供应信息不正确，请检查 ...", cbbSupNumber);
    requireType();
    if (cbbTax->isBlank())
        refuseWithWarning("表单样式不能为空，请检查 ...", cbbTax);
    requireCompany();
    checkLines([](const admin::LineCheck &line) { line.requireCount("Qty", "件数信息不正确，请检查 ..."); });
}

NamedValues TFrm_Order_Out_Input::headValues() const
{
    // OrgId is taken from the session and does not follow the company name chosen in cbbOrgName.
    return BillEditor::headValues()
           + NamedValues{
               {"SupId", m_supplierId}, {"IsTax", cbbTax->text() == FormStyle.taxed}, {"OrgId", session().orgId}};
}

void TFrm_Order_Out_Input::writeLines(SqlBatch &batch, const Sql &headId, const Sql &number)
{
    // The base puts the lines into the batch first, and the condition on them is added to the same
    // batch afterwards, for the line table under this head.
    BillEditor::writeLines(batch, headId, number);
    requireContractLines(batch, kind().lineTable, headId);
}

void TFrm_Order_Out_Input::afterSubmit()
{
    // Submitting does not have to end in approval, so the order is printed only if the bill now
    // stands as approved.
    if (billState() == admin::state::Approved)
        OutsourcingPrint().Outprint(billId(), true);
}

} // namespace quvex::purchasing

/*
 * Enters purchase contracts, with a head for supplier, carrier and terms, and lines for the steel.
 * The constructor declares the list, the head and the lines, and calls start() last. Choosing a
 * supplier or carrier fills the fields that depend on it and keeps its id in a member, since no
 * control holds the id. Lines are typed in or taken over from open sales orders, and edits and
 * fills both recalculate through recalculateAfter(). On saving, checkInput() tests the head and
 * each line, and the overrides of headValues(), lineValues() and writeLines() add what the
 * controls and grid fields don't supply themselves.
 */
#include "purchasing/contract/po_purchase_input.h"

#include "purchasing/contract/purchase_rules.h"
#include "purchasing/contract/purchase_store.h"
#include "purchasing/pickers/open_line_store.h"
#include "purchasing/pickers/open_lines.h"
#include "purchasing/suppliers.h"
#include "shell/helpers/controls.h"
#include "shell/session/session.h"

namespace quvex::purchasing {

namespace {

constexpr int DaysToDeliver = 2;

/// The fields on which a line's weight and amount depend.
const QStringList CalculatedFrom = {"Thick", "Width", "Length", "Qty", "Weight", "MPrice", "MUnit", "PPrice", "PUnit"};

void recalculateAfter(const DataRow &line, const QString &changedField)
{
    // Other fields, such as Remark or Hardness, leave weight and amount as they are.
    if (CalculatedFrom.contains(changedField))
        RecalcPurchaseLine(line);
}

// These names also decide which fields declareLines() has stored, so a field added here needs a
// column of the same name in the line table, or must be taken out there as Weight is.
Fields lineFields()
{
    using enum FieldType;
    return {{"SteelCode", Text, 50}, {"Production", Text, 50}, {"IsRing", Boolean},   {"Thick", Float},
            {"ThickAdd", Float},     {"Width", Float},         {"WidthAdd", Float},   {"Length", Float},
            {"LengthAdd", Float},    {"Qty", Integer},         {"Weight", Decimal},   {"MPrice", Float},
            {"MUnit", Text, 10},     {"PPrice", Float},        {"PUnit", Text, 10},   {"Amt", Float},
            {"Hardness", Text, 50},  {"Tolerance", Text, 100}, {"Remark", Text, 200}, {"DeliveryStatus", Text, 50},
            {"QuoId", LargeInt},     {"QuoNumber", Text, 20},  {"LineId", LargeInt},  {"LineNo", Integer}};
}

} // namespace

TFrm_Purchase_Input::TFrm_Purchase_Input(QWidget *owner)
    : BillEditor(owner, admin::bills::Purchase, "采购合同录入",
                 {.stateChanged = PurchaseStateChanged,
                  .submitQuestion = "是否提交采购合同？请选择 ...",
                  .stateChangedOnSubmit = "采购合同状态已改变，请刷新 ..."}),
      cbbSupNumber(supplierBox(*this, "cbbSupNumber", "供应编码", Trade::Steel, PriceTax)->required()),
      cbbShipNumber(supplierBox(*this, "cbbShipNumber", "物流编码", Trade::Freight, PriceTax))
{
    // The two IIF columns supply the texts that the tax boxes show, as the table itself holds only
    // flags. An empty search lists the contracts created since midnight.
    setList(
        {.grid = {col("PoNumber", "合同编号"), col("SupName", "供应名称").width(120), col("ApproveStatus", "状态")},
         .columns = "IIF(A.IsTax = 1, '含税', '未税') AS TaxText, IIF(A.ShipTax = 1, '含税', '未税') AS ShipTaxText",
         .newestFirst = true,
         .search = "A.SupNumber LIKE :text OR A.SupName LIKE :text OR A.PoNumber LIKE :text",
         .emptySearch = "A.CreateTime >= CAST(GETDATE() AS DATE)",
         .searchNewestFirst = false});
    declareHead();
    declareLines();
    start();
}

void TFrm_Purchase_Input::declareHead()
{
    // Backspace clears the box and then runs the same handler, so that the name, id and tax of the
    // former choice don't stay behind. The inner handler captures by value because `take` is a
    // reference that ends with this call.
    const auto whenChosen = [](Lookup *box, const Handler &take) {
        box->onChange(take)->onKey(Qt::Key_Backspace, [=] {
            box->setValue({});
            take();
        });
    };
    whenChosen(cbbSupNumber, [this] { takeSupplier(); });
    whenChosen(cbbShipNumber, [this] { takeCarrier(); });
    // headValues() compares the chosen text with PriceTax.taxed, so the items must come from the
    // same constants.
    for (Combo *tax : {cbbTax, cbbShipTax})
        tax->setItems({PriceTax.taxed, PriceTax.untaxed});
    FillComboFromSql(cbbOrgName, "SELECT OrgName FROM BS_Org_List ORDER BY Id", true, true);
    cbbOrgName->initially(session().orgCName);

    setHead(FieldGrid{Row{edit("edtPoNumber", "合同编号")->readOnly(), Span{2, cbbOrgName},
                          edit("edtApproveStatus", "单据状态")->readOnly()->initially(admin::state::Draft)},
                      Row{cbbSupNumber, Span{2, edtSupName}, cbbTax},
                      Row{cbbPayment, edit("cbbCurrency", "结算币别")->maxChars(50)->initially("人民币"),
                          edit("cbbDeliveryType", "交货方式")->maxChars(50), dtpDeliveryDate},
                      Row{cbbShipNumber, Span{2, edtShipName}, cbbShipTax},
                      Row{edtShipPrice, Span{3, edit("edtRemark", "备注信息")->maxChars(500)}}});
}

void TFrm_Purchase_Input::declareLines()
{
    const Fields fields = lineFields();
    QStringList stored;
    for (const Field &field : fields)
        stored << field.name;
    // The table calls this column PoWeight. It is read under the name Weight by the query below
    // and written back by lineValues(), so storing it by its own name as well would address a
    // column of another name.
    stored.removeOne("Weight");

    setLines({.fields = fields,
              .sql = "SELECT *, PoWeight AS Weight FROM Po_Purchase_Line WHERE HeadId = :id ORDER BY Id",
              .grid = lineColumns(),
              .stored = stored},
             Row{insertLineButton(), deleteLineButton(),
                 button("btnImport", "导入订单", [this] { importOrderLines(); }), Stretch{},
                 label("lblKeys", "F6 向下填充　F8 复制本行")});
    // A new line is priced by the kilogram for material and by the piece for processing, until the
    // user picks other units.
    lines().events.onNewRow = [](DataRow line) {
        line.set({{"IsRing", false}, {"MUnit", unit::Kilogram}, {"PUnit", unit::Piece}});
    };
    lineGrid()->onCellEdited(recalculateAfter);
    lineGrid()->contextMenu()->addAction(keepLineLayout("PO_01"));
    // The label above names these two keys, so change both together.
    lineKey(Qt::Key_F6, [this] { fillDown(); });
    lineKey(Qt::Key_F8, [this] { copyLine("Thick"); });
}

GridColumns TFrm_Purchase_Input::lineColumns() const
{
    const QStringList units = {unit::Kilogram, unit::Piece};
    // Amt, QuoNumber and LineNo aren't made editable: the amount is worked out, and the other two
    // come with an imported order line.
    return {m_steels.codeColumn(),
            col("Production", "产地").items(queryTexts("SELECT Production FROM BS_Steel_Production ORDER BY Id")),
            col("Thick", "厚/直径").editable(),
            col("Width", "宽度").editable(),
            col("Length", "长度").editable(),
            col("Qty", "件数").spin().sum(),
            col("Weight", "重量").format("0.###").decimals(3).editable().sum(),
            col("MPrice", "材料单价").price().decimals(4).editable(),
            col("MUnit", "单位").items(units),
            col("PPrice", "加工单价").price().decimals(4).blankZero().editable(),
            col("PUnit", "单位").items(units),
            col("Amt", "金额").money().sum(),
            col("IsRing", "圆环").editable(),
            col("ThickAdd", "厚余量").decimals(2).blankZero().editable(),
            col("WidthAdd", "宽余量").decimals(2).blankZero().editable(),
            col("LengthAdd", "长余量").decimals(2).blankZero().editable(),
            col("DeliveryStatus", "交货状态").editable(),
            col("Hardness", "硬度要求").editable(),
            col("Tolerance", "公差").editable(),
            col("Remark", "备注").editable(),
            col("QuoNumber", "销售合同"),
            col("LineNo", "行号").blankZero()};
}

void TFrm_Purchase_Input::showHead(const DataRow &bill)
{
    // Taken before the early return, so that an empty bill doesn't keep the ids of the one shown
    // before.
    m_supplierId = bill.id("SupId");
    m_carrierId = bill.id("ShipId");
    if (bill)
        return;
    // Two days ahead: on 10 May the field starts at 12 May, which passes the check against today
    // in checkInput().
    dtpDeliveryDate->setValue(QDate::currentDate().addDays(DaysToDeliver));
    // In Mode::New the tax boxes are left as they stand.
    if (mode() != Mode::New) {
        cbbTax->setText(PriceTax.taxed);
        cbbShipTax->setText(PriceTax.taxed);
    }
}

void TFrm_Purchase_Input::takeSupplier()
{
    const DataRow supplier = cbbSupNumber->row();
    m_supplierId = supplier.id("SupId");
    edtSupName->setText(supplier.text("SupName"));
    // Terms and tax are proposals from the supplier's record. Payment can still be overtyped, and
    // the tax can be picked anew.
    cbbPayment->setText(supplier.text("PaymentType"));
    cbbTax->setText(supplier.text("TaxRate"));
}

void TFrm_Purchase_Input::takeCarrier()
{
    const DataRow carrier = cbbShipNumber->row();
    // Carriers come from the same kind of box as suppliers, so the id is called SupId here too. It
    // is saved as ShipId.
    m_carrierId = carrier.id("SupId");
    edtShipName->setText(carrier.text("SupName"));
    cbbShipTax->setText(carrier.text("TaxRate"));
}

// Lines

void TFrm_Purchase_Input::importOrderLines()
{
    for (const DataRow &picked : PickOpenOrderLines(this)) {
        // An order line enters a contract once. Since each accepted line is appended at once, the
        // test also catches a line that was picked twice in the same go.
        if (lines().find("LineId", picked.id("LineId")))
            continue;
        // The order's id and production remark change their names on the way. The prices start at
        // 0, and checkLine() refuses a material price of 0, so the user has to enter one before
        // saving.
        lines().append(
            picked.values({"QuoNumber", "LineNo", "LineId", "SteelCode", "Production", "IsRing", "Thick", "ThickAdd",
                           "Width", "WidthAdd", "Length", "LengthAdd", "Qty", "Weight", "Hardness", "Tolerance"})
            + NamedValues{{"QuoId", picked.id("OrderId")},
                          {"Remark", picked.text("ProdRemark")},
                          {"MPrice", 0},
                          {"PPrice", 0},
                          {"Amt", 0}});
    }
}

void TFrm_Purchase_Input::fillDown()
{
    const DataRow from = lines().current();
    const QString field = lineGrid()->focusedColumn();
    // A column that can't be edited by hand can't be filled either.
    if (!from || !lineGrid()->isCellEditable(from, field))
        return;
    // Starts below the current row and ends where there is no further row, or before the first
    // line at which stopsFill() says so.
    for (int index = from.index() + 1; const DataRow line = lines().row(index); ++index) {
        if (stopsFill(line, field))
            break;
        line.set(field, from.value(field));
        // Setting a value from code needs its own recalculation: a filled Qty must change weight
        // and amount just as a typed one does.
        recalculateAfter(line, field);
    }
}

// Saving

void TFrm_Purchase_Input::checkInput()
{
    // The checks here have no return after them; they count on refuseWithWarning() to end the
    // saving. The first fault found is the one reported.
    if (cbbOrgName->isBlank() || !cbbOrgName->isListed())
        refuseWithWarning("所属公司不正确，请检查 ...", cbbOrgName);
    if (cbbPayment->isBlank())
        refuseWithWarning("结算方式不能为空，请检查 ...", cbbPayment);
    // The id must be there as well as the texts, because it is what gets saved as SupId. 0 stands
    // for no supplier.
    if (m_supplierId == 0 || cbbSupNumber->isBlank() || edtSupName->isBlank())
        refuseWithWarning("供应信息不正确，请检查 ...", cbbSupNumber);
    if (!dtpDeliveryDate->date().isValid())
        refuseWithWarning("要求交货不能为空，请检查 ...", dtpDeliveryDate);
    // Delivery today is still accepted.
    if (dtpDeliveryDate->date() < QDate::currentDate())
        refuseWithWarning("要求交货不能小于当前日期，请检查 ...", dtpDeliveryDate);

    bool isNumber = true;
    if (!edtShipPrice->isBlank())
        edtShipPrice->trimmed().toDouble(&isNumber);
    if (!isNumber)
        refuseWithWarning("运费不正确，请检查 ...", edtShipPrice);

    checkLines([this](const admin::LineCheck &line) { checkLine(line); });
}

void TFrm_Purchase_Input::checkLine(const admin::LineCheck &line) const
{
    line.require(m_steels.find(line->text("SteelCode")), "钢种信息不正确，请检查 ...", "SteelCode");
    // Must come before the size checks, which then find 0 instead of an empty value. Only Thick is
    // also required to be other than 0.
    line.zeroIfEmpty({"Width", "Length"});
    line.requireSize("Thick", "厚度信息不正确，请检查 ...");
    line.requireSize("Width", "宽度信息不正确，请检查 ...");
    line.requireSize("Length", "长度信息不正确，请检查 ...");
    line.require(line->integer("Qty") > 0, "件数信息不正确，请检查 ...", "Qty");
    line.requireNonZero("Thick", "厚度不能为0，请检查 ...");
    // The processing price isn't checked, so it may stay at 0.
    line.require(line->number("MPrice") > 0, "单价不能小于等于0，请检查 ...", "MPrice");
}

NamedValues TFrm_Purchase_Input::headValues() const
{
    // The tax boxes are marked as not stored, so their flags are written here. A text other than
    // PriceTax.taxed, even an empty one, counts as untaxed.
    return BillEditor::headValues()
           + NamedValues{{"SupId", m_supplierId},
                         {"IsTax", cbbTax->text() == PriceTax.taxed},
                         {"ShipId", m_carrierId},
                         {"ShipTax", cbbShipTax->text() == PriceTax.taxed},
                         {"ShipPrice", edtShipPrice->number()}};
}

NamedValues TFrm_Purchase_Input::lineValues(const DataRow &line, int position) const
{
    // The line holds only the code of its steel; the id is looked up again at each saving and so
    // follows a changed code.
    return BillEditor::lineValues(line, position)
           + NamedValues{{"SteelId", m_steels.idOf(line.text("SteelCode"))}, {"PoWeight", line.number("Weight")}};
}

void TFrm_Purchase_Input::writeLines(SqlBatch &batch, const Sql &headId, const Sql &number)
{
    // The lines go into the batch first, so that the requirement added after them applies to the
    // contract as it is being saved.
    BillEditor::writeLines(batch, headId, number);
    requireContractLines(batch, kind().lineTable, headId);
}

} // namespace quvex::purchasing

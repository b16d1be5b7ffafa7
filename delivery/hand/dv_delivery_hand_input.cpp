/*
 * Edits hand bills, whose lines are typed in freely instead of being picked from contracts. Each
 * edited cell goes through followChange, which recalculates weight and amount, the amount alone,
 * or nothing, depending on the column. The customer head supplies the digits for rounding, and the
 * steel list supplies the density. If submitting already leaves the bill approved, afterSubmit
 * asks for a contact and makes the delivery note; otherwise that is left to the final approval in
 * the inbox.
 */
#include "delivery/hand/dv_delivery_hand_input.h"

#include "admin/bills/bill_store.h"
#include "delivery/hand/hand_line_rules.h"
#include "delivery/hand/hand_store.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

// Compared with the trimmed text: five characters pass, six are refused.
constexpr int LongestBillType = 5;

Fields lineFields()
{
    using enum FieldType;
    return {{"Id", LargeInt},        {"LineNo", Integer}, {"SteelNo", Text, 20}, {"SteelCode", Text, 50},
            {"SteelDesc", Text, 20}, {"Thick", Float},    {"Width", Float},      {"Length", Float},
            {"IsRing", Boolean},     {"Qty", Integer},    {"IsHandWt", Boolean}, {"Weight", Float},
            {"Price", Float},        {"Unit", Text, 10},  {"PPrice", Float},     {"PUnit", Text, 10},
            {"LineAmt", Float},      {"Remark", Text, 50}};
}

/// Nothing when the user cancels, or has been told what the customer lacks.
std::optional<DeliveryContact> chooseContact(qint64 customerId)
{
    // A contact found here is taken without asking the user.
    if (const std::optional<DeliveryContact> only = onlyDeliveryContact(customerId))
        return only;
    const std::optional<DeliveryContact> chosen = SelectDeliveryContact(customerId);
    // A cancelled choice and a complete one both go back as they are. A contact of 0 with an
    // address of 7 gets the contact warning and yields nothing; if both are 0, the contact is
    // again the one reported.
    if (!chosen || (chosen->contactId != 0 && chosen->addressId != 0))
        return chosen;
    showWarning(chosen->contactId == 0 ? "未配置联系人信息，请检查！" : "未配置地址信息，请检查！", "提示");
    return std::nullopt;
}

} // namespace

TFrm_Delivery_Hand_Input::TFrm_Delivery_Hand_Input(QWidget *owner)
    : BillEditor(owner, admin::bills::HandDelivery, "手工单录入", {})
{
    setList({.grid = {col("BillNo", "单据编号"), col("CustAliasName", "客户简称"), col("ApproveStatus", "状态")},
             .columns = sales::CustomerHead::termColumns,
             .joins = sales::CustomerHead::termJoin,
             .scope = "A.OrgId = :myOrgId",
             .search = R"(A.CustNumber LIKE :text OR A.CustName LIKE :text OR A.CustAliasName LIKE :text
                          OR A.BillNo LIKE :text)"});
    setHead(m_head.layout(edit("edtBillNo", "单据编号")->readOnly(), cbbBillType));
    setLines({.fields = lineFields(),
              .sql = HandBillLines,
              .grid = lineColumns(),
              .stored = {"SteelCode", "SteelDesc", "Thick", "Width", "Length", "IsRing", "Qty", "IsHandWt", "Weight",
                         "Price", "Unit", "PPrice", "PUnit", "LineAmt", "Remark"}},
             Row{insertLineButton(), deleteLineButton(), Stretch{}});

    lines().events.onNewRow = [this](DataRow line) {
        // Leaves out the new row itself, so the number comes out the same whether or not the set
        // already contains it: after three lines the next is 4.
        const auto others = lines().rows([&](const DataRow &other) { return other != line; });
        line.set(newHandLine() + NamedValues{{"LineNo", int(others.size()) + 1}});
    };
    lineGrid()->onCellEdited([this](const DataRow &line, const QString &column) { followChange(line, column); });
    lineKey(Qt::Key_F8, [this] { copyLine("Thick", {"LineNo"}); });
    // Whether LineAmt can be edited depends on the bill type, so the grid is refreshed when the
    // type changes.
    cbbBillType->tag(1)->hint(cbbBillType->caption())->onChange([this] { lineGrid()->refresh(); });
    start();
}

GridColumns TFrm_Delivery_Hand_Input::lineColumns()
{
    const QStringList units = {"Kg", "件"};
    // A line without steel has no density to calculate a weight from, so its weight can be typed
    // even before IsHandWt is ticked.
    const auto isWeighed = [](const DataRow &line) {
        return line.flag("IsHandWt") || line.text("SteelCode").isEmpty();
    };
    // Reads the box whenever the grid asks, so the answer follows the bill type chosen at that
    // moment and not the one at construction.
    const auto isAdjustment = [this](const DataRow &) { return cbbBillType->trimmed() == "调账单"; };
    // The empty first entry of the steel list lets the user take a steel off again; such a line
    // then needs a SteelDesc.
    return {col("LineNo", "行号"),
            m_steels.shortCodeColumn(),
            col("SteelCode", "钢种").items(QStringList{""} + m_steels.codes()),
            col("SteelDesc", "项目名称").editable(),
            col("Thick", "厚度").editable(),
            col("Width", "宽度").editable(),
            col("Length", "长度").editable(),
            col("IsRing", "圆环").editable(),
            col("Qty", "件数").spin().sum(),
            col("IsHandWt", "手重").editable(),
            col("Weight", "重量").format("0.###").decimals(3).sum().editableIf(isWeighed),
            col("Price", "单价").price().decimals(4).editable(),
            col("Unit", "单位").items(units),
            col("PPrice", "加工单价").price().decimals(4).editable(),
            col("PUnit", "加工单位").items(units),
            col("LineAmt", "金额").money().decimals(2).sum().editableIf(isAdjustment),
            col("Remark", "备注").editable()};
}

// Writes into the line although the reference is const. The branches exclude each other, so one
// edit leads to one kind of recalculation.
void TFrm_Delivery_Hand_Input::followChange(const DataRow &line, const QString &column)
{
    static const QStringList measures = {"Thick", "Width", "Length", "IsRing", "Qty"};
    static const QStringList prices = {"Price", "Unit", "PPrice", "PUnit"};

    if (column == "SteelCode") {
        const basedata::TSteels *steel = steelOf(line);
        // A code that is not in the list empties SteelNo, so that no short code of the former
        // steel stays behind.
        line.set("SteelNo", steel ? steel->SteelNo : QString());
        calculate(line);
    } else if (column == "SteelNo") {
        if (m_steels.completeFromShortCode(line))
            calculate(line);
    } else if (column == "Weight") {
        // Also on a line without steel, whose theoretical weight of 0 would else wipe out what was just typed.
        line.set("IsHandWt", true);
        calculate(line);
    } else if (measures.contains(column) || (column == "IsHandWt" && !line.flag("IsHandWt"))) {
        // Unticking IsHandWt comes here so that the calculated weight replaces the typed one.
        // Ticking it matches no branch and leaves the weight alone.
        calculate(line);
    } else if (prices.contains(column)) {
        // Prices and their units do not affect the weight, so only the charge is worked out again.
        chargeHandLine(line, m_head.terms().moneyDigits);
    } else if (column == "LineAmt") {
        dropHandPrices(line);
    }
}

void TFrm_Delivery_Hand_Input::calculate(const DataRow &line)
{
    const basedata::TSteels *steel = steelOf(line);
    // Without a known steel the density is 0. IsRing has an effect only while its column is
    // visible, so a hidden tick cannot change the weight.
    CalculateLine(line, {.density = steel ? steel->Density : 0,
                         .weightDigits = m_head.weightDigits(),
                         .moneyDigits = m_head.terms().moneyDigits,
                         .ringsCount = lineGrid()->column("IsRing").isVisible()});
}

const basedata::TSteels *TFrm_Delivery_Hand_Input::steelOf(const DataRow &line) const
{
    const basedata::TSteels *steel = m_steels.find(line.text("SteelCode"));
    // A steel counts only if its code equals the text of the line exactly. Callers have to expect
    // null: calculate then uses density 0, and checkLine refuses the line if it names a code.
    return steel && steel->SteelCode == line.text("SteelCode") ? steel : nullptr;
}

void TFrm_Delivery_Hand_Input::beginNew()
{
    m_head.dtpDeliveryDate->setDate(QDate::currentDate());
}

void TFrm_Delivery_Hand_Input::checkInput()
{
    m_head.requireCustomer();
    if (cbbBillType->isBlank())
        refuseWithWarning("单据类型不能为空，请检查 ...", cbbBillType);
    if (cbbBillType->trimmed().size() > LongestBillType)
        refuseWithWarning("单据名称过长，请检查 ...", cbbBillType);
    m_head.requireCompany();
    checkLines([this](const admin::LineCheck &line) { checkLine(line); });
}

void TFrm_Delivery_Hand_Input::checkLine(const admin::LineCheck &line) const
{
    // A line needs a steel or a description. With just a description it skips the steel check;
    // with a code that steelOf does not find it is refused, even if a description is there.
    const bool hasSteel = !line->text("SteelCode").isEmpty();
    line.require(hasSteel || !line->text("SteelDesc").isEmpty(), "【钢种】和【产品名称】不能同时为空！", "SteelCode",
                 "提示");
    line.require(!hasSteel || steelOf(line.line()), "钢种信息不正确，请检查 ...", "SteelCode");
    line.requireSize("Thick", "厚度信息不正确，请检查 ...");
    line.requireSize("Width", "宽度信息不正确，请检查 ...");
    line.requireSize("Length", "长度信息不正确，请检查 ...");
    line.requireCount("Qty", "件数信息不正确，请检查 ...");
}

NamedValues TFrm_Delivery_Hand_Input::headValues() const
{
    const NamedValues values = BillEditor::headValues()
                               + NamedValues{{"CustId", m_head.terms().id},
                                             {"BillType", cbbBillType->trimmed()},
                                             {"WeightDigit", m_head.weightDigits()}};
    // Set once, when the bill is new, so that a later edit does not move it to the organisation of
    // whoever edits it. The list shows bills by this OrgId.
    return mode() == Mode::New ? values + NamedValues{{"OrgId", session().orgId}, {"IsActive", true}} : values;
}

NamedValues TFrm_Delivery_Hand_Input::lineValues(const DataRow &line, int position) const
{
    // The line number is saved as SortNo, the name under which the approval inbox shows it.
    // SteelId is looked up again from the code at this point.
    return BillEditor::lineValues(line, position)
           + NamedValues{{"SortNo", line.integer("LineNo")}, {"SteelId", m_steels.idOf(line.text("SteelCode"))}};
}

void TFrm_Delivery_Hand_Input::afterSubmit()
{
    // A bill still waiting for approval gets its note later, from the inbox.
    if (billState() != admin::state::Approved)
        return;
    // If no contact comes back, the bill returns to draft, so it does not stay approved without a
    // delivery note and can be submitted again.
    if (const std::optional<DeliveryContact> to = chooseContact(bill().id("CustId")))
        makeHandNote(bill(), *to).showRefusal("警告");
    else
        admin::returnToDraft(kind(), billNumber());
}

} // namespace quvex::delivery

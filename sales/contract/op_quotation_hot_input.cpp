/*
 * Sets up the shared contract editor for heat treatment and fills in its hooks. A line gets its
 * charges from chargeHeatLine by more than one path: a typed or filled-down cell goes through
 * followChange, while an import appends each row and charges it directly. New contracts start with
 * the chkFromCust tick set, and checkInput refuses to go on without it. A submission leads
 * straight on to booking.
 */
#include "sales/contract/op_quotation_hot_input.h"

#include "sales/contract/contract_store.h"
#include "sales/contract/line_fields.h"
#include "sales/lines/line_checks.h"

namespace quvex::sales {

namespace {

void followChange(const DataRow &line, const QString &field)
{
    // Only a field that heatLines declares with a consequence charges the line again; an edit to
    // another field leaves its amounts alone.
    if (heatLines().consequences().contains(field))
        chargeHeatLine(line);
}

} // namespace

TFrm_Quotation_Hot_Input::TFrm_Quotation_Hot_Input(QWidget *owner)
    : ContractEditor(owner, {.kind = admin::bills::HeatContract,
                             .caption = "热处理录入",
                             .daysToDelivery = 4,
                             .steelOrder = basedata::SteelOrder::ByCode,
                             .lines = heatLines(),
                             .feeCharge = Processing,
                             .headNames = CustomerHead::Names::Typed,
                             .focusesCustomerOnNew = false})
{
    setList(
        contractList({col("QuoNumber", "报价单号"), col("CustAliasName", "客户简称"), col("ApproveStatus", "状态")}));
    setParts({.steels = &m_steels}, Row{btnInsert, btnDelItem, Stretch{}, btnLImport});
    keepLineLayout("OE_02");

    lineGrid()->onCellEdited(followChange);
    // The first function lets a row be moved only while the contract is being written and that
    // line's state is Free.
    lineGrid()->onRowDropped(
        "LineNo", [this](const DataRow &line) { return isWriting() && stateOf(line) == LineState::Free; },
        [this](const DataRow &line, const DataRow &target) { moveLine(lines(), line, target); });
    lineKey(Qt::Key_F6, [this] { fillDownFocusedColumn(0, followChange); });
    lineKey(Qt::Key_F8, [this] { copyFocusedLine("Thick"); });
    start();
}

NamedValues TFrm_Quotation_Hot_Input::newLineValues() const
{
    return {{"Thick", 0},  {"Width", 0},
            {"Length", 0}, {"IsHandWt", true},
            {"Weight", 0}, {"IsProd", false},
            {"PPrice", 0}, {"PUnit", unit::Kilogram},
            {"HPrice", 0}, {"HUnit", unit::Kilogram}};
}

void TFrm_Quotation_Hot_Input::importLines(const QString &path)
{
    importSheet(
        LineSheet(path, LineSheet::Kind::HeatTreatment, {m_steels.codes()}), [] { return SizeOrder::LengthFirst; },
        [this](const std::vector<NamedValues> &imported) {
            const auto batch = lines().batchUpdate();
            for (const NamedValues &values : imported)
                chargeHeatLine(lines().append(values));
        });
}

void TFrm_Quotation_Hot_Input::lineLoaded(const DataRow &line, const DataRow &stored)
{
    // IsProd is worked out on loading: it is true only where the stored HotProd equals Squaring.
    line.set("IsProd", stored.text("HotProd") == Squaring);
}

void TFrm_Quotation_Hot_Input::beginNew()
{
    ContractEditor::beginNew();
    m_head.chkFromCust->setChecked(true);
}

void TFrm_Quotation_Hot_Input::checkInput()
{
    requireDeliveryDate();
    if (!m_head.chkFromCust->isChecked())
        refuseWithWarning("热处理必须勾选来料加工！");
    m_head.requireCustomer();
    m_head.requireCompany();
    requireSameCustomer();
    checkLines([this](const admin::LineCheck &line) { checkHeatLine(line, m_steels); }, isRealLine);

    const std::vector<DataRow> real = lines().rows(isRealLine);
    const auto isFixed = [](const DataRow &line) { return stateOf(line) == LineState::Locked; };
    // all_of is true for an empty list, hence the first test. Three locked lines are refused; two
    // locked and one free pass.
    if (!real.empty() && std::ranges::all_of(real, isFixed))
        refuseWithWarning("无可修改的项目，请检查 ...");
}

void TFrm_Quotation_Hot_Input::afterSubmit()
{
    bookAtSubmission(billId());
}

} // namespace quvex::sales

/*
 * Edits a defect bill: the head says what went wrong, who answers for it and what becomes of the
 * pieces, while the lines name booked contract lines with a count of defective pieces. Lines come
 * in through a picker, after which the responsible worker is proposed from the scans of the chosen
 * process. checkInput refuses incomplete input, headValues and lineValues add what the bound boxes
 * and stored fields do not carry, and afterSubmit settles the deductions.
 */
#include "delivery/defects/qc_defective_input.h"

#include "delivery/defects/defect_columns.h"
#include "delivery/defects/defect_rules.h"
#include "delivery/defects/defect_store.h"
#include "shell/dialogs/tick_picker.h"
#include "shell/helpers/controls.h"
#include "shell/session/lookups.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

// The names have to match the columns of both defectLinesSql and bookedLines, since saved lines
// and picked lines land in the same set.
Fields lineFields()
{
    using enum FieldType;
    return {{"QuoNumber"},         {"CustNumber"},      {"CustName"},           {"BookTime", DateTime},
            {"LineNo", Integer},   {"SteelCode"},       {"SalesType"},          {"Thick", Float},
            {"Width", Float},      {"Length", Float},   {"PieceWeight", Float}, {"NGQty", Integer},
            {"OrderId", LargeInt}, {"LineId", LargeInt}};
}

GridColumn defectivePieces()
{
    return col("NGQty", "不良件数").spin(1).sum();
}

/// Keeps the name of somebody who has left since, and whom the lookup no longer lists.
void showEmployee(Lookup *box, const QString &code, const QString &name)
{
    box->setValue(code);
    // Written last and through QLineEdit itself, so the given name stays in the box whatever
    // setValue has put there.
    box->QLineEdit::setText(name);
}

} // namespace

TFrm_Defective_Input::TFrm_Defective_Input(QWidget *owner)
    : BillEditor(owner, admin::bills::Defect, "不良品录入",
                 {.stateChanged = DefectStateChanged, .submitQuestion = "是否提交此份不良品单？请选择 ..."}),
      cbbType(combo("cbbType", "不良类型", {"内部超差", "外部超差"})->field("NGType")->required()),
      cbbProcess(combo("cbbProcess", "不良工序")->field("NGProcess")->maxChars(50)->required()),
      cbbMan(employeeBox("cbbMan", "责任人", "NGCode")),
      cbbManager(employeeBox("cbbManager", "责任主管", "NGManagerCode")),
      cbbQC(employeeBox("cbbQC", "检验员", "QCCode")->required()),
      dtpQCDate(dateEdit("dtpQCDate", "检验日期")->required()),
      cbbResult(combo("cbbResult", "处理结果", treatment::All)->field("NGResult")->required()),
      edtLostMoney(numberEdit("edtLostMoney", "损失金额")->maxChars(12)->unit("元")),
      cbbFail(edit("cbbFail", "不良情况")->field("NGFail")->maxChars(300)->required())
{
    FillComboFromSql(cbbProcess, "SELECT ProcessName FROM WM_Process_List ORDER BY ProcessCode", true, true);
    for (Combo *box : {cbbType, cbbProcess, cbbResult})
        box->tag(1)->hint(box->caption());
    edtLostMoney->tag(1)->hint(edtLostMoney->caption());

    setList({.grid = {col("BillNo", "单据编号"), col("NGType", "不良类型"), col("CreateBy", "制单人")}});
    setHead(FieldGrid{Row{edit("edtBillNo", "单据编号")->readOnly(), cbbType, cbbProcess,
                          edit("edtApproveStatus", "单据状态")->readOnly()},
                      Row{cbbMan, cbbManager, cbbQC, dtpQCDate}, Row{cbbFail},
                      Row{edit("cbbCause", "不良原因")->field("NGCause")->maxChars(300)},
                      Row{cbbResult, edtLostMoney, Span{2, edit("edtRemark", "备注信息")->maxChars(500)}}});
    // The four fields under stored are saved as they stand. The others come from the contract
    // through joins and are there for display, except QuoNumber, which lineValues saves as
    // OrderNo.
    setLines({.fields = lineFields(),
              .sql = defectLinesSql(),
              .grid = defectLineColumns({defectivePieces()}),
              .stored = {"OrderId", "LineId", "LineNo", "NGQty"}},
             Row{insertLineButton([this] { pickLines(); }), deleteLineButton(), Stretch{}});
    start();
}

/// The box shows the name and holds the code, so the two cannot part.
Lookup *TFrm_Defective_Input::employeeBox(const QString &name, const QString &caption, const QString &codeField)
{
    LookupSource employees = LookupEmployee2();
    // The source is a local copy, so keying it by EmpCode affects this box alone. The box is bound
    // to the code; headValues saves the name.
    employees.keyField = "EmpCode";
    Lookup *box = lookup(name, caption, employees)->field(codeField);
    // One press empties the whole box. Deleting a single letter would leave a shortened name
    // beside the old code.
    return box->onKey(Qt::Key_Backspace, [box] { box->setValue({}); });
}

void TFrm_Defective_Input::showHead(const DataRow &bill)
{
    showEmployee(cbbMan, bill.text("NGCode"), bill.text("NGMan"));
    showEmployee(cbbManager, bill.text("NGManagerCode"), bill.text("NGManager"));
    showEmployee(cbbQC, bill.text("QCCode"), bill.text("QCMan"));
}

void TFrm_Defective_Input::beginNew()
{
    showEmployee(cbbQC, session().empCode, session().empName);
    dtpQCDate->setDate(QDate::currentDate());
}

void TFrm_Defective_Input::pickLines()
{
    TickPicker picker(this, "Frm_Defective_Lines", "添加明细");
    Lookup *Cust = picker.lookup("Cust", "客户编码", LookupCustomer())->onChange([&] { picker.search(); });
    Edit *edtOrder = picker.edit("edtOrder", "合同编号")->upperCase();
    // The query reads both boxes afresh at each search. The lambdas hold local variables by
    // reference, which works because the modal picker does not outlive this method.
    picker.offer({.query = [&] { return bookedLines(Cust->text(), edtOrder->trimmed()); },
                  .columns = defectLineColumns({col("Qty", "件数"), defectivePieces()}),
                  .filters = {Cust, edtOrder},
                  .nothingTicked = {}});
    picker.setDesignedSize(1120, 560);
    if (!picker.showModal())
        return;
    for (const DataRow &line : picker.ticked())
        lines().appendCopy(line);
    // Comes after the lines are added, because the proposal looks at the first line of the bill.
    proposeWorker();
}

void TFrm_Defective_Input::proposeWorker()
{
    if (cbbProcess->isBlank() || lines().isEmpty())
        return;
    // Somebody is proposed only if exactly one person worked on the first line in that process,
    // and then replaces whoever the box held. With two workers, or none, the box stays as it is.
    if (const Rows workers = workersOf(lines().row(0), cbbProcess->text()); workers.size() == 1)
        showEmployee(cbbMan, workers[0].text("ScanCode"), workers[0].text("ScanName"));
}

void TFrm_Defective_Input::checkInput()
{
    if (cbbType->isBlank())
        refuseWithInfo("不良类型不能为空，请检查 ...", cbbType);
    if (!cbbType->isListed())
        refuseWithInfo("不良类型错误，请检查 ...", cbbType);
    if (cbbProcess->isBlank())
        refuseWithInfo("不良工序不能为空，请检查 ...", cbbProcess);
    if (cbbQC->isBlank())
        refuseWithInfo("检验员不能为空，请检查 ...", cbbQC);
    // Has to come before the check of the range: daysTo gives 0 for an invalid date, which would
    // pass as timely.
    if (!dtpQCDate->date().isValid())
        refuseWithWarning("检验日期不能为空，请检查 ...", dtpQCDate);
    if (!isTimelyInspection(dtpQCDate->date(), QDate::currentDate()))
        refuseWithWarning("检验日期最大不能相差超3天！", dtpQCDate);
    if (cbbFail->isBlank())
        refuseWithWarning("不良情况不能为空，请检查 ...", cbbFail);
    if (cbbResult->isBlank())
        refuseWithWarning("处理结果不能为空，请检查 ...", cbbResult);
    if (!cbbResult->isListed())
        refuseWithWarning("处理结果不正确，请检查 ...", cbbResult);
    // The loss may stay blank; a text that is there must be a plain number.
    if (!edtLostMoney->isBlank() && !admin::isPlainNumber(edtLostMoney->text()))
        refuseWithWarning("失损金额不正确，请检查 ...", edtLostMoney);
    checkLines([](const admin::LineCheck &line) {
        line.requireCount("NGQty", "不良件数不正确，请检查 ...");
        line.requireNonZero("NGQty", "不良件数不能为0，请检查 ...");
    });
}

NamedValues TFrm_Defective_Input::headValues() const
{
    // The employee boxes are bound to their codes, so the names are added by hand. The query
    // window and the notice read these saved names without joining an employee table.
    return BillEditor::headValues()
           + NamedValues{{"NGMan", cbbMan->text()}, {"NGManager", cbbManager->text()}, {"QCMan", cbbQC->text()}};
}

NamedValues TFrm_Defective_Input::lineValues(const DataRow &line, int position) const
{
    // approvedDefects takes the contract number from the defect line itself, where it is called
    // OrderNo and not QuoNumber.
    return BillEditor::lineValues(line, position) + NamedValues{{"OrderNo", line.text("QuoNumber")}};
}

void TFrm_Defective_Input::afterSubmit()
{
    settleDeductions(billId(), billNumber());
}

} // namespace quvex::delivery

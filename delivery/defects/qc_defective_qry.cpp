/*
 * Lists approved defect bills by inspection date and bill number, with one row for each defect
 * line. The two printouts and the re-opening start from the focused row but work on the whole bill
 * through its HeadId. Re-opening takes the bill out of the approved state and so out of this list.
 */
#include "delivery/defects/qc_defective_qry.h"

#include "delivery/defects/defect_rules.h"
#include "delivery/defects/defect_store.h"
#include "production/sheets/order_rpt.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

GridColumns defectColumns()
{
    return {col("BillNo", "单据编号"),
            col("QCDate", "检验日期"),
            col("NGType", "不良类型"),
            col("NGProcess", "不良工序"),
            col("NGMan", "责任人"),
            col("NGResult", "处理结果"),
            col("LostMoney", "损失金额").money().sum(),
            col("CustNumber", "客户编码"),
            col("CustAliasName", "客户简称"),
            col("OrderNo", "合同编号"),
            col("LineNo", "行号"),
            col("SteelCode", "钢种"),
            col("SalesType", "销售类型"),
            col("Thick", "厚度").format("0.##"),
            col("Width", "宽度").format("0.##"),
            col("Length", "长度").format("0.##"),
            col("NGQty", "不良件数").sum(),
            col("Weight", "重量").format("0.##").sum(),
            col("NGFail", "不良情况"),
            col("NGCause", "不良原因"),
            col("NGManager", "责任主管"),
            col("QCMan", "检验员"),
            col("Remark", "备注"),
            col("QCPrintBy", "不良单列印"),
            col("OrderPrintBy", "补料单列印"),
            col("CreateBy", "制单人"),
            col("CreateTime", "制单时间")};
}

void printReplenishment(const DataRow &defect)
{
    // Nothing but 换料 gets a replenishment slip; a bill for 返修 or 放行 ends here with a message.
    if (defect.text("NGResult") != treatment::Replace)
        refuseWithInfo("处理结果为【换料】才产生补料单！");
    production::OrderRpt().printRework(defect.id("HeadId"));
}

} // namespace

TFrm_Defective_Qry::TFrm_Defective_Qry(QWidget *owner) : QueryWindow(owner, "Frm_Defective_Qry", "不良品查询")
{
    QueryList &defects = addList("cxGrid1DBTableView1", defectColumns(), [this] {
        return approvedDefects(m_inspected.first(), m_inspected.last(), edtBillNo->trimmed());
    });
    // Lines of one bill share the Id of their head, so a bill of three lines gives three rows that
    // differ by DefectLineId.
    defects.keyedBy("DefectLineId");
    defects.grid->contextMenu()->addAction(
        action("muAdjust", "反审不良单*", withFocusedRow([this](const DataRow &defect) { reopen(defect); }))
            ->disabledWhenRefused());

    Button *btnPrint = button("btnPrint", "列 印(&P)");
    btnPrint->withMenu({action("N1", "不良单列印", withFocusedRow([this](const DataRow &row) { printNotice(row); })),
                        action("N3", "补料单列印", withFocusedRow(printReplenishment))});
    m_notice.designOn(btnPrint);
    arrange({m_inspected, edtBillNo, queryButton()}, {btnPrint, exportButton("Button2"), closeButton("Button4")});
}

void TFrm_Defective_Qry::printNotice(const DataRow &defect)
{
    const qint64 id = defect.id("HeadId");
    const QString result = defect.text("NGResult");
    m_notice.setDataset("frxDBDataset1", readDefectNotice(id));
    m_notice.variables["OrgName"] = session().orgCName;
    // The print job is a member and lives on between printouts, so the ticks of the previous bill
    // have to go first.
    m_notice.checked.clear();
    // For 返修 the three boxes get false, false and true. A result outside the list leaves the set
    // empty instead of entering three times false.
    if (treatment::All.contains(result)) {
        m_notice.checked = {{"CheckBox1", result == treatment::Release},
                            {"CheckBox2", result == treatment::Replace},
                            {"CheckBox3", result == treatment::Rework}};
    }
    // The id is captured by value, so marking the bill as printed does not depend on the row or on
    // this call still being there.
    m_notice.print({}, {.exportName = defect.text("BillNo"), .afterPrint = [id] { markNoticePrinted(id); }});
}

void TFrm_Defective_Qry::reopen(const DataRow &defect)
{
    // No return follows the refusal: the lines below count on it leaving the method.
    if (!canReopenDefect(defect.date("CreateTime"), QDate::currentDate()))
        refuseWithWarning("超过30天数据，不可修改！", nullptr, "提示");
    reopenDefect(defect.id("HeadId"), defect.text("BillNo"));
    // Every row of the bill drops out here, not just the focused one, because the list is filtered
    // by the approved state.
    refresh();
}

} // namespace quvex::delivery

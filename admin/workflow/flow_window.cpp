/*
 * Shows a running flow as a heading and a list of steps with their people. The FlowWindow
 * constructor reads the steps and flattens them through listStep into the rows behind the grid;
 * derived windows then place headingAndList in their own layout. A separate window lists the
 * stored history of decisions. The two functions at the end open the plain view and the history
 * modally for a flow id.
 */
#include "admin/workflow/flow_window.h"

#include "admin/workflow/workflow.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex::admin {

namespace {

/// Where the bill is, seen from one step.
enum Progress { Done = 1, Current, Waiting };

// With process at 3, steps 1 and 2 are done and step 4 waits; step 3 is current until the flow is
// finished, then done. Steps that share a number share the progress.
Progress progressOf(const FlowStep &step, const RunningFlow &flow)
{
    if (step.sort == flow.process)
        return flow.finished ? Done : Current;
    return step.sort < flow.process ? Done : Waiting;
}

QString stepText(const DataRow &row)
{
    // Indexed by Progress, which starts at 1. The empty mark at 0 is for the rows of people, which
    // leave Progress unset.
    static const QStringList marks = {"", "✓  ", "▶  ", "○  "};
    return marks.value(row.integer("Progress")) + row.text("NodeName");
}

CellLook stepStyle(const DataRow &row)
{
    CellLook style = row.integer("Progress") == Current ? CellLook::blueText() : CellLook();
    style.bold = true;
    return style;
}

// Takes in Rejected and whatever is numbered above it, which stateText shows as 被驳回.
bool wasRejected(const DataRow &row)
{
    return row.integer("State") >= FlowPerson::Rejected;
}

class TFrm_Bill_ConfirmView : public FlowWindow
{
public:
    TFrm_Bill_ConfirmView(QWidget *owner, qint64 wfid)
        : FlowWindow(owner, "Frm_Bill_ConfirmView", readRunningFlow(wfid))
    {
        setContent(headingAndList());
        setDesignedSize(860, 480);
    }
};

class TFrm_Confirm_History : public Form
{
public:
    TFrm_Confirm_History(QWidget *owner, qint64 wfid) : Form(owner, "Frm_Confirm_History", "历史审批意见")
    {
        // Id settles the order of entries with the same time.
        m_history.open("SELECT * FROM SS_BillFlow_Confirm_History WHERE HeadId = :wfid ORDER BY ConfirmTime, Id",
                       {{"wfid", wfid}});
        auto *grid =
            new DataGrid("tvHistory", &m_history,
                         {col("EmpName", "审批人"), col("EmpCode", "审批人工号"), col("ConfirmOperate", "操作"),
                          col("ConfirmOpinions", "审批意见"), col("ConfirmTime", "审批时间")});
        setContent(Column{add(grid, "tvHistory"), Row{Stretch{}, closeButton()}});
        setDesignedSize(700, 380);
    }

private:
    DataSet m_history{"dsHistory"};
};

} // namespace

FlowWindow::FlowWindow(QWidget *owner, const QString &name, const RunningFlow &flow)
    : Form(owner, name, "单据审批"), m_flow(flow), m_steps(readSteps(flow))
{
    // Sort, NodeName and Progress are filled on step rows alone, the fields of a person on person
    // rows alone. SortEx and NodeNameEx are filled on both, so that the approval dialog can name
    // the step of a focused person.
    m_rows.create({{"Sort", FieldType::Integer},
                   {"NodeName"},
                   {"Progress", FieldType::Integer},
                   {"SortEx", FieldType::Integer},
                   {"NodeNameEx"},
                   {"State", FieldType::Integer},
                   {"StateDesc"},
                   {"EmpNameEx"},
                   {"AgentNameEx"},
                   {"ConfirmTime", FieldType::DateTime},
                   {"ConfirmOpinion"}});
    for (const FlowStep &step : m_steps)
        listStep(step);
    m_rows.first();

    tview = add(new DataGrid(
                    "tview", &m_rows,
                    {col("Sort", "序号").centered(), col("NodeName", "流程节点").text(stepText).style(stepStyle),
                     col("StateDesc", "审批状态").styleIf(wasRejected, CellLook::redText()), col("EmpNameEx", "审批人"),
                     col("AgentNameEx", "代理人"), col("ConfirmTime", "审批时间"), col("ConfirmOpinion", "审批意见")}),
                "tview");
    // A person's row belongs to the step above it, so sorting the grid would tear them apart.
    tview->fixRowOrder();
    tview->setSelection(DataGrid::Selection::Row);
}

// Writes one row for the step and then one for each of its people: an approver and a deputy make
// three rows in total, a step without people just one.
void FlowWindow::listStep(const FlowStep &step)
{
    const NamedValues ofStep = {{"SortEx", step.sort}, {"NodeNameEx", step.name}};
    m_rows.append(
        ofStep
        + NamedValues{{"Sort", step.sort}, {"NodeName", step.name}, {"Progress", int(progressOf(step, m_flow))}});
    // The column tells the role: a deputy's name goes into AgentNameEx, an approver's into
    // EmpNameEx, and the other stays empty.
    for (const FlowPerson &person : step.people)
        m_rows.append(
            ofStep
            + NamedValues{{person.isDeputy ? "AgentNameEx" : "EmpNameEx", person.name + "[" + person.code + "]"},
                          {"State", person.state},
                          {"StateDesc", person.stateText()},
                          {"ConfirmTime", person.time},
                          {"ConfirmOpinion", person.opinion}});
}

Edit *FlowWindow::display(const QString &name, const QString &caption, const QString &text)
{
    return edit(name, caption)->readOnly()->initially(text);
}

// Needs tview, so it can run only after the base constructor. Each call makes new boxes, so a
// window calls it once.
LayoutItem FlowWindow::headingAndList()
{
    // A flow that does not exist shows an empty code instead of a number.
    return Column{FieldGrid{Row{display("edtWFID", "流程编码", m_flow.exists() ? QString::number(m_flow.wfid) : ""),
                                display("edtBillType", "单据类型", m_flow.billType),
                                display("edtBillNo", "单据编码", m_flow.billNo)},
                            Row{display("edtFlowName", "流程名称", m_flow.name),
                                Span(2, display("edtRemark", "流程描述", m_flow.description))}},
                  tview};
}

void ShowBillFlowView(QWidget *owner, qint64 wfid)
{
    TFrm_Bill_ConfirmView(owner, wfid).showModal();
}

void ShowConfirmHistory(QWidget *owner, qint64 wfid)
{
    TFrm_Confirm_History(owner, wfid).showModal();
}

} // namespace quvex::admin

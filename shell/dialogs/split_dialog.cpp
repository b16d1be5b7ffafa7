/*
 * Shows a document's lines with a tick column and has a stored procedure move the ticked ones into
 * a new document. The confirm button runs moveTicked(), which checks the ticks, calls the
 * procedure and keeps the number it answers with. ShowSplitDialog() returns that number once the
 * dialog has closed.
 */
#include "shell/dialogs/split_dialog.h"

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/session/session.h"

namespace quvex {

namespace {

class SplitDialog : public Form
{
public:
    SplitDialog(QWidget *owner, const Split &split) : Form(owner, split.name, split.caption), m_split(split)
    {
        dsLine.addCalculatedField({"Flag", FieldType::Boolean});
        dsLine.open(split.lines);
        tbLine->addColumn(col("Flag", "选择").tick());
        for (const GridColumn &column : split.columns)
            tbLine->addColumn(column);
        tbLine->sumOnlyTicked("Flag");

        setContent(Column{Row{edit("edtBillNo", split.numberLabel)->initially(split.number)->readOnly(),
                              Grow{edit("edtCustName", "客户名称")->initially(split.customer)->readOnly()}},
                          tbLine,
                          Row{"勾选的明细将移到一张新单。", Stretch{},
                              okButton("btnOK", "确 定(&D)", [this] { moveTicked(); }),
                              cancelButton("btnBack", "返 回(&B)")}});
        setDesignedSize(820, 480);
        tbLine->setFocus();
    }

    QString newNumber;

private:
    void moveTicked()
    {
        const std::vector<DataRow> ticked = dsLine.ticked("Flag");
        if (ticked.empty())
            refuseWithWarning("未勾选任何项目，请检查 ...", tbLine, "提示");
        // At least one line must stay behind: of three lines, one or two may be ticked.
        if (int(ticked.size()) == dsLine.rowCount())
            refuseWithWarning("不能全部勾选，请检查 ...", tbLine, "提示");

        QString lineIds;
        for (const DataRow &line : ticked)
            lineIds += line.text("Id") + ',';
        const NamedValues common{{"OrgId", session().orgId}, {"OrgCode", session().orgCode}, {"LineIds", lineIds}};
        // A refusal leaves by an exception before the assignment, so newNumber stays empty until a
        // split has succeeded. ShowSplitDialog() relies on this and does not look at the result of
        // showModal().
        newNumber = callProcedure(m_split.procedure, byMe(common + m_split.arguments)).orRefuse().text("NewNo");
    }

    // A reference, so the Split must outlive the dialog.
    const Split &m_split;
    DataSet dsLine{"dsLine"};
    DataGrid *tbLine = add(new DataGrid("tbLine", &dsLine), "tbLine");
};

} // namespace

QString ShowSplitDialog(QWidget *owner, const Split &split)
{
    SplitDialog dialog(owner, split);
    dialog.showModal();
    return dialog.newNumber;
}

} // namespace quvex

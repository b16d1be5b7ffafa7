/*
 * Keeps the opening stock entries in a grid and edits them in one dialog panel that is built once
 * and shown again for each entry. The menu and the buttons share the same handlers, which lead to
 * enter or withdraw. What enter stores in m_edited decides whether save updates a row or inserts
 * one, so enter has to run before save.
 */
#include "purchasing/costing/steel_init.h"

#include "platform/core/numbers.h"
#include "shell/base/frm_base.h"

#include <QMenu>

namespace quvex::purchasing {

namespace {

Sql entryById(qint64 id)
{
    return "SELECT * FROM IV_Steel_Init WHERE " + byId(id);
}

void requireNumber(Edit *edit)
{
    if (!parseNumber(edit->text()))
        refuseWithWarning(edit->caption() + "不正确，请检查 ...", edit, "提示");
}

} // namespace

TFrm_Steel_Init::TFrm_Steel_Init(QWidget *owner) : Form(owner, "Frm_Steel_Init", "钢材库存初始")
{
    const GridColumns columns =
        listColumns({col("SteelCode", "钢种编码"), col("Weight", "初始重量").format("0.###").sum(),
                     col("Price", "初始单价").price(), col("InitDate", "初始日期"), col("Remark", "备注")});
    DataGrid *grid = add(new DataGrid("cxGrid1DBTableView1", &dsList, columns), "cxGrid1DBTableView1");
    grid->showFindPanel();

    const Handler addEntry = [this] { enter({}); };
    // Nothing happens without a focused row, because enter would take an empty row as a wish for a
    // new entry.
    const Handler editEntry = [this, grid] {
        if (const DataRow entry = grid->focusedRow())
            enter(entry);
    };
    const Handler withdrawEntry = [this, grid] { withdraw(grid->focusedRow()); };
    grid->contextMenu()->addActions({action("muNew", "新 增(&N)", addEntry), action("muEdit", "修 改(&E)", editEntry),
                                     action("muDelete", "删 除(&C)", withdrawEntry)});

    pnlEdit =
        panel("pnlEdit", Column{FieldGrid{Row{cbbSteelCode, dtpInitDate}, Row{edtWeight, edtPrice}, Row{edtRemark}},
                                Row{Stretch{}, okButton("btnSave", "确定(&D)", [this] { save(); }), cancelButton()}});
    setContent(
        Column{ToolBar{Stretch{}, button("btnNew", "新 增(&N)", addEntry), button("btnEdit", "修 改(&E)", editEntry),
                       button("btnDelete", "删 除(&C)", withdrawEntry), closeButton()},
               Grow{grid}});
    // Withdrawn entries stay in the table, and this condition keeps them out of the list.
    dsList.open("SELECT * FROM IV_Steel_Init WHERE IsActive = 1 ORDER BY Id");
}

void TFrm_Steel_Init::enter(const DataRow &entry)
{
    m_edited = entry;
    // An empty row has no values to give, so for a new entry this also clears what the last use of
    // the dialog left behind.
    for (Editor *editor : std::initializer_list<Editor *>{cbbSteelCode, edtWeight, edtPrice, dtpInitDate, edtRemark})
        editor->setValue(entry.value(editor->fieldName()));
    // Has to follow the loop, which sets the date box too and would undo today's date.
    if (!entry)
        dtpInitDate->setDate(QDate::currentDate());
    ShowPanelAsDialog(pnlEdit, entry ? "修改" : "新增");
}

void TFrm_Steel_Init::save()
{
    if (cbbSteelCode->isBlank())
        refuseWithWarning("钢种不能为空，请检查 ...", cbbSteelCode, "提示");
    const basedata::TSteels *steel = m_steels.find(cbbSteelCode->trimmed());
    // The code below relies on refuseWithWarning not returning, as it uses `steel` without a
    // further check.
    if (!steel)
        refuseWithWarning("钢种编码不正确，请检查 ...", cbbSteelCode, "提示");
    requireNumber(edtWeight);
    requireNumber(edtPrice);

    // Id and code both come from the catalogue's entry and not from the typed text, so they belong
    // to the same grade.
    const NamedValues values{{"SteelId", steel->SteelId},       {"SteelCode", steel->SteelCode},
                             {"Weight", edtWeight->number()},   {"Price", edtPrice->number()},
                             {"InitDate", dtpInitDate->date()}, {"Remark", edtRemark->text()}};
    if (m_edited) {
        updateRow("IV_Steel_Init", m_edited.id(), updated(values));
        // Only the saved row is read again, so the rest of the list is not loaded anew.
        dsList.refreshRow(entryById(m_edited.id()));
    } else {
        dsList.refreshNewRow(entryById(insertRow("IV_Steel_Init", created(values))));
    }
}

void TFrm_Steel_Init::withdraw(const DataRow &entry)
{
    if (!entry || !confirm("确定删除选中数据吗？请选择 ..."))
        return;
    updateRow("IV_Steel_Init", entry.id(), updated({{"IsActive", false}}));
    // A full reload makes the row vanish through the list's IsActive condition; entryById has no
    // such condition and would still find it.
    dsList.reload();
}

} // namespace quvex::purchasing

// What happens to every form before it shows: each employee's own grid layouts, and the action catalogue.

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"
#include "shell/main/windows.h"
#include "shell/session/session.h"
#include "shell/session/status.h"

namespace quvex {
namespace {

Sql deleteLayoutSql(const Form *form, const DataGrid *grid)
{
    return {"DELETE FROM SS_Grid_Custom WHERE CreateId = :myEmpId AND FormName = :form AND GridName = :grid",
            {{"form", form->name()}, {"grid", grid->objectName()}}};
}

void saveUserLayout(const Form *form, const DataGrid *grid)
{
    const NamedValues row{{"FormName", form->name()}, {"GridName", grid->objectName()}, {"Data", grid->saveLayout()}};
    SqlBatch().add(deleteLayoutSql(form, grid)).add(insertSql("SS_Grid_Custom", created(row))).run();
    showStatusNotice("表格自定义格式已保存");
}

/// The item of a grid's menu that throws the employee's layout away. It keeps the layout that the grid has when the
/// item is made, which is the designed one.
class TGridMenuItem : public Action
{
public:
    TGridMenuItem(Form *form, DataGrid *grid, int position) : Action("清除用户格式(&R)", {}, form)
    {
        setObjectName("gridByUser" + QString::number(position));
        onClick([form, grid, designed = grid->saveLayout()] {
            execute(deleteLayoutSql(form, grid));
            grid->restoreLayout(designed);
            showStatusNotice("自定义格式清除成功");
        });
    }
};

void setUpGrids(Form *form)
{
    const QList<DataGrid *> grids = form->findChildren<DataGrid *>();
    if (grids.isEmpty())
        return;

    const Rows layouts =
        query("SELECT GridName, Data FROM SS_Grid_Custom WHERE CreateId = :myEmpId AND FormName = :form",
              {{"form", form->name()}});
    for (int position = 0; DataGrid * grid : grids) {
        grid->contextMenu()->addSeparator();
        grid->contextMenu()->addAction(new TGridMenuItem(form, grid, position++));
        const auto save = [form, grid] { saveUserLayout(form, grid); };
        form->on(grid, &DataGrid::layoutChanged, save);

        // A passing sort makes no layout of its own: it is kept only for a grid that the employee has arranged.
        // A stored layout that cannot be read leaves the designed one.
        const DataRow stored = layouts->find("GridName", grid->objectName());
        if (stored && grid->restoreLayout(stored.bytes("Data")))
            form->on(grid, &DataGrid::sortingChanged, save);
    }
}

/// "取 消(&C)*" gives "取消".
QString actionDescription(QString caption)
{
    return caption.remove(u' ').section(u'(', 0, 0).remove(u'*');
}

void catalogueGuardedActions(const Form *form)
{
    SqlBatch batch;
    for (const Form::GuardedAction &action : form->guardedActions()) {
        const NamedValues key{{"ActionName", action.name}, {"FormName", form->name()}};
        const NamedValues texts{{"ActionDesc", actionDescription(action.caption)}, {"FormDesc", form->caption()}};
        batch.add(upsertSql("SS_Action_List", Sql("ActionName = :ActionName AND FormName = :FormName", key),
                            updated(texts), created(key + texts)));
    }
    batch.run();
}

} // namespace

void initActionOfForm(Form *form)
{
    setUpGrids(form);
    if (session().isAdministrator())
        catalogueGuardedActions(form);
}

} // namespace quvex

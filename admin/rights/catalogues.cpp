/*
 * Two windows show a table in a grid, ordered by one column, with commands in the context menu.
 * The shared base remembers the table's name, so that deleting works for both; the menu window
 * adds switching entries on and off and rereading the list after UpdateMainMenu().
 */
#include "admin/rights/rights_windows.h"
#include "platform/ui/form_registry.h"
#include "shell/base/frm_base.h"
#include "shell/session/rights.h"
#include "shell/session/status.h"

namespace quvex::admin {

namespace {

/// A table that the program fills by itself, so that the user only looks at it and weeds it.
class Catalogue : public Form
{
protected:
    using Form::Form;

    // Derived constructors call this first, because it sets the table that later updates and
    // deletions use.
    void list(const QString &table, const QString &order, const GridColumns &columns)
    {
        m_table = table;
        m_rows.open("SELECT * FROM " + quotedName(table) + " ORDER BY " + quotedName(order));
        grid->setColumns(columns);
        grid->setSelection(DataGrid::Selection::Row);
        setContent(grid);
        setDesignedSize(960, 560);
    }

    void deleteFocused()
    {
        const DataRow row = grid->focusedRow();
        // The row is tested first, so without a focused row no question comes up.
        if (!row || !confirm("你确定删除当选前选择项吗？请选择 ..."))
            return;
        deleteRow(m_table, row.id());
        m_rows.reload();
    }

    QString m_table;
    DataSet m_rows{"dsData"};
    DataGrid *grid = add(new DataGrid("cxGrid1", &m_rows), "cxGrid1");
};

class TFrm_Menu_List : public Catalogue
{
public:
    explicit TFrm_Menu_List(QWidget *owner) : Catalogue(owner, "Frm_Menu_List", "菜单管理")
    {
        list("SS_Menu_List", "MenuCode",
             listColumns({col("MenuCode", "菜单编码"), col("MenuName", "菜单名称"), col("FormPath", "菜单描述"),
                          col("IsActive", "可用"), col("OrgName", "所属组织")},
                         "最后更新"));
        QMenu *menu = grid->contextMenu();
        menu->addActions({muDisable, muEnable});
        menu->addSeparator();
        menu->addAction(action("muRefresh", "载入刷新(&R)", [this] { takeOverMenus(); }));
        menu->addAction(action("muDelete", "删除当前项(&D)", [this] { deleteFocused(); }));
        grid->onRowFocused([this](const DataRow &) { enableItems(); });
        // Gives the items their state at opening, without waiting for the focus to move.
        enableItems();
    }

private:
    void enableItems()
    {
        const DataRow row = grid->focusedRow();
        // At most one of the two is enabled: an active row can be disabled, an inactive one
        // enabled, and without a row neither is.
        muDisable->setEnabled(row && row.flag("IsActive"));
        muEnable->setEnabled(row && !row.flag("IsActive"));
    }

    void setActive(bool active)
    {
        updateRow(m_table, m_rows.id(), {{"IsActive", active}});
        // Rereads this row alone. The focus does not move, so the items have to be set by hand
        // afterwards.
        m_rows.refreshRow("SELECT * FROM SS_Menu_List WHERE Id = :id", {{"id", m_rows.id()}});
        enableItems();
    }

    void takeOverMenus()
    {
        // Lives to the end of the method and so spans both the update and the reload; the reload
        // must come second to show the result.
        const Busy busy("正在处理数据，请稍候 ...");
        UpdateMainMenu();
        m_rows.reload();
    }

    Action *muDisable = action("muDisable", "菜单无效(&A)", [this] { setActive(false); });
    Action *muEnable = action("muEnable", "菜单有效(&B)", [this] { setActive(true); });
};

class TFrm_Component_List : public Catalogue
{
public:
    explicit TFrm_Component_List(QWidget *owner) : Catalogue(owner, "Frm_Component_List", "功能管理")
    {
        list("SS_Action_List", "Id",
             listColumns({col("ActionName", "功能代码"), col("ActionDesc", "功能描述"), col("FormDesc", "探名称")}));
        grid->contextMenu()->addAction(action("muDelete", "删除当前选择项", [this] { deleteFocused(); }));
    }
};

} // namespace

void registerCatalogues()
{
    registerForm<TFrm_Menu_List>("TFrm_Menu_List");
    registerForm<TFrm_Component_List>("TFrm_Component_List");
}

} // namespace quvex::admin

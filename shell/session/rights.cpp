/*
 * Answers from the grant tables whether the signed-in role may use a control or a menu command,
 * and writes the program's command table into the menu catalogue that those grants refer to.
 * Controls are looked up by action and form name, commands by menu code. Both catalogue writers,
 * `AllowOperate` and `UpdateMainMenu`, build their statement with `catalogueSql`.
 */
#include "shell/session/rights.h"

#include "platform/ui/messages.h"
#include "shell/helpers/sql.h"
#include "shell/menu/command_table.h"
#include "shell/session/session.h"

namespace quvex {
namespace {

bool isMenuGranted(const QString &menuCode)
{
    // A code that is missing from SS_Menu_List joins to nothing and so counts as not granted.
    return QueryHasRows(R"(
        SELECT 1 FROM SS_Menu_Grant G JOIN SS_Menu_List M ON G.MenuId = M.Id
        WHERE G.GroupId = :myGroupId AND M.MenuCode = :code)",
                        {{"code", menuCode}});
}

/// Adds the command to the menu catalogue or brings its row up to date, `more` columns included.
Sql catalogueSql(const Command &command, const NamedValues &more = {})
{
    const NamedValues columns = NamedValues{{"MenuName", command.name()}, {"FormPath", command.path()}} + more;
    // These values go only into a new row: updating an existing one leaves its IsActive, FlowType
    // and FlowSelect alone.
    const NamedValues first{{"MenuCode", command.code}, {"IsActive", true}, {"FlowType", 0}, {"FlowSelect", 0}};
    return upsertSql("SS_Menu_List", Sql("MenuCode = :code", {{"code", command.code}}), updated(columns),
                     created(first + columns));
}

} // namespace

bool AllowAction(const QObject *control, const QObject *form, bool showMessage)
{
    return AllowAction(control->objectName(), form->objectName(), showMessage);
}

bool AllowAction(const QString &controlName, const QString &formName, bool showMessage)
{
    const Rows entries = query(R"(
        SELECT (SELECT COUNT(*) FROM SS_Action_Grant G WHERE G.ActionId = A.Id AND G.GroupId = :myGroupId) AS Grants
        FROM SS_Action_List A
        WHERE A.ActionName = :control AND A.FormName = :form)",
                               {{"control", controlName}, {"form", formName}});
    // A control registered twice for one form has no clear answer, so it is refused, and this
    // message appears even with `showMessage` false.
    if (entries.size() > 1) {
        showError("按钮授权发生错误，请联系您的管理员 ...");
        return false;
    }
    const bool granted = entries[0].integer("Grants") > 0;
    if (!granted && showMessage)
        showInfo("你没有权限进行这一操作，请联系您的管理员 ...");
    return granted;
}

bool AllowOperate(const QString &menuCode)
{
    const bool granted = isMenuGranted(menuCode);
    if (!granted)
        showWarning("您没有权限进行这一操作，请联系管理员 ...");

    // A code outside the command table is neither logged nor catalogued, but the answer above
    // still stands.
    if (const Command *command = findCommand(menuCode)) {
        insertRow("SS_Log_Menu",
                  created({{"MenuCode", menuCode}, {"MenuName", command->name()}, {"OrgId", session().orgId}}));
        if (session().isAdministrator())
            execute(catalogueSql(*command, {{"FormClass", command->catalogueClass()}}));
    }
    return granted;
}

void UpdateMainMenu()
{
    for (const Command &command : commandTable()) {
        if (!command.isMenu())
            ExecSqlOrShowError(catalogueSql(command));
    }
}

} // namespace quvex

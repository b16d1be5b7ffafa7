/*
 * Looks up the account that signs in and builds its session from the database. findAccount comes
 * first and yields the stored hash that the dialog compares; beginSession then passes one copy of
 * the session through the readers of role, employee and organisation. Their order matters, because
 * the organisation fills gaps that the employee leaves. The copy replaces the shared session only
 * at the very end.
 */
#include "shell/login/sign_in.h"

#include "middleware/comp/rf_connection.h"
#include "shell/helpers/sql.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"

namespace quvex {
namespace {

void readRole(Session &next)
{
    const DataRow role = queryRow(R"(
        SELECT R.Id, R.GroupCode, R.GroupName
        FROM SS_User_Grant G JOIN SS_User_Group R ON G.GroupId = R.Id
        WHERE G.UserId = :userId)",
                                  {{"userId", next.userId}});
    next.groupId = role.id();
    next.groupCode = role.text("GroupCode");
    next.groupName = role.text("GroupName");
}

void readEmployee(Session &next)
{
    // The left join keeps an employee without a department, whose department name is then empty.
    const DataRow employee = queryRow(R"(
        SELECT E.EmpCode, E.EmpName, E.DeptId, D.DeptName, E.Tel, E.Fax, E.Position, E.Email, E.Mobile, E.OrgId
        FROM BS_Employee_List E LEFT JOIN BS_Dept_List D ON E.DeptId = D.Id
        WHERE E.Id = :empId)",
                                      {{"empId", next.empId}});
    // Whatever such a user wrote would bear no name.
    if (employee.text("EmpName").isEmpty())
        throw Error("该用户没有对应的员工，请联系系统管理员 ...");

    next.empCode = employee.text("EmpCode");
    next.empName = employee.text("EmpName");
    next.empPosition = employee.text("Position");
    next.deptId = employee.id("DeptId");
    next.deptName = employee.text("DeptName");
    next.userTel = employee.text("Tel");
    next.userFax = employee.text("Fax");
    next.userMobile = employee.text("Mobile");
    next.email = employee.text("Email");
    next.orgId = employee.id("OrgId");
}

void readOrganisation(Session &next, qint64 orgId)
{
    const DataRow org = queryRow("SELECT * FROM BS_Org_List WHERE Id = :orgId", {{"orgId", orgId}});
    // Replaces the employee's organisation, which readEmployee has put there.
    next.orgId = org.id();
    next.orgCode = org.text("OrgCode");
    next.orgCName = org.text("OrgName");
    next.orgEName = org.text("OrgEName");
    next.orgCAdd = org.text("OrgAddress");
    next.orgEAdd = org.text("OrgEAddress");
    next.bank = org.text("OrgBank");
    next.account = org.text("OrgAccount");
    next.taxCode = org.text("OrgTax");
    next.wechatUrl = org.text("WechatUrl");
    // The organisation's telephone, fax and e-mail stand in only where the employee has none, so
    // readEmployee must have run before. The mobile number has no such substitute.
    if (next.userTel.isEmpty())
        next.userTel = org.text("OrgTel");
    if (next.userFax.isEmpty())
        next.userFax = org.text("OrgFax");
    if (next.email.isEmpty())
        next.email = org.text("OrgEmail");
}

} // namespace

bool clocksAgree(const QDateTime &local, const QDateTime &server)
{
    constexpr qint64 limitMs = 6 * 60 * 1000;
    // 5 min 59.999 s apart still agrees, exactly 6 min does not, whichever clock is ahead.
    // Validity is tested first because msecsTo gives 0 for an invalid time, which would look like
    // perfect agreement.
    return server.isValid() && std::abs(local.msecsTo(server)) < limitMs;
}

std::optional<Account> findAccount(const QString &userCode)
{
    const DataRow user = queryRow(R"(
        SELECT U.Id, U.UserCode, U.UserPassword, U.EmpId, U.IsSale, U.OrgId
        FROM SS_User_Grant G JOIN SS_User_List U ON G.UserId = U.Id
        WHERE U.IsActive = 1 AND U.UserCode = :userCode)",
                                  {{"userCode", userCode}});
    if (!user)
        return std::nullopt;
    return Account{.id = user.id(),
                   .userCode = user.text("UserCode"),
                   .passwordHash = user.text("UserPassword"),
                   .empId = user.id("EmpId"),
                   .isSale = user.flag("IsSale"),
                   .orgId = user.id("OrgId")};
}

void beginSession(const Account &account)
{
    // Starting from a copy keeps what is not set here, such as the program's folder and the skin.
    Session next = session();
    next.userId = account.id;
    next.userCode = account.userCode;
    next.empId = account.empId;
    next.isSale = account.isSale;
    readRole(next);
    readEmployee(next);

    // The name is set before the disconnect, so that the connection made for the next query
    // already carries it.
    DM().RFConnection().LoginOptions.UserName = next.empName;
    DM().RFConnection().Disconnect();

    // The account's organisation goes before the employee's: 3 and 7 give 3, while 0 and 7 give 7.
    readOrganisation(next, account.orgId != 0 ? account.orgId : next.orgId);
    session() = next;
}

void writeLoginRecord()
{
    // The organisation comes from the shared session, so this must run after beginSession.
    insertRow("SS_Log_Login", created({{"LoginType", "in"}, {"Version", versions()}, {"OrgId", session().orgId}}));
}

} // namespace quvex

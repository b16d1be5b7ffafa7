/*
 * Holds two dialogs: one changes the user name and password of the logged-in user together, the
 * other sets another user's password back to the employee code. Both store the result of
 * hashPassword and not the typed text. A refusal through refuseWithWarning does not return to its
 * caller, so the steps below a check run only when that check has passed.
 */
#include "admin/rights/rights_windows.h"
#include "platform/core/password.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/skin.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::admin {

namespace {

class TFrm_Change_Password : public Form
{
public:
    explicit TFrm_Change_Password(QWidget *owner) : Form(owner, "Frm_Change_Password", "修改密码")
    {
        setContent(Column{Row{"当前用户:", label("lblEmpName", session().empName)->bold()->colored(colors::note),
                              Space{}, "工号:", label("lblEmpCode", session().empCode), Stretch{}},
                          Separator{}, FieldGrid{Row{edtUserCode}, Row{edtOld}, Row{edtNew}, Row{edtRepeat}},
                          Row{Stretch{}, btnChange, closeButton("btnClose", "退出(&X)")}});
        moveOnEnter(edtOld, edtOld, edtNew);
        moveOnEnter(edtUserCode, edtNew, edtRepeat);
        moveOnEnter(edtNew, edtNew, edtRepeat);
        moveOnEnter(edtRepeat, edtRepeat, btnChange);
    }

private:
    // The user name is already filled in from the session, so typing starts at the old password.
    void FormShow() override { edtOld->setFocus(); }

    // Enter moves the focus on only while whenFilled has text; otherwise it stays where it is. The
    // field tested need not be the one that Enter was pressed in.
    static void moveOnEnter(Edit *from, const Edit *whenFilled, QWidget *to)
    {
        // The pointers are captured by value, as the handler runs long after this call has ended.
        from->onEnter([=] {
            if (!whenFilled->text().isEmpty())
                to->setFocus();
        });
    }

    // Serves both a wrong old password and one that was changed elsewhere while this dialog was
    // saving.
    [[noreturn]] void refuseOldPassword() { refuseWithWarning("你输入的原始口令不对 ...", edtOld, "提示"); }

    // The order matters for the message: two empty password fields are equal and pass the first
    // test, so it is the loop that refuses them. The query comes last, when the input itself is in
    // order.
    void checkNewAccount()
    {
        if (edtNew->text() != edtRepeat->text())
            refuseWithWarning("口令不匹配,请重新输入 ...", edtRepeat, "提示");
        // The login takes neither an empty name nor an empty password.
        for (Edit *required : {edtUserCode, edtNew}) {
            if (required->isBlank())
                refuseWithWarning(QString("【%1】不能为空，请输入！").arg(required->caption()), required, "提示");
        }
        // Leaving out the user's own Id lets him keep his name and change just the password.
        if (QueryHasRows("SELECT 1 FROM SS_User_List WHERE UserCode = :code AND Id <> :id",
                         {{"code", edtUserCode->trimmed()}, {"id", session().userId}}))
            refuseWithWarning(UserCodeTaken, edtUserCode, "提示");
    }

    void change()
    {
        const qint64 id = session().userId;
        // The old password is checked against what is stored now, and the stored value is kept for
        // the update below.
        const QString stored = QueryScalar("SELECT UserPassword FROM SS_User_List WHERE Id = :id", {{"id", id}});
        if (!passwordMatches(edtOld->text(), stored))
            refuseOldPassword();
        checkNewAccount();

        const NamedValues account{{"UserCode", edtUserCode->trimmed()}, {"UserPassword", hashPassword(edtNew->text())}};
        // The update finds the row only if it still holds the password that was checked. If two
        // sessions both pass the check, the first one to save changes the row, and the second
        // changes 0 rows and is refused.
        const Sql unchanged("Id = :id AND UserPassword = :stored", {{"id", id}, {"stored", stored}});
        if (execute(updateSql("SS_User_List", account, unchanged)) == 0)
            refuseOldPassword();

        // The session takes the new name only after the update has succeeded; the next opening of
        // this dialog fills its field from there.
        session().userCode = edtUserCode->trimmed();
        showInfo("口令更改成功 ...");
        accept();
    }

    Edit *edtUserCode = edit("edtUserCode", "新用户名")->maxChars(50)->chars(28)->initially(session().userCode);
    Edit *edtOld = edit("edtOldPassword", "原密码")->password();
    Edit *edtNew = edit("edtNewPassword", "新密码")->password();
    Edit *edtRepeat = edit("edtConfirmPassword", "密码确认")->password();
    Button *btnChange = button("btnChange", "更改(&C)", [this] { change(); })->withIcon("ok")->primary();
};

class TFrm_Reset_Password : public Form
{
public:
    explicit TFrm_Reset_Password(QWidget *owner) : Form(owner, "Frm_Reset_Password", "密码重置")
    {
        // Users without an employee are listed too. Their EmpCode is empty, which resetPassword
        // refuses.
        m_users.open(R"(
            SELECT U.Id, U.UserCode, U.UserDesc, E.EmpCode, E.EmpName, U.UpdateTime
            FROM SS_User_List U LEFT JOIN BS_Employee_List E ON E.Id = U.EmpId
            WHERE U.OrgId = :myOrgId AND U.IsActive = 1 ORDER BY U.Id)");
        btnReset->setEnabled(!m_users.isEmpty());
        grid->setSelection(DataGrid::Selection::Row);
        setContent(Column{grid, Row{Stretch{}, btnReset, closeButton("btnClose", "关闭(&X)")}});
        setDesignedSize(720, 460);
    }

private:
    void resetPassword()
    {
        const DataRow user = grid->focusedRow();
        if (!user || !confirm("确定重置选中项密码？请选择 ..."))
            return;
        if (user.text("EmpCode").isEmpty())
            refuseWithWarning(NoCodeForPassword, nullptr, "提示");
        // The row may have been deleted since the list was loaded. The update then changes
        // nothing, and requireChange turns that into the message instead of a reported success.
        SqlBatch()
            .updateRow("SS_User_List", user.id(), {{"UserPassword", hashPassword(user.text("EmpCode"))}})
            .requireChange("该记录已被删除，无法保存 ...")
            .run();
        m_users.reload();
        showInfo("重置成功，默认为用户的工号 ...");
    }

    // Declared before the grid, because members are initialised in this order and the grid is
    // built on this data set.
    DataSet m_users{"dsUsers"};
    DataGrid *grid =
        add(new DataGrid("cxGrid1", &m_users,
                         {col("Id", "ID"), col("UserCode", "用户名"), col("UserDesc", "用户描述"),
                          col("EmpCode", "员工工号"), col("EmpName", "员工姓名"), col("UpdateTime", "最后更新时间")}),
            "cxGrid1");
    Button *btnReset = button("btnReset", "重置(&Z)", [this] { resetPassword(); })->withIcon("key")->primary();
};

} // namespace

void registerPasswordDialogs()
{
    registerForm<TFrm_Change_Password>("TFrm_Change_Password");
    registerForm<TFrm_Reset_Password>("TFrm_Reset_Password");
}

} // namespace quvex::admin

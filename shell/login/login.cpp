/*
 * Runs the login dialog, from picking a server and an account set to a filled session. logIn is a
 * chain whose order matters: required fields, a fresh connection with the clock check, the
 * account, the password, then the session and the ini file. The refuse calls must not return,
 * since the step after each one uses what has just been checked. The dialog works on the program's
 * shared connection, so what it sets there stays after it closes.
 */
#include "shell/login/login.h"

#include "middleware/comp/rf_connection.h"
#include "platform/core/lunar_calendar.h"
#include "platform/core/password.h"
#include "platform/ui/form.h"
#include "platform/ui/icons.h"
#include "shell/about/artwork.h"
#include "shell/login/device_dialog.h"
#include "shell/login/server_address.h"
#include "shell/login/sign_in.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"
#include "shell/session/status.h"

namespace quvex {
namespace {

/// The picture that the workplace keeps for today's solar term; null on other days.
QPixmap solarTermPicture()
{
    // The term's own text is the file name. A missing file gives a null pixmap too, so the banner
    // then looks as on an ordinary day.
    const QString term = solarTermOn(QDate::currentDate());
    return term.isEmpty() ? QPixmap() : QPixmap(session().appPath + "background/" + term + ".png");
}

/// Starts afresh with the address in the ini file.
TRFConnection &connectionTo(const QString &accountSet)
{
    // This is the connection that the whole program shares, so it is closed before its address and
    // account set change. The port is left as it is.
    TRFConnection &connection = DM().RFConnection();
    connection.SetActive(false);
    connection.ServerAddr = readIniFile(ini::HostIP);
    connection.ConnectionDefName = accountSet;
    return connection;
}

void checkServerAndClock(TRFConnection &connection)
{
    // A failure of the next call is read from this text, so one left by an earlier attempt has to
    // go first.
    DM().ConnectError.clear();
    const QDateTime serverTime = connection.ServerDateTime();
    if (!DM().ConnectError.isEmpty())
        refuseWithError(std::exchange(DM().ConnectError, {}));
    // A server time that is invalid but came without an error text ends here too, because
    // clocksAgree refuses it.
    if (!clocksAgree(QDateTime::currentDateTime(), serverTime))
        refuseWithWarning("本机时间有误，请检查 ...", nullptr, "提示");
}

class TFrmLogin : public Form
{
public:
    explicit TFrmLogin(QWidget *owner);

private:
    void FormShow() override;
    QWidget *banner();
    void refreshAccountSets();
    void configureServer();
    void logIn();

    Edit *edtUserCode = edit("edtUserCode", "用 户")->placeholder("用户")->maxChars(15);
    Edit *edtPassword = edit("edtPassword", "密 码")->placeholder("密码")->password();
    Combo *cbbConnectionDefName = combo("cbbConnectionDefName", "账 套")->pickOnly();
};

TFrmLogin::TFrmLogin(QWidget *owner) : Form(owner, "FrmLogin", "系统登录")
{
    edtUserCode->onEnter([this] {
        if (!edtUserCode->text().isEmpty())
            edtPassword->setFocus();
    });
    edtPassword->onEnter([this] { logIn(); });

    Picture *refresh = picture("Image2")->fixedSize(18, 18)->onClick([this] { refreshAccountSets(); });
    refresh->setPixmap(icon("refresh").pixmap(QSize(18, 18), devicePixelRatio()));
    refresh->setToolTip("从服务器获取账套");
    Button *options = button("cxButton1", "选项")
                          ->withMenu({
                              action("mnuServer", "配置数据库", [this] { configureServer(); }),
                              nullptr,
                              action("mnuDevice", "获取设备信息", [this] { showDeviceDialog(this); }),
                          });

    auto *fields = new QWidget;
    layOut(fields,
           Column{FieldGrid{Row{edtUserCode}, Row{edtPassword}, Row{Row{Grow{cbbConnectionDefName}, refresh}}}, Space{},
                  Row{options, Stretch{}, button("btnLogin", "登录(&L)", [this] { logIn(); })->asDefault(),
                      cancelButton("btn3", "退出(&X)")}});
    fields->setContentsMargins(56, 14, 56, 24);
    layOut(this, Column{banner(), fields});
    // The window follows the size of its layout and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The list starts with just the account set in the ini file, without asking the server; the
    // others come with a click on the refresh picture. An empty name here is refused later by
    // logIn.
    const QString accountSet = readIniFile(ini::ConnectionDefName);
    cbbConnectionDefName->setItems({accountSet});
    cbbConnectionDefName->setItemIndex(0);
    DM().RFConnection().ConnectionDefName = accountSet;
}

QWidget *TFrmLogin::banner()
{
    const QPixmap termPicture = solarTermPicture();
    Picture *logo = picture("Image1")->fixedSize(56, 56);
    logo->setPixmap(programIcon().pixmap(QSize(56, 56), devicePixelRatio()));
    // The logo gives way to the picture of the solar term, which fills the banner itself.
    if (!termPicture.isNull())
        logo->hide();

    Banner *img1 = add(new Banner(termPicture), "img1");
    layOut(img1,
           Column{Stretch{},
                  Row{logo, Space{4},
                      Column{label("Label1", "VorlaERP管理系统")->pointSize(16)->bold()->colored(Qt::white),
                             label("lblVersions", u'v' + versions())->colored(Qt::white)},
                      Stretch{}},
                  Stretch{}},
           26);
    return img1;
}

void TFrmLogin::FormShow()
{
    edtUserCode->setText(readIniFile(ini::UserName));
    (edtUserCode->text().isEmpty() ? edtUserCode : edtPassword)->setFocus();
}

void TFrmLogin::refreshAccountSets()
{
    // The names are fetched before the list is touched, so a failure leaves the old choice in
    // place.
    QStringList names;
    try {
        names = connectionTo(readIniFile(ini::ConnectionDefName, DefaultAccountSet)).GetConnectionDefNames();
    } catch (const std::exception &) {
        refuseWithError(ServerUnreachable);
    }
    cbbConnectionDefName->setItems(names);
    // A single account set is chosen at once. With none, or with two or more, the index is -1 and
    // the user has to pick, as logIn refuses an empty choice.
    cbbConnectionDefName->setItemIndex(names.size() == 1 ? 0 : -1);
}

void TFrmLogin::configureServer()
{
    // False means that there is still no address at all, so the login cannot go on and closes as
    // if cancelled.
    if (!askForServerAddress(this))
        reject();
}

void TFrmLogin::logIn()
{
    for (Edit *required : {edtUserCode, edtPassword}) {
        if (required->text().isEmpty())
            return required->setFocus();
    }
    const QString accountSet = cbbConnectionDefName->text();
    if (accountSet.isEmpty())
        refuseWithWarning("未选择账套，请检查 ...", cbbConnectionDefName, "提示");

    checkServerAndClock(connectionTo(accountSet));

    // An unknown code, an inactive user and a user without a role all come back empty and get the
    // same message.
    const std::optional<Account> account = findAccount(edtUserCode->text());
    if (!account)
        refuseWithError("用户不存在或未授权，请检查 ...", edtUserCode, "提示");
    if (!passwordMatches(edtPassword->text(), account->passwordHash)) {
        // Selected before the refusal, which does not return, so that the next typing replaces the
        // wrong password.
        edtPassword->selectAll();
        refuseWithWarning("密码输入错误，请检查 ...", edtPassword, "提示");
    }

    // This throws for a user without an employee, for example; the ini file is then not written
    // and the dialog is not accepted.
    beginSession(*account);
    setStatusText(ReadyText);
    // The user is signed in even when the workplace's ini file cannot be written.
    guarded([&] {
        writeIniFile(ini::UserName, edtUserCode->text());
        writeIniFile(ini::ConnectionDefName, accountSet);
    });
    accept();
}

} // namespace

bool showLogin(QWidget *owner)
{
    // Leaving the address dialog with no address stored ends the login before its own dialog is
    // built.
    if (readIniFile(ini::HostIP).isEmpty() && !askForServerAddress(owner))
        return false;
    return TFrmLogin(owner).showModal();
}

} // namespace quvex

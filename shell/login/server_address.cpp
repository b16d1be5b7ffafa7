/*
 * Asks for the server's address and port and stores them only once a connection with them has
 * succeeded. The dialog checks the entries, connectTo tries them on the program's shared
 * connection, and the ini file is written last. The login takes the address from that file, so a
 * failed attempt does not change where it connects.
 */
#include "shell/login/server_address.h"

#include "middleware/comp/rf_connection.h"
#include "platform/ui/form.h"
#include "platform/ui/skin.h"
#include "shell/session/data_module.h"
#include "shell/session/settings.h"

#include <QRegularExpression>

namespace quvex {
namespace {

constexpr auto AddressCharacters = ".0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool connectTo(const QString &address, const QString &port)
{
    TRFConnection &connection = DM().RFConnection();
    connection.Disconnect();
    connection.ServerAddr = address;
    const QString portBefore = std::exchange(connection.ServerPort, port);
    // The dialog offers no account set, so the attempt uses the stored one or the default.
    connection.ConnectionDefName = readIniFile(ini::ConnectionDefName, DefaultAccountSet);
    try {
        connection.SetActive(true);
        return true;
    } catch (const std::exception &) {
        connection.ServerPort = portBefore; // the login reads the address anew, but not the port
        return false;
    }
}

class TFrm_IP : public Form
{
public:
    explicit TFrm_IP(QWidget *owner) : Form(owner, "Frm_IP", "IP地址设置")
    {
        edtIP->setText(readIniFile(ini::HostIP));
        edtPort->setText(readIniFile(ini::Port));
        setContent(Column{
            FieldGrid{Row{edtIP}, Row{Row{edtPort, label("lblDefaultPort", "默认端口为9981")->colored(colors::muted)}}},
            Row{Stretch{}, okButton("btnOK", "确 定(&D)", [this] { save(); })}});
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

private:
    void save()
    {
        if (!isServerAddress(edtIP->text()))
            refuseWithWarning("IP地址格式不正确，请检查 ...", edtIP, "提示");
        if (edtPort->text().isEmpty())
            refuseWithWarning("端口号不能为空，请检查 ...", edtPort, "提示");
        if (!connectTo(edtIP->text(), edtPort->text()))
            refuseWithError(ServerUnreachable);
        writeIniFile(ini::HostIP, edtIP->text());
        writeIniFile(ini::Port, edtPort->text());
    }

    Edit *edtIP = edit("edtIP", "IP地址")->accepts(AddressCharacters)->chars(28);
    Edit *edtPort = edit("edtPort", "端口号")->accepts(keys::digits)->chars(8);
};

} // namespace

bool isServerAddress(const QString &text)
{
    // Either four groups of one to three digits, or three parts of at most 15, 10 and 5 word
    // characters: "a.b.c" passes, "a.b" does not.
    static const QRegularExpression pattern(R"(^(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}|\w{1,15}\.\w{1,10}\.\w{1,5})$)");
    return pattern.match(text).hasMatch();
}

bool askForServerAddress(QWidget *owner)
{
    // Cancelling still counts as success when an address was stored before.
    return TFrm_IP(owner).showModal() || !readIniFile(ini::HostIP).isEmpty();
}

} // namespace quvex

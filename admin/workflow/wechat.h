#pragma once

#include <QList>
#include <QString>

/// Asks the organisation's message service to send the notices that the workflow has written to SS_BillFlow_Msg.
namespace quvex::admin {

/// The settings in "QUVEX.ini" with which requests are signed. The service must have the same.
namespace wechat_ini {
inline constexpr auto Section = "WECHAT";
inline constexpr auto Issuer = "Issuer";
inline constexpr auto TokenId = "TokenId";
inline constexpr auto Key = "Key";
} // namespace wechat_ini

/// Does nothing when the bill has no unsent notices or the organisation no service. A failure is shown, never thrown:
/// it does not undo the submission or decision that caused the notice.
void NotifyFlowByWechat(const QString &billType, const QString &billNo, qint64 wfid);

struct WechatReply
{
    bool ok = false;
    QString message;
};

using WechatFields = QList<std::pair<QString, QString>>;

/// Posts the fields, followed by the token and the session's organisation and employee, and waits for the answer.
WechatReply PostWechatMessage(WechatFields fields);

/// Gets a page of the service that needs no token, for its effect. Throws Error unless the status says success.
void CallWechatService(const QString &path, const WechatFields &query);

/// A JSON Web Token, signed with HMAC-SHA256, that holds from five minutes ago until five minutes from now.
/// Empty when no key is set.
QString MakeMessageToken();

} // namespace quvex::admin

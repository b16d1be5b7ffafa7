/*
 * Talks to the message service over HTTP and blocks the caller until it answers or times out. A
 * notice passes from NotifyFlowByWechat, which looks for an unsent row, to PostWechatMessage,
 * which adds a fresh token and the session's identity, and on to request. CallWechatService uses
 * the same request without form or token. The post reports failure in its reply, the page call by
 * an exception.
 */
#include "admin/workflow/wechat.h"

#include "platform/core/errors.h"
#include "platform/core/ini_file.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quvex::admin {

namespace {

constexpr int NoticeMilliseconds = 5'000;
constexpr int PageMilliseconds = 60'000;
// Applied on both sides of the current time to tolerate clocks that differ: at second 1,000,000 a
// token runs from 999,700 to 1,000,300.
constexpr int TokenMarginSeconds = 300;

// Tokens use the URL alphabet without padding: the single byte 0xFB becomes "-w", where plain
// Base64 gives "+w==".
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray tokenPart(const QJsonObject &object)
{
    return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QByteArray formBody(const WechatFields &fields)
{
    // Form encoding differs from plain percent encoding: '*' stays, '~' is encoded and a space
    // becomes '+'. The replacement comes last, when a real plus is already %2B, so "a b+c~" gives
    // "a+b%2Bc%7E".
    const auto encoded = [](const QString &text) {
        return text.toUtf8().toPercentEncoding("* ", "~").replace(' ', '+');
    };
    QByteArrayList pairs;
    for (const auto &[name, value] : fields)
        pairs << encoded(name) + '=' + encoded(value);
    return pairs.join('&');
}

/// Posts the form, or gets the page when there is none, and waits for the body of the answer.
QByteArray request(const QString &path, const std::optional<QByteArray> &form, QString &failure)
{
    QNetworkRequest request{QUrl(session().wechatUrl + path)};
    request.setTransferTimeout(form ? NoticeMilliseconds : PageMilliseconds);
    if (form)
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");

    QNetworkAccessManager network;
    QNetworkReply *reply = form ? network.post(request, *form) : network.get(request);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // Windows go on repainting during the wait, but clicks and keys are held back, so the user
    // cannot start the same action twice.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->error() == QNetworkReply::NoError)
        return reply->readAll();
    // Set only on an error. Callers pass in an empty string and can so tell a failure from a
    // successful answer with no body.
    failure = reply->errorString();
    return {};
}

} // namespace

QString MakeMessageToken()
{
    const IniFile settings = IniFile::load(iniFilePath());
    const auto setting = [&](const char *key) { return settings.value(wechat_ini::Section, key); };
    const QByteArray key = setting(wechat_ini::Key).toUtf8();
    if (key.isEmpty())
        return {};

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray content = tokenPart({{"alg", "HS256"}, {"typ", "JWT"}}) + '.'
                               + tokenPart({{"iss", setting(wechat_ini::Issuer)},
                                            {"aud", "vorla"},
                                            {"jti", setting(wechat_ini::TokenId)},
                                            {"iat", now - TokenMarginSeconds},
                                            {"exp", now + TokenMarginSeconds}});
    // The signature covers the exact encoded text, dot included, so the content must not be
    // changed or encoded again afterwards.
    return content + '.' + base64Url(QMessageAuthenticationCode::hash(content, key, QCryptographicHash::Sha256));
}

WechatReply PostWechatMessage(WechatFields fields)
{
    const QString token = MakeMessageToken();
    if (token.isEmpty())
        return {false, "未配置微信消息服务的密钥，通知没有发送！"};

    fields << WechatFields{{"token", token},
                           {"orgId", QString::number(session().orgId)},
                           {"empCode", session().empCode},
                           {"empName", session().empName}};
    QString failure;
    const QByteArray body = request("/wechat/SendMsg", formBody(fields), failure);
    // A failed request gives an empty body, which parses to an empty object like any answer that
    // is not JSON; both end in the connection message below.
    const QJsonObject answer = QJsonDocument::fromJson(body.trimmed()).object();
    if (!answer.contains("code") || !answer.contains("msg"))
        return {false, "微信发送连接失败！"};
    // Success needs the number 200 in the JSON; the text "200" does not count.
    return {answer["code"] == QJsonValue(200), answer["msg"].toVariant().toString().remove('"')};
}

void CallWechatService(const QString &path, const WechatFields &query)
{
    if (session().wechatUrl.isEmpty())
        throw Error("未配置微信消息服务的地址，消息没有发送！");
    QByteArrayList pairs;
    // Only the values are encoded; the names go into the address as they are.
    for (const auto &[name, value] : query)
        pairs << name.toUtf8() + '=' + value.toUtf8().toPercentEncoding();
    QString failure;
    request(path + u'?' + pairs.join('&'), std::nullopt, failure);
    if (!failure.isEmpty())
        throw Error("微信发送连接失败！\n" + failure);
}

void NotifyFlowByWechat(const QString &billType, const QString &billNo, qint64 wfid)
{
    if (session().wechatUrl.isEmpty())
        return;

    guarded([&] {
        const DataRow pending = queryRow(R"(
            SELECT TOP 1 HeadId FROM SS_BillFlow_Msg
            WHERE BillNo = :billNo AND BillType = :billType AND ISNULL(Response, '') = '' AND ConfirmStatus = 0
            ORDER BY Id)",
                                         {{"billNo", billNo}, {"billType", billType}});
        if (!pending)
            return;
        // The caller's flow Id comes first. With wfid 0 and a pending HeadId of 57, "57" is sent.
        const QString flowId = QString::number(wfid > 0 ? wfid : pending.id("HeadId"));
        const WechatReply reply = PostWechatMessage({{"flowId", flowId}, {"billNo", billNo}, {"billType", billType}});
        if (!reply.ok)
            showError(reply.message);
    });
}

} // namespace quvex::admin

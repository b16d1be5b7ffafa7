/*
 * Turns Qt's asynchronous network calls into uploads and downloads that block the caller. Each
 * transfer makes a Browser, whose await() runs a local event loop and hands arriving data to a
 * receiver. DownloadFile() and UploadFile() wrap their work in reported(), which turns failed
 * transfers into events. A download asks for the headers first, appends to a partial file and
 * renames that once its size is right; an upload may first ask how much the server holds and send
 * only the rest.
 */
#include "middleware/system/file_transfer_client.h"

#include "middleware/system/synchronize.h"
#include "middleware/system/utils.h"
#include "platform/core/paths.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

namespace quvex {

namespace {

constexpr int StatusOk = 200;
constexpr int StatusPartialContent = 206;
constexpr int LastSuccessfulStatus = 298;
/// How often a wait looks up from the network, for a cancel or a time-out.
constexpr int WakeUpMs = 100;

int statusOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool succeeded(const QNetworkReply &reply)
{
    return statusOf(reply) >= StatusOk && statusOf(reply) <= LastSuccessfulStatus;
}

// await() returns error statuses as ordinary answers, so a download must check here before it
// takes a body for the file.
void requireSuccess(const QNetworkReply &reply)
{
    if (!succeeded(reply)) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw DownloadException(QString("Server error %1: %2").arg(statusOf(reply)).arg(reason));
    }
}

// The -1 keeps an answer without a length apart from one that announces an empty body.
qint64 announcedLength(const QNetworkReply &reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

// A short write counts as a failure too: resuming relies on the partial file having no gaps. The
// plain Error is not among those that reported() catches, so it reaches the caller.
void writeAll(QIODevice &target, const QByteArray &bytes)
{
    if (target.write(bytes) != bytes.size())
        throw Error("写入文件失败：" + target.errorString());
}

template <class Handler, class Argument>
void runOnUiThread(const Handler &handler, const Argument &argument)
{
    if (handler)
        Synchronize([&] { handler(argument); });
}

} // namespace

/// The requests of one transfer. Qt's network objects belong to a thread, so each transfer makes its own.
class TFileTransferClient::Browser
{
public:
    /// Given the reply whenever there may be more to read; returns false to stop the transfer.
    using Receiver = std::function<bool(QNetworkReply &reply)>;

    explicit Browser(TFileTransferClient &client) : m_client(client)
    {
        m_manager.setProxy(client.ProxySettings);
        if (client.AllowCookies) {
            m_manager.setCookieJar(&client.CookieManager);
            // setCookieJar() makes the manager the jar's parent when both live on the same thread,
            // and a parent deletes its children. The jar is a member of the client, so without
            // this the end of the first Browser would destroy it.
            if (client.CookieManager.parent())
                client.CookieManager.setParent(nullptr);
        }
        // Both signals arrive while await() runs its event loop, so these handlers run on the
        // calling thread, in the middle of the request.
        QObject::connect(&m_manager, &QNetworkAccessManager::authenticationRequired,
                         [&client](QNetworkReply *, QAuthenticator *authenticator) {
                             if (client.OnAuthEvent)
                                 client.OnAuthEvent(*authenticator);
                         });
        // Unless a handler is set and agrees, the errors are not ignored and Qt ends the request
        // with a failed handshake.
        QObject::connect(&m_manager, &QNetworkAccessManager::sslErrors,
                         [&client](QNetworkReply *reply, const QList<QSslError> &errors) {
                             if (client.OnValidateServerCertificate && client.OnValidateServerCertificate(errors))
                                 reply->ignoreSslErrors(errors);
                         });
    }

    QNetworkReply &head(const QString &url) { return await(*m_manager.head(request(url))); }

    QNetworkReply &get(const QString &url, qint64 start, const Receiver &receiver)
    {
        QNetworkRequest ranged = request(url);
        // A start of 400 asks for "bytes=400-", the rest of the file from that byte on. At 0 no
        // range is sent.
        if (start > 0)
            ranged.setRawHeader("Range", "bytes=" + QByteArray::number(start) + '-');
        return await(*m_manager.get(ranged), receiver);
    }

    /// Sends `source` from its position to its end.
    QNetworkReply &post(const QString &url, TProgressFileStream &source)
    {
        QNetworkRequest upload = request(url);
        // The body is only the rest of the file: at position 300 of 1000 bytes, the length is 700.
        upload.setHeader(QNetworkRequest::ContentLengthHeader, source.size() - source.pos());
        if (m_client.ContentType.isEmpty())
            upload.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        // This receiver reads nothing. It ends the request once the source's OnProgress handler
        // has asked for a cancel; the answer is left for the caller to read.
        return await(*m_manager.post(upload, &source), [&](QNetworkReply &) { return !source.cancelled(); });
    }

private:
    QNetworkRequest request(const QString &url) const
    {
        QNetworkRequest request{QUrl(url)};
        // Lengths and ranges count the file's own bytes, so Qt must not ask for a compressed body by itself.
        request.setRawHeader("Accept-Encoding", "identity");
        // Custom names are stored in lower case, so "accept" and "Accept" are two entries of this
        // map. Capitals sort first, and setRawHeader() ignores case and replaces, so a non-empty
        // custom header wins over the property of the same name. Likewise a non-empty
        // AcceptEncoding replaces the "identity" set above.
        QMap<QString, QString> headers = m_client.m_headers;
        headers.insert({{"Accept", m_client.Accept},
                        {"Accept-Charset", m_client.AcceptCharSet},
                        {"Accept-Encoding", m_client.AcceptEncoding},
                        {"Accept-Language", m_client.AcceptLanguage},
                        {"Content-Type", m_client.ContentType},
                        {"User-Agent", m_client.UserAgent}});
        for (const auto [name, value] : headers.asKeyValueRange()) {
            if (!value.isEmpty())
                request.setRawHeader(name.toUtf8(), value.toUtf8());
        }
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, m_client.HandleRedirects
                                                                           ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                           : QNetworkRequest::ManualRedirectPolicy);
        request.setMaximumRedirectsAllowed(m_client.MaxRedirects);
        if (m_client.OnNeedClientCertificate && request.url().scheme() == "https") {
            QSslConfiguration configuration = request.sslConfiguration();
            m_client.OnNeedClientCertificate(configuration);
            request.setSslConfiguration(configuration);
        }
        return request;
    }

    /// The receiver runs here and not in a slot, so that it may throw.
    QNetworkReply &await(QNetworkReply &reply, const Receiver &receiver = {})
    {
        // A time-out of zero or less means no limit, as a QDeadlineTimer of -1 never expires.
        const auto limit = [](int timeout) { return QDeadlineTimer(timeout > 0 ? timeout : -1); };
        QDeadlineTimer deadline = limit(m_client.ConnectionTimeout);
        QEventLoop loop;
        // The connection limit holds until the first sign of life; from then on each signal starts
        // the response limit afresh. With 60 seconds allowed, a transfer may last for hours as
        // long as no silence reaches a minute.
        const auto heard = [&] {
            deadline = limit(m_client.ResponseTimeout);
            loop.quit();
        };
        QObject::connect(&reply, &QNetworkReply::requestSent, &loop, heard);
        QObject::connect(&reply, &QNetworkReply::uploadProgress, &loop, heard);
        QObject::connect(&reply, &QNetworkReply::readyRead, &loop, heard);
        QObject::connect(&reply, &QNetworkReply::finished, &loop, heard);
        // Ends the wait without renewing the deadline, unlike heard(), so that during a silence
        // the deadline still runs out and the receiver can still notice a cancel.
        QTimer wakeUp;
        wakeUp.callOnTimeout(&loop, &QEventLoop::quit);
        wakeUp.start(WakeUpMs);

        // The receiver is asked before the test for the end, so it also gets the bytes that came
        // with the finish. A reply that is already finished skips the event loop, where no further
        // signal might come, but still gets its one look.
        do {
            if (!reply.isFinished() && loop.exec(QEventLoop::ExcludeUserInputEvents) != 0)
                throw Abort(); // The program is ending.
            if (deadline.hasExpired())
                throw HttpError(QString("等待 %1 应答超时").arg(reply.url().host()));
            // Aborting leaves a running reply with OperationCanceledError, which the test below
            // would take for a broken connection. A stop therefore returns early, and the callers
            // consult their own cancel flags.
            if (receiver && !receiver(reply)) {
                reply.abort();
                return reply;
            }
        } while (!reply.isFinished());

        // Qt also counts error statuses as errors, but those are answers.
        const bool broken =
            reply.error() != QNetworkReply::NoError && reply.error() <= QNetworkReply::UnknownProxyError;
        // A reply without an HTTP status reads as 0. This catches failures whose codes lie above
        // the proxy errors, such as an unknown protocol.
        if (broken || statusOf(reply) == 0)
            throw HttpError(reply.errorString());
        return reply;
    }

    TFileTransferClient &m_client;
    // Owns the replies, so a reference returned by head(), get() or post() is valid only as long
    // as this Browser.
    QNetworkAccessManager m_manager;
};

TFileTransferClient::TFileTransferClient(QObject *owner) : TBaseComponent(owner)
{
    SetCustomHeaderValue("Cache-Control", "no-cache");
}

void TFileTransferClient::SetCustomHeaderValue(const QString &name, const QString &value)
{
    m_headers[name.toLower()] = value;
}

QString TFileTransferClient::GetCustomHeaderValue(const QString &name) const
{
    return m_headers.value(name.toLower());
}

void TFileTransferClient::GetStream(const QString &url, QIODevice &stream)
{
    // Each piece is passed on as it arrives instead of gathering the whole body first.
    // CancelDownload has no effect here, since the receiver always lets the transfer go on.
    Browser(*this).get(url, 0, [&](QNetworkReply &reply) {
        writeAll(stream, reply.readAll());
        return true;
    });
}

QString TFileTransferClient::GetString(const QString &url)
{
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    GetStream(url, body);
    return QString::fromUtf8(body.data());
}

// Only DownloadException and UploadException become events. An HttpError from await(), such as a
// time-out, passes through to the caller even when OnRequestError is set.
bool TFileTransferClient::reported(const std::function<bool()> &transfer)
{
    const auto failed = [this](const Error &error) {
        if (!OnRequestError)
            throw HttpError(error.message());
        runOnUiThread(OnRequestError, error.message());
        return false;
    };
    try {
        const bool result = transfer();
        runOnUiThread(OnRequestCompleted, result);
        return result;
    } catch (const DownloadException &error) {
        return failed(error);
    } catch (const UploadException &error) {
        return failed(error);
    }
}

bool TFileTransferClient::DownloadFile(const QString &url, QString &destFileName)
{
    // A cancel left over from before this call is forgotten; only one set from here on counts.
    CancelDownload = false;
    return reported([&] { return download(url, destFileName); });
}

bool TFileTransferClient::download(const QString &url, QString &destFileName)
{
    Browser browser(*this);
    const QNetworkReply &head = browser.head(url);
    requireSuccess(head);

    // Comes after the check of the headers, so a refused request leaves the caller's name
    // unchanged. The partial file is named after the result, so a later call resumes only if it
    // arrives at the same target.
    if (!AllowOverwrite)
        destFileName = UniqueFileName(destFileName);
    const QString target = nativePath(destFileName);
    QDir().mkpath(QFileInfo(target).absolutePath());

    QFile partial(target + ".parts");
    // In Append mode each write lands at the current end, so after a resize(0) the next block
    // begins the file anew without a seek.
    openOrThrow(partial, QIODevice::Append | QIODevice::Unbuffered);
    // With 400 of 1000 bytes on disk, the download goes on from 400. It starts over when the
    // server takes no byte ranges, when the partial file is not shorter than the whole, or when no
    // length was announced, because any size is above -1.
    if (head.rawHeader("Accept-Ranges").toLower() != "bytes" || partial.size() >= announcedLength(head))
        partial.resize(0);

    const qint64 length = fetchInto(browser, url, partial, announcedLength(head));
    // If neither answer announced a length, it is still -1 here and matches no size, so the
    // download fails. A cancelled one keeps its partial file for a later resume, while a cancel
    // that comes after the last byte no longer matters.
    if (partial.size() == 0 || partial.size() != length) {
        if (CancelDownload)
            return false;
        throw DownloadException("Error downloading file");
    }

    // The old file goes only now that the new one is whole.
    if (AllowOverwrite)
        QFile::remove(target);
    // QFile::rename() closes the file first and refuses to replace an existing one, which is why
    // the target has to be gone by now.
    if (!partial.rename(target))
        throw DownloadException(
            QString("Rename file from %1 to %2: %3").arg(partial.fileName(), target, partial.errorString()));
    return true;
}

/// Appends what `partial` lacks, and returns the length that the whole file should have.
qint64 TFileTransferClient::fetchInto(Browser &browser, const QString &url, QFile &partial, qint64 length)
{
    qint64 start = partial.size();
    qint64 received = 0;
    ProgressMeter meter;
    bool cancel = false;

    const QNetworkReply &answer = browser.get(url, start, [&](QNetworkReply &reply) {
        // The body of an error answer is not written, so an error page never ends up in the
        // partial file.
        if (succeeded(reply) && reply.bytesAvailable() > 0) {
            if (start > 0 && statusOf(reply) != StatusPartialContent) {
                start = 0; // The server ignored the range and sends it all.
                partial.resize(0);
            }
            // Only a download from 0 gets here without a length, since resuming requires one from
            // the headers. So this is the length of the whole file, not that of a remaining range.
            if (length < 0)
                length = announcedLength(reply);
            const QByteArray block = reply.readAll();
            writeAll(partial, block);
            received += block.size();
            // The meter sees only this answer. Resuming at 400 of 1000 bytes, the counts run up to
            // 600 of 600, with 400 and 1000 passed as the positions.
            if (const auto progress = meter.update(received, announcedLength(reply)); progress && OnDownloadProgress) {
                cancel = CancelDownload;
                OnDownloadProgress({*progress, start, length}, cancel);
            }
        }
        return !cancel && !CancelDownload;
    });
    // A cancelled request may have been stopped before any status came, so its answer is not
    // judged.
    if (!CancelDownload)
        requireSuccess(answer);
    return length;
}

bool TFileTransferClient::UploadFile(const QString &sourceFileName, const QString &destFileName, const QString &md5)
{
    return reported([&] {
        upload(sourceFileName, destFileName.isEmpty() ? ExtractFileName(sourceFileName) : destFileName, md5);
        return true;
    });
}

void TFileTransferClient::upload(const QString &sourceFileName, const QString &name, const QString &md5)
{
    const QString failure = "Error uploading file";
    TProgressFileStream source(nativePath(sourceFileName), QIODevice::ReadOnly);
    source.OnProgress = OnUploadProgress;

    Browser browser(*this);
    qint64 start = 0;
    if (IsResume) {
        // Slashes stay unescaped, so "a b/c.txt" is asked for as "a%20b/c.txt" and keeps its
        // folder. If the status is not 200 or the length is missing, the upload starts at 0.
        if (const QNetworkReply &held = browser.head(BaseURL + '/' + QUrl::toPercentEncoding(name, "/"));
            statusOf(held) == StatusOk)
            start = qMax<qint64>(0, announcedLength(held));
    }
    if (start >= source.size())
        throw UploadException(start == source.size() ? "The file already exists on the server" : failure);

    // Also sets the stream's count of moved bytes, so progress is reported against the whole file.
    source.seek(start);
    QNetworkReply &answer = browser.post(uploadAddress(name, md5, start), source);
    // A cancelled upload, or an answer that is not JSON, gives an empty document. Its status reads
    // as 0, so it passes the first test and fails at isObject() below. A non-zero status is tested
    // first so that the server's own message is the one thrown.
    const QJsonDocument reply = QJsonDocument::fromJson(source.cancelled() ? QByteArray() : answer.readAll());
    if (reply["status"].toInt() != 0)
        throw UploadException(reply["message"].toString());
    if (!reply.isObject() || !succeeded(answer) || (!md5.isEmpty() && reply["md5"].toString() != md5))
        throw UploadException(failure);
}

QString TFileTransferClient::uploadAddress(const QString &name, const QString &md5, qint64 start) const
{
    QString address = BaseURL + "/upload?file=" + URLEncode(name);
    if (!UserName.isEmpty())
        address += "&user=" + URLEncode(UserName) + "&password=" + MD5OfText(Password);
    if (!md5.isEmpty())
        address += "&md5=" + URLEncode(md5);
    // Must equal the position that upload() has moved the source to, because the body begins
    // there.
    if (start > 0)
        address += "&start=" + QString::number(start);
    if (!ConnectionDefName.isEmpty())
        address += "&db_name=" + URLEncode(ConnectionDefName);
    return address;
}

} // namespace quvex

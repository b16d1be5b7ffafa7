#pragma once

#include "middleware/system/base_component.h"
#include "middleware/system/progress_file_stream.h"
#include "platform/core/errors.h"

#include <QMap>
#include <QNetworkCookieJar>
#include <QNetworkProxy>

#include <atomic>

class QAuthenticator;
class QSslConfiguration;
class QSslError;

namespace quvex {

/// A request got no answer, or a transfer failed and no OnRequestError was there to be told.
class HttpError : public Error
{
public:
    using Error::Error;
};

class DownloadException : public Error
{
public:
    using Error::Error;
};

class UploadException : public Error
{
public:
    using Error::Error;
};

/// The inherited counts are those of the current answer; the whole file stands at StartPosition + ReadCount of
/// EndPosition.
struct DownloadProgress : TransferProgress
{
    qint64 StartPosition = 0;
    qint64 EndPosition = 0;
};

using TDownloadProgress = std::function<void(const DownloadProgress &progress, bool &cancel)>;

/// Moves whole files over plain HTTP. Each request waits on the calling thread, which may be any one, and so do the
/// progress events; OnRequestCompleted and OnRequestError run on the user-interface thread. One transfer at a time.
class TFileTransferClient : public TBaseComponent
{
public:
    explicit TFileTransferClient(QObject *owner = nullptr);

    // For uploads; downloads take a full address.
    QString BaseURL = "http://127.0.0.1:9981";
    QString UserName;
    QString Password; ///< Sent only as its MD5.
    QString ConnectionDefName;
    /// An upload goes on from what the server already holds.
    bool IsResume = false;

    /// A download replaces an existing file instead of choosing a free name.
    bool AllowOverwrite = false;
    /// Stops the running download; may be set from any thread.
    std::atomic<bool> CancelDownload = false;

    int ConnectionTimeout = 60'000; ///< ms
    int ResponseTimeout = 60'000;   ///< The longest silence, in ms.
    bool AllowCookies = true;
    QNetworkCookieJar CookieManager;
    bool HandleRedirects = true;
    int MaxRedirects = 5;
    QString Accept;
    QString AcceptCharSet;
    QString AcceptEncoding;
    QString AcceptLanguage;
    QString ContentType;
    QString UserAgent = QString("Brymo URI Client/") + MiddlewareVersion;
    QNetworkProxy ProxySettings = QNetworkProxy::NoProxy;

    std::function<void(QSslConfiguration &configuration)> OnNeedClientCertificate;
    /// Returns true to accept a certificate despite these faults.
    std::function<bool(const QList<QSslError> &errors)> OnValidateServerCertificate;
    std::function<void(QAuthenticator &authenticator)> OnAuthEvent;
    TDownloadProgress OnDownloadProgress;
    TFileStreamProgress OnUploadProgress;
    std::function<void(bool result)> OnRequestCompleted;
    std::function<void(const QString &error)> OnRequestError;

    void SetCustomHeaderValue(const QString &name, const QString &value);
    QString GetCustomHeaderValue(const QString &name) const;

    /// Downloads through a partial file ("….parts") from which a later call resumes. `destFileName` is changed when
    /// that name is taken. False when cancelled, or failed and reported through OnRequestError.
    bool DownloadFile(const QString &url, QString &destFileName);
    /// Writes the body of the answer, whatever its status.
    void GetStream(const QString &url, QIODevice &stream);
    QString GetString(const QString &url);
    /// With an `md5`, the server must confirm it.
    bool UploadFile(const QString &sourceFileName, const QString &destFileName = {}, const QString &md5 = {});

private:
    class Browser;

    bool reported(const std::function<bool()> &transfer);
    bool download(const QString &url, QString &destFileName);
    qint64 fetchInto(Browser &browser, const QString &url, QFile &partial, qint64 length);
    void upload(const QString &sourceFileName, const QString &name, const QString &md5);
    QString uploadAddress(const QString &name, const QString &md5, qint64 start) const;

    QMap<QString, QString> m_headers; ///< By lower-case name.
};

} // namespace quvex

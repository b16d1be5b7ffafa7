#pragma once

#include <QObject>
#include <QString>

namespace quvex {

/// The version of the middleware, as it names itself to the server.
inline constexpr char MiddlewareVersion[] = "22.1.13";
/// The revision of the stream formats that dataset calls announce as "RTLVersion".
inline constexpr double RTLVersion = 34;

/// Base of the middleware's components. A component's name is its objectName.
class TBaseComponent : public QObject
{
public:
    using QObject::QObject;

    /// The text of the last error that an operation kept instead of throwing.
    QString LastError() const { return m_lastError; }
    /// The toolkit edition that the middleware was built with.
    static QString IDEName() { return "Qt " QT_VERSION_STR; }
    static QString SDKVersion() { return MiddlewareVersion; }

protected:
    void setLastError(const QString &text) { m_lastError = text; }

private:
    QString m_lastError;
};

/// Throws a DatabaseError on behalf of a component: "name: text", or the text alone when it has no name.
[[noreturn]] void throwDatabaseError(const QObject &component, const QString &text);

} // namespace quvex

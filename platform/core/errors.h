#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quvex {

/// A failure whose text is fit to be shown to the user.
class Error : public std::exception
{
public:
    explicit Error(const QString &message) : m_utf8(message.toUtf8()) {}

    QString message() const { return QString::fromUtf8(m_utf8); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QByteArray m_utf8;
};

/// A statement, a procedure or a dataset failed.
class DatabaseError : public Error
{
public:
    using Error::Error;
};

/// Ends the current command without a message: it has shown its own, or the user cancelled.
/// Deliberately not an Error, so that code which reports failures lets it pass.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace quvex

/*
 * Shows Qt's values readably in failure messages. GoogleTest finds a PrintTo by the namespace of
 * the value's type, so these overloads stay in the global one, beside Qt's classes.
 */
#pragma once

// GoogleTest, and how its failure messages show Qt's values.

#include <QDateTime>
#include <QDebug>
#include <QStringList>
#include <QVariant>

#include <gmock/gmock.h>

#include <ostream>

inline std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << QDebug::toString(bytes);
}

inline void PrintTo(const QDateTime &time, std::ostream *out)
{
    *out << time.toString(Qt::ISODateWithMs);
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << QDebug::toString(value);
}

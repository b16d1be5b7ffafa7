#pragma once

#include "platform/data/byte_reader.h"
#include "platform/data/field.h"

#include <QVariant>

/// The tagged encoding that the parameter stream and the option streams share.
namespace quvex {

enum TValueType : quint8 {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble,
};

class ValueWriter
{
public:
    /// Starts with the signature.
    ValueWriter();

    void writeType(TValueType type) { m_bytes += char(type); }
    void writeRaw(QByteArrayView bytes) { m_bytes += bytes; }
    /// A length byte and UTF-8, with no type in front.
    void writeName(QByteArrayView name);
    void writeInteger(qint64 value);
    void writeText(const QString &text);
    /// A number of the kind Currency travels as ten-thousandths, and one of the kind Decimal as its text, which keeps
    /// every digit; any other value by its own type.
    void writeValue(const QVariant &value, FieldType kind = FieldType::Unknown);

    const QByteArray &bytes() const { return m_bytes; }

private:
    template <class Number>
    void write(Number number);
    void writeExtended(double value);
    void writeCurrency(double amount);

    QByteArray m_bytes;
};

class ValueReader : public ByteReader
{
public:
    /// Reads and checks the signature.
    explicit ValueReader(QByteArrayView stream);

    void expect(TValueType type);
    QByteArray readName();
    int readInteger();
    /// What they read is counted against the thread's MemoryBudget.
    QString readText();
    QVariant readValue();

private:
    QVariant readUncounted();
    double readExtended();
};

} // namespace quvex

#pragma once

#include "platform/core/errors.h"

#include <QByteArrayView>
#include <QtEndian>

namespace quvex {

/// Reads a received stream from front to back, and raises Error rather than read past its end.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView bytes) : m_rest(bytes) {}

    [[noreturn]] static void fail() { throw Error("Stream read error"); }

    qsizetype remaining() const { return m_rest.size(); }
    QByteArrayView rest() const { return m_rest; }
    quint8 peek() const { return ByteReader(m_rest).read<quint8>(); }

    QByteArrayView take(qint64 count)
    {
        if (count < 0 || count > m_rest.size())
            fail();
        const QByteArrayView taken = m_rest.first(count);
        m_rest = m_rest.sliced(count);
        return taken;
    }

    /// A little-endian number.
    template <class Number>
    Number read()
    {
        return qFromLittleEndian<Number>(take(sizeof(Number)).data());
    }

private:
    QByteArrayView m_rest;
};

} // namespace quvex

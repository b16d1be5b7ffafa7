#pragma once

#include <QByteArray>
#include <QtEndian>

namespace quvex::workbook {

/// The stream of that name in a compound file, the container of the old binary formats. Empty, or cut short, when the
/// file lacks it or is damaged.
QByteArray compoundStream(const QByteArray &file, QStringView name);

/// The little-endian number at `offset`; 0 beyond the end.
template <class Number>
Number numberAt(QByteArrayView bytes, qsizetype offset)
{
    const bool isInside = offset >= 0 && offset + qsizetype(sizeof(Number)) <= bytes.size();
    return isInside ? qFromLittleEndian<Number>(bytes.data() + offset) : Number();
}

} // namespace quvex::workbook

#pragma once

#include "platform/data/memory_table.h"

#include <QByteArray>

namespace quvex {

/// Writes a result set as the server reads it: row by row, each row's cells from left to right. A cell need not
/// have its field's type; the reader converts it (an integer into a flag, ISO text into a date-time, ...).
class DatasetWriter
{
public:
    explicit DatasetWriter(int fieldCount);

    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addUtf8(QByteArrayView text);
    void addText(QStringView text);
    /// See toWallClock().
    void addWallClock(qint64 milliseconds);
    void addBlob(QByteArrayView bytes);
    void add(const QVariant &value);

    int rowCount() const { return m_rowCount; }
    /// Ends the stream. A field of type Unknown gets the type that holds all its cells.
    QByteArray finish(Fields fields);

private:
    char *beginCell(int tag, qsizetype payload);
    void endCell(const char *end);
    void addSized(int tag, QByteArrayView bytes);

    QByteArray m_buffer;
    qsizetype m_used = 0;
    std::vector<quint8> m_tagsSeen;
    size_t m_field = 0;
    int m_rowCount = 0;
};

/// The fields and visible rows of `table`.
QByteArray writeDataset(const MemoryTable &table);
/// Opens `table` over the stream's rows. A damaged stream raises Error and leaves the table as it was.
void readDataset(MemoryTable &table, QByteArrayView stream);

/// A change log on its way to the server. Calculated fields are left out.
struct Delta
{
    Fields fields;
    std::vector<RowChange> changes;
};
Delta deltaOf(const MemoryTable &table);
QByteArray writeDelta(const Delta &delta);
Delta readDelta(QByteArrayView stream);

} // namespace quvex

#pragma once

#include "platform/data/memory_table.h"

#include <QByteArray>

namespace quvex {

class ByteReader;

/// Writes a result set as the server reads it: row by row, each row's cells from left to right. A cell need not
/// have its field's type; the reader converts it (an integer into a flag, ISO text into a date-time, ...).
class DatasetWriter
{
public:
    explicit DatasetWriter(const Fields &fields);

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
    /// What is written and not yet taken.
    qsizetype size() const { return m_used; }
    /// The stream so far, which ends after a row, to be sent while the rest is written. Every field must have a type.
    QByteArray take();
    /// Ends the stream: what take() has not given. A field of type Unknown gets the type that holds all its cells.
    QByteArray finish();

private:
    char *beginCell(int tag, qsizetype payload);
    void endCell(const char *end);
    void addSized(int tag, QByteArrayView bytes);

    QByteArray m_buffer;
    qsizetype m_used = 0;
    /// Where the header names each field's type, and the types that its cells have.
    std::vector<qsizetype> m_typePlaces;
    std::vector<quint8> m_tagsSeen;
    size_t m_field = 0;
    int m_rowCount = 0;
    bool m_taken = false;
};

/// Reads a stream in the pieces that DatasetWriter::take() and finish() give, each ending after a row, while the
/// rest is on its way. A damaged piece raises Error.
class DatasetReader
{
public:
    void read(QByteArrayView piece);
    /// Opens `table` over the rows read, once the stream has ended; else raises Error and leaves the table as it was.
    void finish(MemoryTable &table);

private:
    void readHeader(ByteReader &reader);

    bool m_started = false;
    bool m_ended = false;
    qint64 m_rowCount = 0;
    Fields m_fields;
    std::vector<DataColumn> m_columns;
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

#pragma once

#include "platform/data/memory_table.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace quvex {

class ByteReader;

namespace dataset_format {

/// What a cell is: the byte before its payload.
enum Tag : quint8 { NullTag, IntegerTag, RealTag, TextTag, WallClockTag, BlobTag, EndTag = 0x7f };
constexpr qsizetype LongestVarint = 10;

/// Writes a zigzag varint; returns where it ends.
inline char *putVarint(char *out, qint64 value)
{
    quint64 bits = (quint64(value) << 1) ^ quint64(value >> 63);
    for (; bits >= 0x80; bits >>= 7)
        *out++ = char(bits | 0x80);
    *out++ = char(bits);
    return out;
}

} // namespace dataset_format

/// Writes a result set as the server reads it: row by row, each row's cells from left to right. A cell need not
/// have its field's type; the reader converts it (an integer into a flag, ISO text into a date-time, ...).
class DatasetWriter
{
public:
    /// No cell takes more in a stream, the bytes of its text or blob aside.
    static constexpr qsizetype CellRoom = 1 + dataset_format::LongestVarint;

    /// A row's cells, from left to right, in room made for them at once: for wide rows much faster than add...().
    class RowCells
    {
    public:
        void addNull() { begin(dataset_format::NullTag); }
        void addInteger(qint64 value) { m_out = dataset_format::putVarint(begin(dataset_format::IntegerTag), value); }
        void addWallClock(qint64 milliseconds)
        {
            m_out = dataset_format::putVarint(begin(dataset_format::WallClockTag), milliseconds);
        }
        void addReal(double value)
        {
            qToLittleEndian(value, begin(dataset_format::RealTag));
            m_out += sizeof value;
        }
        void addUtf8(QByteArrayView text) { addSized(dataset_format::TextTag, text); }
        void addBlob(QByteArrayView bytes) { addSized(dataset_format::BlobTag, bytes); }

    private:
        friend class DatasetWriter;
        RowCells(char *out, quint8 *tagsSeen) : m_out(out), m_tagsSeen(tagsSeen) {}

        char *begin(dataset_format::Tag tag)
        {
            *m_tagsSeen++ |= quint8(1 << tag);
            *m_out = char(tag);
            return ++m_out;
        }
        void addSized(dataset_format::Tag tag, QByteArrayView bytes)
        {
            m_out = dataset_format::putVarint(begin(tag), bytes.size());
            copy(m_out, bytes.data(), size_t(bytes.size()));
            m_out += bytes.size();
        }

        /// Most texts of a row are short, and a call of memcpy() would take longer than copying them here.
        static void copy(char *out, const char *bytes, size_t size)
        {
            if (size > 16) {
                std::memcpy(out, bytes, size);
            } else if (size >= 8) { // two pieces that may overlap
                std::memcpy(out, bytes, 8);
                std::memcpy(out + size - 8, bytes + size - 8, 8);
            } else if (size >= 4) {
                std::memcpy(out, bytes, 4);
                std::memcpy(out + size - 4, bytes + size - 4, 4);
            } else if (size > 0) {
                out[0] = bytes[0];
                out[size / 2] = bytes[size / 2];
                out[size - 1] = bytes[size - 1];
            }
        }

        char *m_out;
        quint8 *m_tagsSeen;
    };

    explicit DatasetWriter(const Fields &fields);

    /// Room for a row: CellRoom for each of its cells and the bytes of its texts and blobs. Each field gets one cell.
    RowCells beginRow(qsizetype room);
    /// By value, so that a row's cells are written from registers.
    void endRow(RowCells cells);

    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addUtf8(QByteArrayView text);
    void addText(QStringView text);
    /// See toWallClock().
    void addWallClock(qint64 milliseconds);
    void addBlob(QByteArrayView bytes);
    void add(const QVariant &value);
    /// The cell as add() writes its value(), without making one.
    void addCell(const DataColumn &column, RowId id);

    int rowCount() const { return m_rowCount; }
    /// What is written and not yet taken.
    qsizetype size() const { return m_used; }
    /// The stream so far, which ends after a row, to be sent while the rest is written. Every field must have a type.
    QByteArray take();
    /// Ends the stream: what take() has not given. A field of type Unknown gets the type that holds all its cells.
    QByteArray finish();

private:
    void makeRoom(qsizetype bytes);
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

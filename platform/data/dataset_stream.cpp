// A dataset stream is: "QDS2", the count of fields and each field's description, the cells row by row, an end tag and
// the count of rows. The fields come first so that a reader can take the rows while the rest is on its way. A cell is
// a tag and its payload; integers and lengths are zigzag varints. A field's type takes one byte, so that a writer
// that learns it from the cells can mend the description at the end.

#include "platform/data/dataset_stream.h"

#include "platform/core/memory_budget.h"
#include "platform/data/byte_reader.h"
#include "platform/data/value.h"

#include <cstring>

namespace quvex {
namespace {

using namespace dataset_format;

constexpr QByteArrayView Signature = "QDS2";

// putVarint() does not check its bounds, so the number is built in an array of the greatest length
// and just the bytes used are appended. 300 becomes 600 in zigzag form and goes out as 0xD8 0x04.
void appendVarint(QByteArray &stream, qint64 value)
{
    char bytes[LongestVarint];
    stream.append(bytes, putVarint(bytes, value) - bytes);
}

void appendText(QByteArray &stream, const QString &text)
{
    // The length counts UTF-8 bytes, not characters, so that readSized() knows exactly how much to
    // take.
    const QByteArray utf8 = text.toUtf8();
    appendVarint(stream, utf8.size());
    stream += utf8;
}

// Undoes putVarint(): the lowest bit holds the sign, so 0, 1, 2, 3 stand for 0, -1, 1, -2.
qint64 readVarint(ByteReader &reader)
{
    // Most varints are a byte: a short text's length, a small number.
    if (const QByteArrayView rest = reader.rest(); !rest.isEmpty() && quint8(rest.front()) < 0x80) {
        // `rest` is a view and still begins at the same byte after the reader has moved on.
        reader.take(1);
        const auto bits = quint64(quint8(rest.front()));
        return qint64(bits >> 1) ^ -qint64(bits & 1);
    }
    quint64 bits = 0;
    // Seven bits a byte, lowest first; shifts of 0 to 63 allow ten bytes, which is LongestVarint.
    for (int shift = 0; shift < 64; shift += 7) {
        const auto byte = reader.read<quint8>();
        bits |= quint64(byte & 0x7f) << shift;
        if (byte < 0x80)
            return qint64(bits >> 1) ^ -qint64(bits & 1);
    }
    // Reached when the tenth byte still announces another one, which no 64-bit number needs.
    ByteReader::fail();
}

// Gives a view, not a copy: whoever keeps the bytes must make their own of them, as readField()
// does with fromUtf8() and readCell() with toByteArray().
QByteArrayView readSized(ByteReader &reader)
{
    return reader.take(readVarint(reader));
}

// Bit n of `tagsSeen` stands for tag n. Integers and reals together give 2 + 4 = 6, which fails
// the first two tests and makes the column Float.
FieldType typeHolding(quint8 tagsSeen)
{
    // NullTag is masked out, since a NULL fits every type. A column with nothing but NULLs, or
    // without rows, therefore passes the first test and becomes Text.
    const auto only = [tagsSeen](int tags) { return (tagsSeen & ~(1 << NullTag) & ~tags) == 0; };
    if (only(1 << TextTag))
        return FieldType::Text;
    if (only(1 << IntegerTag))
        return FieldType::LargeInt;
    if (only(1 << IntegerTag | 1 << RealTag))
        return FieldType::Float;
    if (only(1 << WallClockTag))
        return FieldType::DateTime;
    // Cells of several kinds end here: a single blob among them makes the column Blob, anything
    // else is kept as Text.
    return tagsSeen & 1 << BlobTag ? FieldType::Blob : FieldType::Text;
}

/// What a cell takes in its column besides its bytes, which grow as UTF-16 in a buffer with room for twice as many: the
/// reader counts it against the thread's MemoryBudget.
constexpr qsizetype CellCost = 2 * (sizeof(qint64) + 1);
constexpr qsizetype CostPerByte = 4;

// Reads in the order in which the DatasetWriter constructor writes. The label, the tag and
// `calculated` do not travel and keep their defaults.
Field readField(ByteReader &reader)
{
    const qsizetype before = reader.remaining();
    Field field{QString::fromUtf8(readSized(reader))};
    field.sourceName = QString::fromUtf8(readSized(reader));
    field.type = FieldType(readVarint(reader));
    field.size = int(readVarint(reader));
    field.readOnly = readVarint(reader) != 0;
    // The type is cast from whatever number the stream holds, so it is checked before a column is
    // made of it. Unknown and DataSet are refused too.
    const bool isKnown = isNumeric(field.type) || isTemporal(field.type) || field.type == FieldType::Boolean
                         || field.type == FieldType::Text || field.type == FieldType::Blob;
    if (!isKnown)
        ByteReader::fail();
    // Each field is charged as it is read, by the bytes it really took, because the count in the
    // header is only a claim.
    MemoryBudget::spend(2 * qsizetype(sizeof(Field)) + CostPerByte * (before - reader.remaining()));
    return field;
}

// Every tag it accepts appends exactly one value, which keeps the columns of a row equally long.
// The tag may differ from the column's type. An EndTag in the middle of a row lands in the default
// branch and fails.
void readCell(ByteReader &reader, DataColumn &column)
{
    switch (reader.read<quint8>()) {
    case NullTag:
        return column.appendNull();
    case IntegerTag:
        return column.appendInteger(readVarint(reader));
    case RealTag:
        return column.appendReal(reader.read<double>());
    case TextTag:
        return column.appendUtf8(readSized(reader));
    case WallClockTag:
        return column.appendWallClock(readVarint(reader));
    case BlobTag:
        return column.append(readSized(reader).toByteArray());
    default:
        ByteReader::fail();
    }
}

} // namespace

// Writes the header at once and starts each field with no tags seen.
DatasetWriter::DatasetWriter(const Fields &fields) : m_tagsSeen(size_t(fields.size()))
{
    m_buffer.reserve(1024);
    m_buffer += Signature;
    appendVarint(m_buffer, fields.size());
    for (const Field &field : fields) {
        appendText(m_buffer, field.name);
        appendText(m_buffer, field.sourceName);
        // The highest type code is 29, in zigzag form 58, which is below 0x80. The type thus takes
        // one byte, and finish() can overwrite it without moving what follows.
        m_typePlaces.push_back(m_buffer.size());
        appendVarint(m_buffer, int(field.type));
        appendVarint(m_buffer, field.size);
        appendVarint(m_buffer, field.readOnly);
    }
    // From here on m_used marks the end of what is written, while the size of m_buffer is the room
    // there is. Cells are written by pointer into that room, so the buffer is resized, not merely
    // reserved.
    m_used = m_buffer.size();
    m_buffer.resize(qMax<qsizetype>(m_used, 1024));
}

// Doubling keeps the copying of a long stream rare: with 1020 of 1024 bytes used, a request for 11
// gives 2059. Growing may move the buffer, so pointers into it must be fetched afterwards.
void DatasetWriter::makeRoom(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size())
        m_buffer.resize(2 * m_buffer.size() + bytes);
}

// RowCells writes through bare pointers without checking, so `room` must cover the whole row.
// Until endRow() nothing may be added in another way, as m_used still points to the row's start
// and the buffer must not move.
DatasetWriter::RowCells DatasetWriter::beginRow(qsizetype room)
{
    Q_ASSERT(m_field == 0);
    makeRoom(room);
    return {m_buffer.data() + m_used, m_tagsSeen.data()};
}

void DatasetWriter::endRow(RowCells cells)
{
    // Each cell moves this pointer on by one, so it stands just past the last field only if every
    // field got exactly one cell.
    Q_ASSERT(cells.m_tagsSeen == m_tagsSeen.data() + m_tagsSeen.size());
    Q_ASSERT(cells.m_out <= m_buffer.constData() + m_buffer.size());
    m_used = cells.m_out - m_buffer.constData();
    if (!m_tagsSeen.empty()) // a stream of no fields has no rows
        ++m_rowCount;
}

// `payload` may be an upper bound, because endCell() sets m_used from where the payload really
// ended.
char *DatasetWriter::beginCell(int tag, qsizetype payload)
{
    makeRoom(1 + payload);
    // Kept for typeHolding(), which finish() asks about fields of type Unknown.
    m_tagsSeen[m_field] |= quint8(1 << tag);
    char *out = m_buffer.data() + m_used;
    *out = char(tag);
    return out + 1;
}

// Moves on to the next field and, after the last, back to 0. m_field == 0 therefore means "between
// rows", which beginRow(), take() and finish() assert.
void DatasetWriter::endCell(const char *end)
{
    m_used = end - m_buffer.constData();
    if (++m_field == m_tagsSeen.size()) {
        m_field = 0;
        ++m_rowCount;
    }
}

void DatasetWriter::addNull()
{
    endCell(beginCell(NullTag, 0));
}

void DatasetWriter::addInteger(qint64 value)
{
    endCell(putVarint(beginCell(IntegerTag, LongestVarint), value));
}

void DatasetWriter::addWallClock(qint64 milliseconds)
{
    endCell(putVarint(beginCell(WallClockTag, LongestVarint), milliseconds));
}

void DatasetWriter::addReal(double value)
{
    char *out = beginCell(RealTag, sizeof value);
    qToLittleEndian(value, out);
    endCell(out + sizeof value);
}

// Room is made for the length and the bytes together, before the pointer is taken.
void DatasetWriter::addSized(int tag, QByteArrayView bytes)
{
    char *out = putVarint(beginCell(tag, LongestVarint + bytes.size()), bytes.size());
    endCell(std::copy(bytes.begin(), bytes.end(), out));
}

void DatasetWriter::addUtf8(QByteArrayView text)
{
    addSized(TextTag, text);
}

void DatasetWriter::addText(QStringView text)
{
    addUtf8(text.toUtf8());
}

void DatasetWriter::addBlob(QByteArrayView bytes)
{
    addSized(BlobTag, bytes);
}

// The value's own type picks the tag, whatever the field's type. What the earlier branches leave
// goes as an integer.
void DatasetWriter::add(const QVariant &value)
{
    const FieldType type = fieldTypeOf(value);
    if (type == FieldType::Unknown)
        addNull();
    else if (type == FieldType::Text)
        addText(value.toString());
    else if (type == FieldType::Blob)
        addBlob(value.toByteArray());
    else if (type == FieldType::Float)
        addReal(value.toDouble());
    else if (isTemporal(type))
        addWallClock(toWallClock(asDateTime(value)));
    else
        addInteger(value.toLongLong());
}

// Here the column's type picks the tag, and a cell is read in its stored form where possible; only
// a blob goes through a QVariant. Currency and Decimal go as reals, since they read as double.
void DatasetWriter::addCell(const DataColumn &column, RowId id)
{
    const FieldType type = column.type();
    if (column.isNull(id))
        addNull();
    else if (type == FieldType::Text)
        addText(column.textView(id));
    else if (type == FieldType::Blob)
        addBlob(column.value(id).toByteArray());
    else if (type == FieldType::Float || type == FieldType::Currency || type == FieldType::Decimal)
        addReal(column.number(id));
    else if (isTemporal(type))
        addWallClock(column.integer(id));
    else if (type == FieldType::Boolean)
        addInteger(column.integer(id) != 0);
    else
        addInteger(column.integer(id));
}

// The first part carries the header away with it. The row count and the tags seen run on across
// the parts, so finish() still counts every row.
QByteArray DatasetWriter::take()
{
    Q_ASSERT(m_field == 0);
    m_taken = true;
    // The part takes the buffer, its bytes not copied, and the next part starts with room for as many.
    QByteArray part = std::move(m_buffer);
    // Cuts off the unused room and at the same time sets the writer back to an empty buffer.
    part.truncate(std::exchange(m_used, 0));
    // A quarter more than the last part, so that parts of similar size need no growing: after
    // 100,000 bytes there is room for 125,000.
    m_buffer.resize(qMax<qsizetype>(1024, part.size() + part.size() / 4));
    return part;
}

QByteArray DatasetWriter::finish()
{
    Q_ASSERT(m_field == 0);
    QByteArray stream = std::move(m_buffer);
    stream.truncate(std::exchange(m_used, 0));
    // The places count from the start of the stream. Once take() has given the header away they
    // would point into cells, so nothing is mended then.
    for (size_t i = 0; i < m_typePlaces.size() && !m_taken; ++i) {
        if (stream[m_typePlaces[i]] == char(FieldType::Unknown))
            putVarint(stream.data() + m_typePlaces[i], int(typeHolding(m_tagsSeen[i])));
    }
    // The end tag stands where the next row's first tag would be; the count after it lets the
    // reader notice that rows are missing.
    stream += char(EndTag);
    appendVarint(stream, m_rowCount);
    return stream;
}

// Calculated fields are written like the others; it is deltaOf() that leaves them out.
QByteArray writeDataset(const MemoryTable &table)
{
    DatasetWriter writer(table.fields());
    for (RowId id : table.rowIds()) {
        for (int field = 0; field < table.fieldCount(); ++field)
            writer.add(table.column(field).value(id));
    }
    return writer.finish();
}

void DatasetReader::readHeader(ByteReader &reader)
{
    if (reader.take(Signature.size()) != Signature)
        throw Error("Invalid stream format");
    for (qint64 left = readVarint(reader); left > 0; --left)
        m_fields << readField(reader);
    // One column for each field in the same order, since cells carry no field number and are
    // matched by position alone.
    for (const Field &field : std::as_const(m_fields))
        m_columns.emplace_back(field.type, field.size);
    m_started = true;
}

// Fields, columns and the row count carry over from piece to piece, but a row does not: each pass
// of the loop reads a whole one.
void DatasetReader::read(QByteArrayView piece)
{
    ByteReader reader(piece);
    if (!m_started)
        readHeader(reader);
    while (reader.remaining() > 0) {
        // A row takes at least a byte, so a stream of no fields has no rows.
        if (m_ended || (m_columns.empty() && reader.peek() != EndTag))
            ByteReader::fail();
        if (reader.peek() == EndTag) {
            reader.read<quint8>();
            m_ended = readVarint(reader) == m_rowCount;
            if (!m_ended)
                ByteReader::fail();
            // Should bytes follow the end, the next pass finds m_ended set and fails.
            continue;
        }
        const qsizetype before = reader.remaining();
        for (DataColumn &column : m_columns)
            readCell(reader, column);
        // With CellCost at 18, a row of two cells that took 4 bytes costs 2 * 18 + 4 * 4 = 52.
        MemoryBudget::spend(qsizetype(m_columns.size()) * CellCost + CostPerByte * (before - reader.remaining()));
        ++m_rowCount;
    }
}

void DatasetReader::finish(MemoryTable &table)
{
    // Checked before the table is touched, so a stream that stopped early leaves it unchanged.
    if (!m_ended)
        ByteReader::fail();
    for (DataColumn &column : m_columns)
        column.squeeze();
    // The columns are moved into the table; resetting the reader afterwards makes it ready for
    // another stream.
    table.load(m_fields, std::move(m_columns));
    *this = {};
}

void readDataset(MemoryTable &table, QByteArrayView stream)
{
    DatasetReader reader;
    reader.read(stream);
    reader.finish(table);
}

Delta deltaOf(const MemoryTable &table)
{
    Delta delta{table.fields(), table.changes()};
    // Runs backwards so that a removal does not shift the fields still to be looked at. The values
    // lie in field order, so each list loses the same position.
    for (qsizetype i = delta.fields.size() - 1; i >= 0; --i) {
        if (!delta.fields[i].calculated)
            continue;
        delta.fields.removeAt(i);
        for (RowChange &change : delta.changes) {
            for (QVariantList *values : {&change.oldValues, &change.newValues}) {
                if (!values->isEmpty())
                    values->removeAt(i);
            }
        }
    }
    return delta;
}

// A delta travels as a dataset with two rows for each change, the old and the new, and the kind in a last column.

QByteArray writeDelta(const Delta &delta)
{
    // The kind comes last so that the other fields keep their positions.
    DatasetWriter writer(delta.fields + Fields{{"Change", FieldType::Integer}});
    for (const RowChange &change : delta.changes) {
        for (const QVariantList &values : {change.oldValues, change.newValues}) {
            // value(i) gives an invalid QVariant beyond the end of a list, so an empty list
            // becomes a row of NULLs. An insert of 7 and "x" goes as (NULL, NULL, kind) and (7,
            // "x", kind).
            for (qsizetype i = 0; i < delta.fields.size(); ++i)
                writer.add(values.value(i));
            writer.addInteger(change.kind);
        }
    }
    return writer.finish();
}

Delta readDelta(QByteArrayView stream)
{
    MemoryTable table;
    readDataset(table, stream);
    // This is -1 for a table without fields, which the next test refuses together with an odd
    // number of rows.
    const int kindField = table.fieldCount() - 1;
    if (kindField < 0 || table.rowCount() % 2 != 0)
        ByteReader::fail();
    const auto valuesAt = [&](int row) {
        QVariantList values;
        for (int field = 0; field < kindField; ++field)
            values << table.row(row).value(field);
        return values;
    };

    Delta delta{table.fields().first(kindField), {}};
    for (int row = 0; row < table.rowCount(); row += 2) {
        // Two lists of values, in a vector with room for twice as many changes.
        MemoryBudget::spend(2 * qsizetype(sizeof(RowChange)) + 2 * kindField * qsizetype(sizeof(QVariant)));
        const qint64 kind = table.row(row).id(kindField);
        // Checked before the cast, so that no RowChange gets a kind outside the enumeration.
        if (kind < RowChange::Inserted || kind > RowChange::Deleted)
            ByteReader::fail();
        // The row of NULLs that stood for an empty list turns back into one: the old values of an
        // insert, the new values of a delete.
        delta.changes.push_back({RowChange::Kind(kind), kind == RowChange::Inserted ? QVariantList() : valuesAt(row),
                                 kind == RowChange::Deleted ? QVariantList() : valuesAt(row + 1)});
    }
    return delta;
}

} // namespace quvex

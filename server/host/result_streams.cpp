#include "server/host/result_streams.h"

#include "platform/core/memory_budget.h"
#include "platform/rpc/settings.h"

namespace quvex::server {

using tsql::DataType;

namespace {

/// Large enough that a part costs little more to seal and send than its bytes, and small enough that the client
/// reads the first rows while the server reads the next, and that what is left to seal, send and read after the
/// last row (at most a part) is short.
constexpr qsizetype PartSize = 64 * 1024;
/// A result set that goes with the reply is there twice at its end, as its stream and as the reply's message; one that
/// goes in parts only until its part is sent.
constexpr int CopiesInReply = 2;

} // namespace

FieldType fieldTypeOf(const tsql::Column &column)
{
    switch (column.type) {
    case DataType::Bit:
        return FieldType::Boolean;
    case DataType::Int:
        return FieldType::Integer;
    case DataType::BigInt:
        return FieldType::LargeInt;
    case DataType::Decimal:
        return FieldType::Decimal;
    case DataType::Float:
        return FieldType::Float;
    case DataType::DateTime:
        return column.dateOnly ? FieldType::Date : FieldType::DateTime;
    case DataType::Text:
        return FieldType::Text;
    case DataType::Binary:
        return FieldType::Blob;
    }
    return FieldType::Unknown;
}

void ResultStreams::beginResult(const std::vector<tsql::Column> &columns)
{
    if (m_streams.isEmpty())
        m_firstColumns = columns;
    m_types.clear();
    Fields fields;
    for (const tsql::Column &column : columns) {
        m_types.push_back(column.type);
        fields << Field{.name = column.name,
                        .type = fieldTypeOf(column),
                        .size = column.type == DataType::Text ? column.length : 0,
                        .readOnly = column.identity || column.computed};
    }
    m_writer.emplace(fields);
}

void ResultStreams::row(std::span<const tsql::Cell> cells)
{
    if (m_streams.isEmpty()) {
        const qint64 place = m_firstRowCount++ - m_window.skip;
        if (place < 0 || place >= m_window.take)
            return;
    }

    qint64 room = qint64(cells.size()) * DatasetWriter::CellRoom;
    for (const tsql::Cell &cell : cells)
        room += qint64(cell.bytes.size());
    m_bytes += room;
    if (m_bytes > rpc::LargestReply / 2)
        throw Error("查询结果过大，请缩小查询范围 ...");
    const bool inParts = m_parts && m_streams.isEmpty();
    MemoryBudget::spend(inParts ? room : CopiesInReply * room);
    if (inParts)
        m_roomInPart += room;

    DatasetWriter::RowCells out = m_writer->beginRow(room);
    const DataType *types = m_types.data(); // once: for all the compiler knows, any byte written could move it
    // Most cells of a wide result are texts. Tried in turn, the types cost less than a jump through a table, which the
    // columns' changing types keep sending astray.
    for (size_t index = 0; index < cells.size(); ++index) {
        const tsql::Cell &cell = cells[index];
        const DataType type = types[index];
        if (cell.isNull)
            out.addNull();
        else if (type == DataType::Text) [[likely]]
            out.addUtf8(cell.bytes);
        else if (type == DataType::Decimal || type == DataType::Float)
            out.addReal(cell.real);
        else if (type == DataType::DateTime)
            out.addWallClock(cell.integer);
        else if (type == DataType::Binary)
            out.addBlob(cell.bytes);
        else
            out.addInteger(cell.integer);
    }
    m_writer->endRow(out);
    if (inParts && m_writer->size() >= PartSize) {
        m_parts(m_writer->take()); // A few wait to be sent, and then it is gone.
        MemoryBudget::spend(-std::exchange(m_roomInPart, 0));
    }
}

void ResultStreams::endResult()
{
    m_streams << m_writer->finish();
}

QList<QByteArray> ResultStreams::streams() const
{
    return m_streams.isEmpty() ? QList{DatasetWriter({}).finish()} : m_streams;
}

} // namespace quvex::server

#include "server/host/result_streams.h"

#include "platform/rpc/settings.h"

namespace quvex::server {

using tsql::DataType;

namespace {

/// No cell takes more in a stream, its text or bytes aside.
constexpr qint64 CellOverhead = 11;
/// Large enough that a part costs little more to seal and send than its bytes, and small enough that the client
/// reads the first rows while the server reads the next, and that what is left to seal, send and read after the
/// last row (at most a part) is short.
constexpr qsizetype PartSize = 64 * 1024;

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
    m_columns = columns;
    if (m_streams.isEmpty())
        m_firstColumns = columns;
    Fields fields;
    for (const tsql::Column &column : m_columns) {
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

    for (size_t index = 0; index < cells.size(); ++index) {
        const tsql::Cell &cell = cells[index];
        const DataType type = m_columns[index].type;
        m_bytes += CellOverhead + qint64(cell.bytes.size());
        if (cell.isNull)
            m_writer->addNull();
        else if (type == DataType::Text)
            m_writer->addUtf8(cell.bytes);
        else if (type == DataType::Decimal || type == DataType::Float)
            m_writer->addReal(cell.real);
        else if (type == DataType::DateTime)
            m_writer->addWallClock(cell.integer);
        else if (type == DataType::Binary)
            m_writer->addBlob(cell.bytes);
        else
            m_writer->addInteger(cell.integer);
    }
    if (m_bytes > rpc::LargestReply / 2)
        throw Error("查询结果过大，请缩小查询范围 ...");
    if (m_parts && m_streams.isEmpty() && m_writer->size() >= PartSize)
        m_parts(m_writer->take());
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

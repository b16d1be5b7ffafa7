#pragma once

#include "platform/data/field.h"

#include <QByteArrayView>
#include <QStringView>

#include <bit>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quvex {

/// Identifies a row for as long as its table stays open, whatever is sorted, filtered, inserted or removed.
using RowId = int;

/// The cells of one field, indexed by RowId: eight bytes each, with all texts in one buffer. The inline readers
/// allocate nothing, for loops over many rows.
class DataColumn
{
public:
    explicit DataColumn(FieldType type, int maxLength = 0) : m_type(type), m_maxLength(maxLength) {}

    FieldType type() const { return m_type; }
    int size() const { return int(m_cells.size()); }

    bool isNull(RowId id) const { return m_nulls[size_t(id)]; }
    /// Of a number or flag column; the wall clock (see value.h) of a date column; 0 for NULL and for other columns.
    double number(RowId id) const
    {
        const qint64 cell = m_cells[size_t(id)];
        return holdsReals() ? std::bit_cast<double>(cell) : holdsSpans() ? 0 : double(cell);
    }
    /// Of an integer or flag column; the wall clock of a date column; what is kept for NULL and for other columns.
    qint64 integer(RowId id) const { return m_cells[size_t(id)]; }
    /// Of a text column; valid until the column is next written.
    QStringView textView(RowId id) const
    {
        const auto span = std::bit_cast<Span>(m_cells[size_t(id)]);
        return m_type == FieldType::Text ? QStringView(m_texts.data() + span.offset, span.length) : QStringView();
    }
    QVariant value(RowId id) const;
    QString text(RowId id) const;

    /// Of `ids`, which must not be empty, the first with the least cell and the last with the largest: by the length of
    /// textView(), or by number(). One pass, much faster than asking those for each cell.
    std::pair<RowId, RowId> extremes(std::span<const RowId> ids, bool byLength) const;

    /// One integer for each of `ids` that orders as the values do: NULL first, text ignoring case with Chinese in
    /// pinyin order. Equal values get equal keys, so the keys also serve for grouping.
    std::vector<qint64> sortKeys(const std::vector<RowId> &ids) const;

    /// `value` as this column would store it: converted, and cut to the field's size.
    QVariant normalized(const QVariant &value) const;
    void set(RowId id, const QVariant &value);

    /// Whether copy() stores the cell of `source` as set() would store its value, without a QVariant: a NULL, a number
    /// into a number column that holds it, a date-time or a text that needs no cutting.
    bool copiesUnchanged(const DataColumn &source, RowId from) const;
    void copy(RowId id, const DataColumn &source, RowId from);

    /// A column of these cells, in this order.
    DataColumn select(const std::vector<RowId> &ids) const;

    void reserve(int rows);
    void appendNull()
    {
        m_cells.push_back(0);
        m_nulls.push_back(true);
    }
    void append(const QVariant &value);
    // The cells of the column's own type are appended here, in the reader's loop; the others are converted.
    void appendInteger(qint64 value)
    {
        if (m_type == FieldType::LargeInt || (m_type == FieldType::Integer && std::in_range<int>(value)))
            appendCell(value);
        else
            appendConvertedInteger(value);
    }
    void appendReal(double value)
    {
        if (holdsReals())
            appendCell(std::bit_cast<qint64>(value));
        else
            append(value);
    }
    void appendWallClock(qint64 milliseconds)
    {
        constexpr qint64 Day = 86'400'000;
        if (m_type == FieldType::DateTime || (m_type == FieldType::Date && milliseconds % Day == 0))
            appendCell(milliseconds);
        else
            appendConvertedWallClock(milliseconds);
    }
    void appendUtf8(QByteArrayView text);
    /// Gives back the room that growing left unused.
    void squeeze();

private:
    struct Span
    {
        quint32 offset;
        quint32 length;
    };

    bool holdsReals() const
    {
        return m_type == FieldType::Float || m_type == FieldType::Currency || m_type == FieldType::Decimal;
    }
    bool holdsSpans() const { return m_type == FieldType::Text || m_type == FieldType::Blob; }
    void appendCell(qint64 cell)
    {
        m_cells.push_back(cell);
        m_nulls.push_back(false);
    }
    void appendConvertedInteger(qint64 value);
    void appendConvertedWallClock(qint64 milliseconds);
    qint64 encode(const QVariant &normalized);
    std::vector<qint64> textSortKeys(const std::vector<RowId> &ids) const;

    FieldType m_type;
    int m_maxLength;
    std::vector<qint64> m_cells;
    std::vector<bool> m_nulls;
    std::u16string m_texts;
    std::string m_bytes;
};

} // namespace quvex

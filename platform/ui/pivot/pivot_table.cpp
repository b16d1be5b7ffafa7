/*
 * Turns a table and a list of pivot fields into a flat table of tree lines with sums. Builder
 * first drops the excluded rows, then finds the column headings and then adds up the lines; the
 * order matters, because each line reserves room for every heading. Both passes rest on Breaks,
 * which sorts the row ids and reports at which field the values change. The sums of a line lie
 * heading by heading with the grand total last, and columns() and fill() must keep to that same
 * order.
 */
#include "platform/ui/pivot/pivot_table.h"

#include "platform/core/numbers.h"
#include "platform/data/memory_table.h"

namespace quvex {

namespace {
/// Nobody reads more columns than this; the values beyond them are summed in one.
constexpr int mostColumnValues = 200;

// This text is what is shown, compared and excluded, so blanks and truth values need one of their
// own.
QString textOf(const DataColumn &column, RowId row)
{
    if (column.type() == FieldType::Boolean)
        return column.number(row) != 0 ? QStringLiteral("是") : QStringLiteral("否");
    const QString text = column.text(row);
    return text.isEmpty() ? QStringLiteral("(空白)") : text;
}

/// Walks rows in the order of some fields and tells where their values change.
class Breaks
{
public:
    // The fields must exist in `source`, which has to outlive this object, as pointers to its
    // columns are kept. Without fields the ids keep the order they came in.
    Breaks(const MemoryTable &source, const PivotFields &fields, std::vector<RowId> ids) : rows(std::move(ids))
    {
        std::vector<SortKey> keys;
        for (const PivotField &field : fields) {
            keys.push_back({source.fieldIndex(field.field)});
            m_columns.push_back(&source.column(field.field));
        }
        if (!keys.empty())
            source.sortRowIds(rows, keys);
    }

    /// The first field whose text differs from the row before; the number of fields when none does.
    int advanceTo(RowId row)
    {
        // `texts` still holds the row before, so rows must be passed in the order of `rows`. After
        // East, Apples the row East, Pears returns 1. The first row finds `texts` empty and
        // returns 0. Texts that differ only in case count as equal, and the first spelling stays.
        int level = 0;
        while (level < texts.size()
               && texts[level].compare(textOf(*m_columns[size_t(level)], row), Qt::CaseInsensitive) == 0)
            ++level;
        texts.resize(level);
        for (size_t field = size_t(level); field < m_columns.size(); ++field)
            texts.append(textOf(*m_columns[field], row));
        return level;
    }

    std::vector<RowId> rows;
    QStringList texts;

private:
    std::vector<const DataColumn *> m_columns;
};

class Builder
{
public:
    Builder(const MemoryTable &source, const PivotFields &fields) : m_source(source), m_rows(source.rowIds())
    {
        // Exclusions count in every area but None, so a field in Filter has no other effect than
        // to remove rows.
        for (const PivotField &field : fields) {
            if (field.area == PivotArea::None || !source.hasField(field.field))
                continue;
            m_fields[field.area].append(field);
            const DataColumn &column = source.column(field.field);
            if (!field.excluded.isEmpty())
                std::erase_if(m_rows,
                              [&](RowId row) { return field.excluded.contains(textOf(column, row).toCaseFolded()); });
        }
        for (const PivotField &field : std::as_const(m_fields[PivotArea::Data]))
            m_data.push_back(&source.column(field.field));
        // Must come before sumRows(), which sizes the sums by the number of headings.
        findHeadings();
        sumRows();
    }

    QList<PivotColumn> columns() const
    {
        QList<PivotColumn> columns;
        const PivotFields data = m_fields.value(PivotArea::Data);
        // One round more than there are headings: the last is the grand total. Two headings and
        // two data fields give Sum0 to Sum3 for the headings and Sum4 and Sum5 for the total.
        // Without headings a single round is left, and its captions have no line above them.
        for (int heading = 0; heading <= m_headings.size(); ++heading) {
            const QString above = m_headings.isEmpty() ? QString() : m_headings.value(heading, "总计") + '\n';
            for (const PivotField &field : data) {
                const FieldType type = m_source.field(field.field).type;
                // Counts are whole numbers too, hence the test for the two types with decimals and
                // not for the integer ones.
                columns.append({QString("Sum%1").arg(columns.size()),
                                above + field.caption + (isNumeric(type) ? "" : "(计数)"), heading == m_headings.size(),
                                type != FieldType::Float && type != FieldType::Decimal});
            }
        }
        return columns;
    }

    void fill(MemoryTable &result) const
    {
        Fields fields{{pivot::id, FieldType::Integer},
                      {pivot::parentId, FieldType::Integer},
                      {pivot::title, FieldType::Text},
                      {pivot::isTotal, FieldType::Boolean}};
        for (const PivotColumn &column : columns())
            fields.append({column.field, FieldType::Float});
        std::vector<DataColumn> cells;
        for (const Field &field : std::as_const(fields))
            cells.emplace_back(field.type);

        constexpr int finestDecimals = 8;
        // Ids are positions in m_lines plus one, which leaves 0 free to mean "no parent";
        // sumRows() computes parent ids by the same rule. The values must be appended in the order
        // of `fields`.
        for (int id = 1; const Line &line : m_lines) {
            auto cell = cells.begin();
            for (const QVariant &value : QVariantList{id++, line.parentId, line.title, line.isTotal})
                cell++->append(value);
            // Rounding removes the residue of binary addition: 0.1 + 0.2 becomes 0.3 again. A sum
            // that no row contributed to stays null and not 0.
            for (const std::optional<double> &sum : line.sums)
                cell++->append(sum ? roundHalfAway(*sum, finestDecimals) : QVariant());
        }
        result.load(fields, std::move(cells));
    }

private:
    struct Line
    {
        int parentId;
        QString title;
        bool isTotal;
        std::vector<std::optional<double>> sums; ///< For each heading and then the grand total, each data field.
    };

    void findHeadings()
    {
        const PivotFields fields = m_fields.value(PivotArea::Columns);
        if (fields.isEmpty())
            return;
        Breaks breaks(m_source, fields, m_rows);
        for (RowId row : breaks.rows) {
            // The first 200 values get headings 0 to 199, the next one adds "其他" as heading 200,
            // and from then on nothing is added, so all remaining rows fall to that last heading.
            // advanceTo() stands first in the condition because it has to see every row.
            if (breaks.advanceTo(row) < fields.size() && m_headings.size() <= mostColumnValues)
                m_headings.append(m_headings.size() < mostColumnValues ? breaks.texts.join('\n') : "其他");
            m_headingOfRow.insert(row, size_t(m_headings.size() - 1));
        }
    }

    void sumRows()
    {
        const PivotFields fields = m_fields.value(PivotArea::Rows);
        // The slot after the last heading belongs to the grand total; without headings it is slot
        // 0 and the only one.
        const size_t grandTotal = size_t(m_headings.size());
        const std::vector<std::optional<double>> noSums((grandTotal + 1) * m_data.size());
        // Indexes into m_lines of the lines that the current row belongs to, outermost first.
        std::vector<size_t> open;
        // Without row fields no break ever opens a line, so one line for everything is opened
        // beforehand. An empty source gives no line at all.
        if (fields.isEmpty() && !m_rows.empty()) {
            m_lines.push_back({0, "总计", false, noSums});
            open.push_back(0);
        }
        Breaks breaks(m_source, fields, m_rows);
        for (RowId row : breaks.rows) {
            for (int level = breaks.advanceTo(row); level < fields.size(); ++level) {
                open.resize(size_t(level));
                m_lines.push_back(
                    {level == 0 ? 0 : int(open.back()) + 1, breaks.texts[level], level + 1 < fields.size(), noSums});
                open.push_back(m_lines.size() - 1);
            }
            // Each open line takes the row itself, so totals are summed directly and not from
            // their children.
            for (size_t line : open) {
                add(m_lines[line], grandTotal, row);
                if (grandTotal > 0)
                    add(m_lines[line], m_headingOfRow.value(row), row);
            }
        }
    }

    void add(Line &line, size_t heading, RowId row) const
    {
        for (size_t field = 0; field < m_data.size(); ++field) {
            const DataColumn &column = *m_data[field];
            std::optional<double> &sum = line.sums[heading * m_data.size() + field];
            // The first row turns an empty sum into a number. A column that is not numeric adds 1
            // for each value that is not null, so a group with nothing but nulls shows 0.
            sum = sum.value_or(0) + (isNumeric(column.type()) ? column.number(row) : !column.isNull(row));
        }
    }

    const MemoryTable &m_source;
    std::vector<RowId> m_rows;
    QMap<PivotArea, PivotFields> m_fields;
    std::vector<const DataColumn *> m_data;
    QStringList m_headings;
    QHash<RowId, size_t> m_headingOfRow;
    std::vector<Line> m_lines;
};
} // namespace

QList<PivotColumn> buildPivotTable(const MemoryTable &source, const PivotFields &fields, MemoryTable &result)
{
    const Builder builder(source, fields);
    builder.fill(result);
    return builder.columns();
}

QStringList pivotValues(const MemoryTable &source, const QString &field)
{
    if (!source.hasField(field))
        return {};
    QStringList values;
    // Neither area nor exclusions matter to Breaks, so values that are excluded at present are
    // listed as well and can be chosen again.
    Breaks breaks(source, {{field, {}}}, source.rowIds());
    for (RowId row : breaks.rows) {
        if (breaks.advanceTo(row) == 0)
            values.append(breaks.texts.first());
    }
    // The walk compares neighbours only, so a text that returns after a different one would be
    // listed twice.
    values.removeDuplicates();
    return values;
}

} // namespace quvex

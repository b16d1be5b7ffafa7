/*
 * Prints a table's selected rows into a page flow, group by group, and repeats the table head
 * whenever the flow has moved to another column. Expressions read the row from a shared cursor, so
 * the cursor is moved before a group text, filter or row band is evaluated. Heads wait until a
 * block arrives that can stand below them, and a group foot on its own sheet waits for the empty
 * rows. Tables inside a row are printed by recursion, with the cursor put back afterwards.
 */
#include "platform/report/layout/table_printer.h"

#include "platform/data/memory_table.h"
#include "platform/data/value.h"
#include "platform/report/layout/functions.h"

namespace quvex::report {

namespace {

class TablePrinter
{
public:
    TablePrinter(const Table &table, PageFlow &flow) : m_table(table), m_cursor(*table.cursor), m_flow(flow) {}

    void print(double reserved)
    {
        const std::vector<RowId> rows = selectedRows();
        if (rows.empty() && m_table.hideEmpty)
            return;
        m_waiting.height = m_table.above;

        for (std::span<const RowId> rest = rows; !rest.empty();) {
            const auto group = rest.first(groupSize(rest));
            rest = rest.subspan(group.size());
            printGroup(group);
            // The last group's foot stays in m_groupFoot, to form one block with the table's foot
            // after the loop.
            if (rest.empty() || !m_table.pagePerGroup)
                continue;
            finishPage(std::exchange(m_groupFoot, {}), 0);
            m_flow.endSheet();
        }

        // printGroup entered just the last group's rows, while the table's foot belongs to all the
        // selected ones.
        m_cursor.enter(rows);
        Block foot = std::exchange(m_groupFoot, {});
        append(foot, layOut(m_table.foot));
        finishPage(std::move(foot), reserved);
    }

private:
    Block layOut(const Table::Bands &bands) const { return stacked(bands, m_flow.width()); }

    std::vector<RowId> selectedRows()
    {
        std::vector<RowId> rows = m_cursor.table ? m_cursor.table->rowIds() : std::vector<RowId>();
        // The comma moves the cursor onto the row before the filter reads it.
        if (m_table.filter)
            std::erase_if(rows, [this](RowId row) { return m_cursor.at.row = row, !isTrue(m_table.filter()); });
        return rows;
    }

    QString groupOf(RowId row)
    {
        m_cursor.at.row = row;
        return asText(m_table.group());
    }

    size_t groupSize(std::span<const RowId> rows)
    {
        if (!m_table.group)
            return rows.size();
        const QString first = groupOf(rows.front());
        // Groups are runs of neighbours: the texts A, A, B, A make three groups. The first row
        // equals itself, so the size is at least 1 and the loop in print() advances.
        return size_t(std::ranges::find_if(rows, [&](RowId row) { return groupOf(row) != first; }) - rows.begin());
    }

    void printGroup(std::span<const RowId> rows)
    {
        m_cursor.enter(rows);
        if (m_table.pagePerGroup)
            m_cursor.forPage = m_cursor.at;
        m_groupHead = layOut(m_table.groupHead);
        // The group head now goes above a fresh table head, which NoColumn forces. Otherwise it
        // waits for printRow(), which joins it to the first row so that the two are not parted.
        if (m_table.headPerGroup) {
            append(m_waiting, std::exchange(m_groupHead, {}));
            m_headColumn = NoColumn;
        }

        for (const RowId row : rows) {
            m_cursor.at.row = row;
            ++m_cursor.at.line;
            printRow();
        }
        // The rows moved the cursor on; the group foot reads the group's first row again.
        m_cursor.at.row = rows.front();
        m_groupFoot = layOut(m_table.groupFoot);
        if (!m_table.pagePerGroup && m_groupFoot.height > 0)
            put(std::exchange(m_groupFoot, {}));
    }

    void printRow()
    {
        if (m_table.rowsPerPage > 0 && m_rowsInColumn >= m_table.rowsPerPage) {
            m_flow.nextColumn();
            m_rowsInColumn = 0;
        }
        const bool beginsGroup = m_table.group && m_cursor.at.line == 1;
        Block block = std::exchange(m_groupHead, {});
        m_flow.beginSheet();
        append(block, layOut(m_table.detail));
        put(std::move(block));
        ++m_rowsInColumn;
        if (beginsGroup)
            m_flow.addToOutline(asText(m_table.group()));
        // If a sub-table ends in another column, the serial differs and put() repeats this table's
        // head before its next block.
        for (const Table &subTable : m_table.subTables)
            printTable(subTable, m_flow, 0);
    }

    /// Keeps a block together with the heads that must stand above it.
    void put(Block block)
    {
        const auto needsHead = [this] { return m_headColumn != m_flow.columnSerial(); };
        const double headHeight = needsHead() ? layOut(m_table.head).height : 0;
        m_flow.keepTogether(m_waiting.height + headHeight + block.height);
        // Asked again, because keepTogether() may have moved to a new column, where the head is
        // due although it was not counted above.
        if (needsHead()) {
            append(m_waiting, layOut(m_table.head));
            m_flow.put(std::exchange(m_waiting, {}));
            m_headColumn = m_flow.columnSerial();
            m_rowsInColumn = 0;
        }
        m_flow.put(std::move(block));
    }

    void finishPage(Block foot, double reserved)
    {
        if (m_table.footBeforeFiller) {
            put(std::exchange(foot, {}));
        } else if (m_headColumn == NoColumn) {
            // Without any row nothing has called put() yet; an empty block still brings out the
            // head.
            put({});
        }
        // When what follows goes to the next page anyway, the rows may as well reach the bottom of this one.
        const double kept = foot.height + (foot.height + reserved <= m_flow.room() ? reserved : 0);
        const Block filler = layOut(m_table.filler);
        for (; m_rowsInColumn < m_table.fillToRows && filler.height > 0; ++m_rowsInColumn) {
            // With 50 mm of room, a foot of 10 and 30 reserved, filling stops while 40 are left.
            // With 45 reserved the sum exceeds the room, and just the foot's 10 are kept.
            if (filler.height + kept > m_flow.room())
                break;
            m_flow.put(filler);
        }
        if (foot.height > 0)
            put(std::move(foot));
        m_rowsInColumn = 0;
    }

    static constexpr int NoColumn = -1;

    const Table &m_table;
    Cursor &m_cursor;
    PageFlow &m_flow;
    Block m_waiting; ///< Goes above the next head.
    Block m_groupHead;
    Block m_groupFoot; ///< Of a group with a sheet of its own: it waits for the empty rows.
    int m_headColumn = NoColumn;
    int m_rowsInColumn = 0;
};

} // namespace

void printTable(const Table &table, PageFlow &flow, double reserved)
{
    if (table.condition && !isTrue(table.condition()))
        return;
    Cursor &cursor = *table.cursor;
    // A sub-table is printed in the middle of its parent's row, so whatever it does to the cursor
    // is undone.
    const Cursor before = cursor;
    TablePrinter(table, flow).print(reserved);
    cursor = before;
}

} // namespace quvex::report

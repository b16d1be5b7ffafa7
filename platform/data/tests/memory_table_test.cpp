/*
 * Tests the table through its public interface: conversion of written values, copying, lookup,
 * sorting and filtering, editing, events, the change log and the signals that views follow. Most
 * tests start from a fixture of five rows and compare the whole table as one joined string, which
 * shows order, filter and contents at once. The last test runs random steps and checks after each
 * turn that a list kept up to date by signals alone still equals the table.
 */
#include "platform/data/memory_table.h"

#include "platform/core/errors.h"
#include "tests/support/printers.h"

#include <QRandomGenerator>

using namespace quvex;

namespace {

// Walks the rows in view order, so rows hidden by a filter are missing from the result and a sort
// shows in it.
QString joined(const MemoryTable &table, const char *field = "Name")
{
    QStringList texts;
    for (const DataRow row : table)
        texts << row.text(field);
    return texts.join(' ');
}

class MemoryTableTest : public testing::Test
{
protected:
    MemoryTableTest()
    {
        int id = 0;
        // The initializers run from left to right, so Weight sees the Id already raised. Ids 1 to
        // 5 get the weights -1.5, 2, -4.5, 2 and -7.5.
        for (const char *name : {"中", "b", "阿", "A", "波"})
            table.append({{"Id", ++id}, {"Name", name}, {"Weight", id % 2 ? -1.5 * id : 2}});
        // Appending leaves the cursor on the last row; the tests count on starting at Id 1.
        table.first();
    }

    MemoryTable table{{{"Id", FieldType::LargeInt},
                       {"Name", FieldType::Text, 4},
                       {"Weight", FieldType::Float},
                       {"Sel", FieldType::Boolean},
                       {"At", FieldType::DateTime}}};
};

TEST_F(MemoryTableTest, ConvertsWhatIsWritten)
{
    // The large Id lies beyond 2^53, so a detour through a double would change its digits. Name
    // holds four UTF-16 units: the emoji needs two and only one is left after "abc", so it is
    // dropped whole instead of being split.
    const struct
    {
        const char *field;
        QVariant written;
        QString read;
    } cases[] = {
        {"weight", 55.98 * 7, "391.86"},
        {"Weight", " 12.5", "12.5"},
        {"Weight", "", ""},
        {"Id", "558568047640711170", "558568047640711170"},
        {"Name", "模具钢材料", "模具钢材"},
        {"Name", "abc😀", "abc"},
        {"Sel", "1", "True"},
        {"At", "2026-3-1 8:05", "2026-03-01 08:05:00"},
        {"At", QDate(1899, 12, 30), "1899-12-30"},
        {"At", QDate(), ""},
    };
    for (const auto &[field, written, read] : cases) {
        table.set(field, written);
        EXPECT_EQ(table.text(field), read);
    }
    EXPECT_THROW(table.set("Weight", "1,5"), Error);
    EXPECT_THROW(table.set("At", "2026-02-30"), Error);
    EXPECT_THROW(table.text("Nothing"), Error);
}

// Fills three tables with the same rows, by ordinary copies, by silent copies and by a refill, and
// expects equal cells. The field types differ from the source on purpose, "Extra" has no target
// and "Own" has no source.
TEST(MemoryTable, ACopyMadeSilentlyStoresWhatWritingWould)
{
    const QDateTime at(QDate(2026, 3, 1), QTime(8, 5, 30, 250));
    MemoryTable source({{"Name", FieldType::Text},
                        {"Weight", FieldType::Decimal},
                        {"Sel", FieldType::Integer},
                        {"At", FieldType::DateTime},
                        {"Day", FieldType::DateTime},
                        {"Qty", FieldType::LargeInt},
                        {"Price", FieldType::Integer},
                        {"Extra"}});
    source.append({{"Name", "模具钢材料"},
                   {"Weight", 2.5},
                   {"Sel", 2},
                   {"At", at},
                   {"Day", at},
                   {"Qty", qint64(1) << 40},
                   {"Price", 7},
                   {"Extra", "x"}});
    source.append({{"Name", "ab"}, {"Sel", 0}, {"Qty", -3}});
    const Fields fields = {{"Day", FieldType::Date},    {"Name", FieldType::Text, 4}, {"Weight", FieldType::Float},
                           {"Sel", FieldType::Boolean}, {"At", FieldType::DateTime},  {"Own", FieldType::Integer},
                           {"Price", FieldType::Float}};
    MemoryTable written(fields);
    MemoryTable copied(fields);
    // These copies run with events on and serve as the reference for the other two tables.
    for (const DataRow &row : source)
        written.appendCopy(row);
    {
        const auto silence = copied.silentUpdate();
        for (const DataRow &row : source)
            copied.appendCopy(row);
    }
    MemoryTable refilled(fields);
    // This row must be gone after the refill, or the comparison with `written` fails.
    refilled.append({{"Name", "旧"}});
    refilled.refill(source);
    for (const Field &field : fields) {
        EXPECT_EQ(joined(copied, field.name.toUtf8()), joined(written, field.name.toUtf8())) << field.name;
        EXPECT_EQ(joined(refilled, field.name.toUtf8()), joined(written, field.name.toUtf8())) << field.name;
    }
    EXPECT_EQ(joined(copied), "模具钢材 ab");
    EXPECT_EQ(copied.row(0).value("Day"), at.date().startOfDay());
    EXPECT_EQ(copied.row(0).value("At"), at);
    EXPECT_EQ(copied.row(0).value("Sel"), true);
    EXPECT_EQ(copied.row(0).value("Price"), 7.0);
    EXPECT_TRUE(copied.row(1).isNull("Weight"));
    EXPECT_EQ(copied.changeCount(), 0);
    {
        const auto silence = copied.silentUpdate();
        // The table is source and target at once, so its columns grow while one of its rows is
        // read. Copy n lands in row n + 2, so even rows repeat row 0 and odd rows repeat row 1.
        for (int copy = 0; copy < 50; ++copy)
            copied.appendCopy(copied.row(copy));
    }
    EXPECT_EQ(copied.row(51).text("Name"), "ab");
    EXPECT_EQ(copied.row(50).text("Name"), "模具钢材");

    // A number too large for its field is refused, silently or not; a refill leaves the rows as they were.
    MemoryTable narrow(fields + Fields{{"Qty", FieldType::Integer}});
    narrow.append({{"Qty", 1}});
    EXPECT_THROW(narrow.refill(source), Error);
    EXPECT_EQ(joined(narrow, "Qty"), "1");
    narrow.clear();
    EXPECT_THROW(narrow.appendCopy(source.row(0)), Error);
    const auto silence = narrow.silentUpdate();
    EXPECT_THROW(narrow.appendCopy(source.row(0)), Error);
    narrow.appendCopy(source.row(1));
    // A single value shows that neither refused row, the silent one included, has left anything
    // behind.
    EXPECT_EQ(joined(narrow, "Qty"), "-3");
}

TEST_F(MemoryTableTest, NullIsNotZeroButReadsAsZero)
{
    table.set({{"Weight", QVariant()}, {"Name", ""}});
    EXPECT_TRUE(table.isNull("Weight"));
    EXPECT_FALSE(table.isNull("Name"));
    EXPECT_EQ(table.number("Weight"), 0);
    // No other row weighs 0, so a hit could only be the NULL in the first row.
    EXPECT_FALSE(table.find("Weight", 0));
    EXPECT_EQ(table.find("Weight", QVariant()).id(), 1);

    // The handle is taken before clear() and must not reach the row appended later: it reads 0
    // instead of 9, and writing through it raises Error.
    const DataRow stale = table.current();
    table.clear();
    EXPECT_EQ(table.text("Name"), "");
    table.append({{"Id", 9}});
    EXPECT_EQ(stale.id(), 0);
    EXPECT_THROW(stale.set("Id", 1), Error);
}

// "id" counts as a repetition although its case differs. Each field keeps its own spelling in
// front of the number, and source() still gives the name without it.
TEST(MemoryTable, NumbersRepeatedFieldNames)
{
    const MemoryTable table({{"Id"}, {"id"}, {"Id"}});
    EXPECT_EQ(table.field(1).name, "id_1");
    EXPECT_EQ(table.field(2).name, "Id_2");
    EXPECT_EQ(table.field(2).source(), "Id");
}

TEST(DataColumn, FindsTheFirstLeastAndTheLastLargestCell)
{
    DataColumn texts(FieldType::Text), integers(FieldType::LargeInt), reals(FieldType::Float);
    for (const char *text : {"bb", "钢", "ccc", "d", "eee", ""})
        texts.appendUtf8(text);
    texts.appendNull();
    for (const qint64 value : {5, -2, 7, -2, 7})
        integers.appendInteger(value);
    integers.appendNull();
    for (const double value : {0.5, -1.5, 2.25, -1.5})
        reals.appendReal(value);

    const struct
    {
        const DataColumn &column;
        // The order of this list settles ties, not the order of the RowIds: {4, 2, 1} holds two
        // texts of three characters, and the later entry, 2, is the largest.
        std::vector<RowId> ids;
        bool byLength;
        std::pair<RowId, RowId> extremes;
    } cases[]{
        {texts, {0, 1, 2, 3, 4, 5, 6}, true, {5, 4}}, // the empty text comes before NULL
        {texts, {4, 2, 1}, true, {1, 2}},
        {texts, {2, 0, 4}, false, {2, 4}}, // a text has no number: all are alike
        {integers, {0, 1, 2, 3, 4}, false, {1, 4}},
        {integers, {5, 0}, false, {5, 0}},
        {integers, {2, 1}, true, {2, 1}}, // a number has no text
        {reals, {0, 1, 2, 3}, false, {1, 2}},
    };
    for (const auto &[column, ids, byLength, extremes] : cases)
        EXPECT_EQ(column.extremes(ids, byLength), extremes) << ids.front() << " " << byLength;
}

TEST_F(MemoryTableTest, LocatesByConvertedValues)
{
    EXPECT_TRUE(table.locate("Id", "3"));
    // A value that cannot be converted finds nothing and leaves the cursor where it was, as the
    // next line shows.
    EXPECT_FALSE(table.locate("Id", "x"));
    EXPECT_EQ(table.text("Name"), "阿");
    // Weight 2 fits both "b" and "A"; the name, compared without regard to case, picks Id 4.
    EXPECT_TRUE(table.locate({{"Weight", 2}, {"Name", "a"}}));
    EXPECT_EQ(table.id(), 4);
}

TEST_F(MemoryTableTest, KeepsOrderAndFilterWhileRowsChange)
{
    table.setSort("Name");
    EXPECT_EQ(joined(table), "A b 阿 波 中");
    // The cursor stays with its row, not with its index: Id 1 is now the last row.
    EXPECT_EQ(table.id(), 1);
    // The row is first placed by "啊啊" and has to move when its name changes to "B2".
    table.append({{"Name", "啊啊"}, {"Weight", 2}}).set("Name", "B2");
    EXPECT_EQ(joined(table), "A b B2 阿 波 中");
    table.setSort("Weight:D;Name:D");
    EXPECT_EQ(joined(table), "B2 b A 中 阿 波");

    table.setFilter([](const DataRow &row) { return row.number("Weight") < 0; });
    EXPECT_EQ(table.sum("Weight"), -13.5);
    // Each write makes the row fail the filter and leave the view in the middle of the loop. The
    // loop must still reach all three rows, or the table would not be empty afterwards.
    for (const DataRow row : table)
        row.set("Weight", 1);
    EXPECT_TRUE(table.isEmpty());
    table.setFilter({});
    table.setSort({});
    // Without a sort the rows are back in the order of insertion, and this moves the first of them
    // to index 2.
    table.moveRow(0, 2);
    EXPECT_EQ(joined(table), "b 阿 中 A 波 B2");
}

TEST_F(MemoryTableTest, AnEditIsCancelledPostedByMovingOrRefused)
{
    table.edit();
    table.set("Name", "x");
    table.cancel();
    table.insert(2).set("Name", "y");
    table.cancel();
    EXPECT_EQ(joined(table), "中 b 阿 A 波");
    // Cancelling the insertion also returns the cursor to the row that was current before it.
    EXPECT_EQ(table.id(), 1);

    table.events.beforePost = [](DataRow row) {
        if (row.text("Name").isEmpty())
            throw Error("no name");
    };
    // A refused change is undone: the joined names at the end still contain "b", and no row from
    // the refused append.
    EXPECT_THROW(table.row(1).set("Name", ""), Error);
    EXPECT_THROW(table.append({{"Id", 6}}), Error);
    table.insert(1);
    // Leaving a row posts it first. As the post is refused, the cursor stays and the insertion
    // remains open until it gets a name.
    EXPECT_THROW(table.last(), Error);
    EXPECT_EQ(table.state(), MemoryTable::State::Inserting);
    table.set("Name", "z");
    table.last();
    EXPECT_EQ(joined(table), "中 z b 阿 A 波");
    EXPECT_FALSE(table.isEditing());
}

TEST_F(MemoryTableTest, RunsEventsExceptDuringASilentUpdate)
{
    QStringList heard;
    table.addCalculatedField({"Twice", FieldType::Float});
    table.events.onCalcFields = [](DataRow row) { row.set("Twice", 2 * row.number("Weight")); };
    table.events.onNewRow = [](DataRow row) { row.set("Weight", 4); };
    table.events.onFieldChanged = [&](DataRow, const QString &field) { heard << field; };
    table.events.afterPost = [&](DataRow) { heard << "posted"; };
    table.events.afterScroll = [&] { heard << "at " + table.text("Id"); };

    // The new row hears Weight from onNewRow, then Id, the post and the scroll. Writing "Twice" is
    // not reported, and removing the row scrolls back to Id 5.
    table.append({{"Id", 6}});
    EXPECT_EQ(table.number("Twice"), 8);
    table.removeCurrent();
    {
        const auto silent = table.silentUpdate();
        table.append({{"Id", 7}, {"Weight", 1}});
    }
    // The calculated field is right, 2 * 1, although the silent append added nothing to `heard`.
    EXPECT_EQ(table.number("Twice"), 2);
    EXPECT_EQ(heard.join(','), "Weight,Id,posted,at 6,at 5");
}

TEST_F(MemoryTableTest, LogsChangesWithTheirOldValues)
{
    table.addCalculatedField({"Tick", FieldType::Boolean});
    table.setCachedUpdates(true);
    // Neither a change to a calculated field nor a row both appended and removed leaves an entry
    // in the log.
    table.row(4).set("Tick", true);
    table.remove(table.append({{"Id", 7}}));
    EXPECT_EQ(table.changeCount(), 0);

    table.row(1).set("Name", "x");
    // Two changes to one row make one entry, with the oldest value and the newest: "b" and "y".
    table.row(1).set("Name", "y");
    table.row(2).set("Name", "z");
    // This row was changed to "z" just before. Its entry becomes a deletion and keeps the name
    // from before the change, "阿".
    table.removeIf([](const DataRow &row) { return row.id() == 3; });
    table.append({{"Name", "n"}});
    const std::vector<RowChange> changes = table.changes();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0].oldValues[1].toString() + changes[0].newValues[1].toString(), "by");
    EXPECT_EQ(changes[1].kind, RowChange::Deleted);
    EXPECT_EQ(changes[1].oldValues[1], "阿");
    EXPECT_EQ(changes[2].kind, RowChange::Inserted);

    // The deleted row returns to its old place and the appended one disappears.
    table.cancelChanges();
    EXPECT_EQ(joined(table), "中 b 阿 A 波");
    EXPECT_EQ(table.changeCount(), 0);
}

TEST_F(MemoryTableTest, AViewThatFollowsTheSignalsStaysInStep)
{
    std::vector<QString> shown;
    int cursor = 0;
    const auto reread = [&] {
        shown.clear();
        for (const DataRow row : table)
            shown.push_back(row.text("Name"));
    };
    reread();
    QObject::connect(&table, &MemoryTable::reset, reread);
    QObject::connect(&table, &MemoryTable::currentChanged, [&](int index) { cursor = index; });
    QObject::connect(&table, &MemoryTable::rowRemoved, [&](int index) { shown.erase(shown.begin() + index); });
    QObject::connect(&table, &MemoryTable::rowInserted,
                     [&](int index) { shown.insert(shown.begin() + index, table.row(index).text("Name")); });
    // at() raises on an index outside the list, so a signal with a wrong range fails the test.
    QObject::connect(&table, &MemoryTable::rowsChanged, [&](int first, int last) {
        for (int index = first; index <= last; ++index)
            shown.at(size_t(index)) = table.row(index).text("Name");
    });

    // The fixed seed repeats the same steps in every run, so the number printed by a failing check
    // can be reached again.
    QRandomGenerator random(7);
    // The upper bound is exclusive, so this can also give rowCount(), an index with no row, and it
    // works for an empty table.
    const auto any = [&] { return random.bounded(table.rowCount() + 1); };
    const auto name = [&] { return QString::number(random.bounded(100)); };
    const std::function<void()> steps[] = {
        [&] {
            table.append({{"Name", name()}});
        },
        [&] { table.insert(any()).set("Name", name()); },
        [&] { table.edit(), table.set("Name", name()); },
        [&] { table.cancel(); },
        [&] { table.remove(table.row(any())); },
        [&] { table.setCurrentIndex(any()); },
        [&] { table.setSort(any() % 2 ? "Name" : ""); },
        [&] {
            table.setFilter([hidden = name()[0]](const DataRow &row) { return !row.text("Name").endsWith(hidden); });
        },
    };
    const auto step = [&] { steps[random.bounded(int(std::size(steps)))](); };
    for (int i = 0; i < 1000; ++i) {
        if (i % 5 == 0) {
            // Every fifth turn runs two steps in one batch. The batch ends with this block, so the
            // held back signals have arrived before the checks below.
            const auto batch = table.batchUpdate();
            step(), step();
        } else {
            step();
        }
        ASSERT_EQ(QStringList(shown.begin(), shown.end()).join(' '), joined(table)) << i;
        ASSERT_EQ(cursor, table.currentIndex()) << i;
        ASSERT_EQ(cursor < 0, table.isEmpty()) << i;
        // A row being edited may be out of order until it is posted. The names consist of digits
        // only, so comparing the strings directly is enough to check the order.
        ASSERT_TRUE(table.sort().isEmpty() || table.isEditing() || std::ranges::is_sorted(shown)) << i;
    }
}

} // namespace

/*
 * Runs a data grid in a real window over a small in-memory table, acts on it with simulated mouse
 * and keyboard input, and checks both what the grid shows and what the table holds. The fixture
 * fills the table first; a test then calls `show` or `showList`, which create the grid, so `grid`
 * and `other` are null until then. Row numbers given to the driver count shown rows, whereas those
 * given to `lines` count the table's own rows, and the two differ once the view is sorted,
 * filtered or grouped. Expected values are worked out from the four rows of `fill`, so changing a
 * row there shifts results in many tests.
 */
#include "platform/core/errors.h"
#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_tree.h"
#include "platform/ui/lookup.h"
#include "platform/ui/skin.h"
#include "platform/workbook/sheet.h"
#include "tests/support/ui_driver.h"

#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace quvex::test {
namespace {

using List = QStringList;

// The order of `rows` is kept, so callers can check sequence as well as content.
List textsOf(const std::vector<DataRow> &rows, const QString &field = "Id")
{
    List texts;
    for (const DataRow &row : rows)
        texts << row.text(field);
    return texts;
}

class Grid : public testing::Test
{
protected:
    Grid() { fill(); }

    // Also called in mid-test to reload the table: `create` starts again from the field
    // definitions, so earlier rows and values do not survive.
    void fill()
    {
        const auto batch = lines.batchUpdate();
        lines.create({{"Id", FieldType::Integer},
                      {"Customer", FieldType::Text, 6},
                      {"Steel", FieldType::Text},
                      {"Qty", FieldType::Integer},
                      {"Amt", FieldType::Decimal},
                      {"Flag", FieldType::Boolean}});
        // The rows are chosen for their edges: "H13" and "h13" differ only in case, one customer
        // occurs twice, and the last three amounts cancel out.
        add(1, "中山", "P20", 2, 1200.5);
        add(2, "安达", "H13", 10, 0.1);
        add(3, "中山", "h13", 1, 0.2);
        add(4, "博远", "S136", 5, -0.3);
        lines.first();
    }

    void add(int id, const QString &customer, const QString &steel, int quantity, double amount)
    {
        lines.append({{"Id", id}, {"Customer", customer}, {"Steel", steel}, {"Qty", quantity}, {"Amt", amount}});
    }

    // Works once per test, because a widget holds a single layout. The layout hands `grid` and
    // `other` to the window, which then owns and deletes them. `View` lets the tree test put its
    // own class in the same place.
    template <class View = DataGrid>
    GridDriver show(const GridColumns &columns)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid = new View("grid", &lines, columns));
        layout->addWidget(other = new QLineEdit);
        window.resize(640, 320);
        window.show();
        // Focus and key events depend on an active window, so nothing is typed before this
        // succeeds.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return GridDriver(grid);
    }

    // "Missing" names no field of the table, yet is declared editable; the tests expect it to be
    // blank and closed to editing.
    GridDriver showList()
    {
        return show({col("Id").count("共0行"), col("Customer", "客户"), col("Steel"), col("Qty").sum(),
                     col("Amt").format(",0.00").sum(), col("Missing").editable()});
    }

    // A halfway point comes before the target so that the header sees a movement under way, not
    // just a jump. The events are built by hand because `QTest::mouseMove` cannot carry a held
    // button.
    void dragHeader(QPoint from, QPoint to)
    {
        QTest::mousePress(grid->header(), Qt::LeftButton, {}, from);
        for (const QPoint at : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, at, grid->header()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(grid->header(), &move);
        }
        QTest::mouseRelease(grid->header(), Qt::LeftButton, {}, to);
    }

    ScriptedDesktop desktop;
    // Declared before the window, so it is destroyed after it: the grid inside the window goes
    // while its table still exists.
    MemoryTable lines;
    QWidget window;
    DataGrid *grid = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(Grid, ShowsFormatsAndSumsAndFollowsItsTable)
{
    GridDriver list = showList();
    EXPECT_EQ(list.column("Amt"), (List{"1,200.50", "0.10", "0.20", "-0.30"}));
    EXPECT_EQ(list.cell(0, "Missing"), "");
    EXPECT_FALSE(list.isEditable(0, "Missing"));
    EXPECT_EQ(list.footer("Amt"), "1,200.50");

    lines.remove(lines.row(0));
    // With Id 1 gone, row 0 is Id 2, and the Qty footer becomes 20 + 1 + 5 = 26.
    lines.row(0).set("Qty", 20);
    EXPECT_EQ(list.footer("Id"), "共3行");
    EXPECT_EQ(list.footer("Qty"), "26");
    // Added as plain doubles, 0.1 + 0.2 - 0.3 leaves about 5.6e-17, whereas the footer has to come
    // to 0.
    EXPECT_EQ(grid->footerValue("Amt"), 0);

    list.click(1, "Steel").press(QKeySequence::Copy);
    EXPECT_EQ(lines.id(), 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "h13");

    // Painting after the close shows that the grid does not reach for rows that are gone.
    lines.close();
    window.grab();
    EXPECT_EQ(list.rowCount(), 0);
}

/// A row's own colour may be the one a selection has; the current row must still stand out, coloured or not.
TEST_F(Grid, TheCurrentRowIsFramedWhateverColourTheRowHas)
{
    showList();
    // Colours rows 1 and 3, with Qty 10 and 5. The loop makes each of them current, and the plain
    // row 0 as well.
    grid->setRowStyle([](const DataRow &row) { return row.integer("Qty") >= 5 ? CellLook::teal() : CellLook(); });
    for (const int current : {0, 1, 3}) {
        lines.setCurrentIndex(current);
        const QImage image = grid->viewport()->grab().toImage();
        for (int row = 0; row < 4; ++row) {
            const QRect cell = grid->cellRect(lines.row(row), "Qty");
            // One pixel below the top edge lies on the frame, and the horizontal centre keeps
            // clear of the cell's sides.
            const QColor edge = image.pixelColor(cell.center().x(), cell.top() + 1);
            EXPECT_EQ(edge == colors::currentRow, row == current) << current << " " << row;
        }
    }
}

TEST_F(Grid, SortsItsViewAndStartsAtItsOwnFirstRow)
{
    GridDriver list = showList();
    // Shift adds Qty as a second key. Customers sort by pinyin, 安达, 博远, 中山, and the two 中山 rows
    // then follow their quantities: Id 3 with 1, Id 1 with 2.
    list.clickHeader("Customer").clickHeader("Qty", Qt::ShiftModifier);
    EXPECT_EQ(list.column("Id"), (List{"2", "4", "3", "1"}));
    EXPECT_EQ(lines.row(0).id(), 1);
    // Without Shift the Customer key is dropped, and Qty, ascending until now, turns to
    // descending.
    list.clickHeader("Qty");
    EXPECT_EQ(grid->sorting(), "Qty:D");

    List focused;
    grid->onRowFocused([&](const DataRow &row) { focused << row.text("Id"); });
    MemoryTable fresh;
    fresh.copyFrom(lines);
    // Reloading the table must report one focus change, to Id 2: it is first in the sorted view,
    // though Id 1 is first in the table.
    lines.copyFrom(fresh);
    EXPECT_EQ(focused, List{"2"});

    grid->copyShownRowsTo(fresh);
    EXPECT_EQ(textsOf(fresh.rows()), (List{"2", "4", "1", "3"}));
}

TEST_F(Grid, FiltersIgnoreCaseAndNarrowEachOther)
{
    GridDriver list = showList();
    // The cursor stood on Id 1, which this filter hides, so it has to move to the first row that
    // remains.
    grid->setColumnFilter("Steel", {"H13"});
    EXPECT_EQ(list.column("Id"), (List{"2", "3"}));
    EXPECT_EQ(lines.id(), 2) << "the cursor leaves a hidden row";
    EXPECT_EQ(list.footer("Qty"), "11");
    EXPECT_EQ(grid->filterChoices("Customer"), (List{"安达", "中山"}));
    // A column's choices ignore its own filter, or the user could never widen it again; other
    // columns' filters do narrow them. "H13" and "h13" make one choice.
    EXPECT_EQ(grid->filterChoices("Steel"), (List{"H13", "P20", "S136"}));

    // Both words must occur in the row but may be in different columns, and amounts are searched
    // as shown: "0.20", not 0.2.
    grid->setFindText("中 0.20");
    EXPECT_EQ(list.column("Id"), List{"3"});
    grid->setFindText("none");
    EXPECT_FALSE(grid->focusedRow());
    grid->clearFilters();

    // The filter button sits near the right end of the header, hence ten pixels in from the
    // corner. The third choice, index 2, is 中山.
    QTest::mouseClick(grid->header(), Qt::LeftButton, {}, grid->headerRect("Customer").topRight() + QPoint(-10, 10));
    auto *choices = grid->findChild<DataGrid *>("checkList");
    GridDriver(choices).untick(2).press(Qt::Key_Return);
    EXPECT_EQ(list.column("Customer"), (List{"安达", "博远"}));
}

TEST_F(Grid, KeysPassOverGroupHeadingsAndExportExpandsThem)
{
    GridDriver list = showList();
    grid->groupBy({"Customer"});
    // Groups follow 安达, 博远, 中山. Down from the only 安达 row has to skip the 博远 heading and land on
    // the row beneath it.
    list.focusRow(0).press(Qt::Key_Down);
    EXPECT_EQ(list.cell("Customer"), "博远");
    grid->collapseAll();
    EXPECT_TRUE(grid->cellRect(lines.row(0), "Id").isNull());

    const QTemporaryDir folder;
    grid->column("Steel").hidden();
    grid->exportToXlsx(folder.filePath("list.xlsx"));
    const Sheet sheet = readFirstSheet(folder.filePath("list.xlsx"));
    // One heading line, three groups, four rows and one footer. The groups are collapsed on
    // screen, so the four rows are there only if the export expands them.
    ASSERT_EQ(sheet.rowCount(), 1 + 3 + 4 + 1);
    EXPECT_EQ(sheet.text(0, 2), "Qty");
    EXPECT_EQ(sheet.text(5, 0), "客户: 中山 (2)");
    // The group's subtotal, 2 + 1. Qty is in sheet column 2 because the hidden Steel is left out
    // while the grouped Customer keeps its column.
    EXPECT_EQ(sheet.text(5, 2), "3");
    EXPECT_EQ(sheet.text(6, 3), "1200.5") << "a number, not its text";
    EXPECT_EQ(sheet.text(8, 0), "共4行");
}

TEST_F(Grid, LayoutIsStoredByColumnName)
{
    GridDriver list = showList();
    const QByteArray designed = grid->saveLayout();
    int changes = 0;
    QObject::connect(grid, &DataGrid::layoutChanged, [&] { ++changes; });
    // Dropping left of the middle of Id puts Qty before it; a drop right of the middle would not
    // test the same thing.
    dragHeader(grid->headerRect("Qty").center(), grid->headerRect("Id").center() - QPoint(10, 0));
    const QRect steel = grid->headerRect("Steel");
    // Starting on the border between two headers resizes instead of moving. Each drag must count
    // as one change, however many mouse moves it takes.
    dragHeader({steel.right(), 10}, {steel.right() + 40, 10});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(grid->columnNames(), (List{"Qty", "Id", "Customer", "Steel", "Amt", "Missing"}));
    EXPECT_EQ(grid->headerRect("Steel").width(), steel.width() + 40);
    list.clickHeader("Qty");

    // A later set of columns under the same grid name: New is unknown to the stored layout, while
    // Customer and Missing are stored but no longer exist.
    DataGrid later("grid", &lines, {col("Id"), col("New"), col("Steel").internal(), col("Qty"), col("Amt")});
    later.column("Amt").visible(false);
    EXPECT_FALSE(later.restoreLayout("\x01 junk"));
    EXPECT_TRUE(later.restoreLayout(grid->saveLayout()));
    // Stored visibility does not override the program: Steel stays internal and Amt stays hidden,
    // though both were shown when the layout was saved. New keeps the second place it was declared
    // in.
    EXPECT_EQ(later.visibleColumnNames(), (List{"Qty", "New", "Id"}));
    EXPECT_EQ(later.sorting(), "Qty");

    grid->restoreLayout(designed);
    EXPECT_EQ(grid->saveLayout(), designed);
}

TEST_F(Grid, LinesAreTypedFromTheKeyboardAlone)
{
    List edits;
    GridDriver list =
        show({col("Customer").editable(),
              col("Qty").editable().onEdited([](const DataRow &line) { line.set("Amt", line.integer("Qty") * 1.5); }),
              col("Amt").editable().decimals(2)});
    grid->onCellEdited([&](const DataRow &, const QString &column) { edits << column; });

    // Return stores the customer and moves on to Qty. There the x is dropped and the full-width ４
    // is read as 4, while the table keeps 2 until the cell is left.
    list.typeKeys("东莞宏达模具厂").press(Qt::Key_Return).typeKeys("x４.");
    EXPECT_EQ(grid->pendingValue(), 4);
    EXPECT_EQ(lines.integer("Qty"), 2);
    list.press(Qt::Key_Tab);
    EXPECT_EQ(list.cell(0, "Customer"), "东莞宏达模具") << "no more than the field holds";
    EXPECT_EQ(grid->pendingValue(), 6) << "the editor opens on what the handler wrote";
    // The full-width stop serves as decimal point. A third decimal is not taken, so the result is
    // 7.25, where rounding would give 7.26.
    list.typeKeys("7。256").press(Qt::Key_Return);
    EXPECT_EQ(list.cell(0, "Amt"), "7.25");
    EXPECT_EQ(list.focusedRow(), 1);
    EXPECT_EQ(grid->focusedColumn(), "Customer");

    // Escape discards "oops", so the customer stays 安达. The 9 is then typed into Qty of row 2 and
    // has not been confirmed when the focus leaves.
    list.typeKeys("oops").press(Qt::Key_Escape).press(Qt::Key_Right).press(Qt::Key_Down).typeKeys("9");
    other->setFocus();
    EXPECT_EQ(list.column("Customer")[1], "安达");
    EXPECT_EQ(list.cell(2, "Qty"), "9") << "leaving the grid stores the cell";
    // Only what the user typed is reported. The handler on Qty wrote Amt twice without adding an
    // entry, and the cell left with Escape is absent.
    EXPECT_EQ(edits, (List{"Customer", "Qty", "Amt", "Qty"}));
}

TEST_F(Grid, TypingPaintsOnlyItsOwnLineAndLeavesNothingStaleOnScreen)
{
    QSet<qint64> painted;
    GridDriver list =
        show({col("Steel").editable(), col("Qty").editable().sum(),
              col("Customer").editable().onEdited([this](const DataRow &) { lines.row(3).set("Qty", 7); }),
              col("Amt").editable()});
    // The grid asks for a row's style while painting it, so the ids collected here tell which rows
    // were painted.
    grid->setRowStyle([&](const DataRow &line) { return painted.insert(line.id()), CellLook(); });
    const auto rowsPaintedFor = [&](const QString &typed) {
        // Paints still due from earlier steps must be finished before the set is cleared, or they
        // would be counted for this one.
        settle();
        painted.clear();
        list.typeKeys(typed).press(Qt::Key_Return);
        settle();
        // Taken before `window.grab()`, which renders the whole window afresh and would add every
        // row.
        const qsizetype count = painted.size();
        const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage();
        // What is on the screen must equal a complete new rendering; a difference means an area
        // that should have been repainted was not.
        EXPECT_TRUE(onScreen == window.grab().toImage()) << typed.toStdString();
        return count;
    };

    list.click(1, "Steel");
    EXPECT_EQ(rowsPaintedFor("P2"), 1);
    EXPECT_EQ(rowsPaintedFor("1234567"), 4) << "the column has grown";
    EXPECT_EQ(rowsPaintedFor("宏达"), 4) << "the handler has changed another row";
    EXPECT_EQ(rowsPaintedFor("1"), 4) << "the focus has gone to the next row";
}

TEST_F(Grid, TabLeavesAtBothEnds)
{
    GridDriver list = show({col("Qty").editable()});
    // Row 3 is the last and Qty the only editable column, so Tab has no next cell. It must store
    // the 6 and pass the focus on.
    list.focusRow(3).typeKeys("6").press(Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(list.cell("Qty"), "6");
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget()->objectName(), "cellEditor");
    list.focusRow(0).press(Qt::Key_Backtab);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(Grid, OutlivesItsTable)
{
    GridDriver list = show({col("Qty").editable().sum()});
    auto shortLived = std::make_unique<MemoryTable>();
    shortLived->copyFrom(lines);
    grid->setTable(shortLived.get());
    // Leaves an editor open with an unstored value, so that the table vanishes in the middle of an
    // edit.
    list.typeKeys("6");
    shortLived.reset();
    // Losing the focus would normally store the 6; with the table gone there is nowhere to store
    // it, and neither this nor the repaint may touch the old rows.
    other->setFocus();
    window.grab();
    EXPECT_EQ(list.footer("Qty"), "0");
}

TEST_F(Grid, WhatWasTypedIsStoredBeforeTheWindowActs)
{
    GridDriver list = show({col("Qty").editable()});
    List seen;
    // Reads the table and not the grid, so it sees a typed value only if that was stored before
    // the handler ran.
    const auto look = [&] { seen << lines.text("Qty"); };
    grid->onKey(QKeySequence::Paste, look);
    QObject::connect(window.addAction("copy line", Qt::Key_F8), &QAction::triggered, look);
    list.typeKeys("7").press(QKeySequence::Paste).typeKeys("8").press(Qt::Key_F8);
    EXPECT_EQ(seen, (List{"7", "8"}));

    list.typeKeys("9");
    lines.last(); // The grid settles, then stores the typing into its own row: two turns of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.cell(0, "Qty") != "8"; }));
    // The 9 belongs to row 0, where it was typed; the last row, current by then, keeps its 5.
    EXPECT_EQ(list.column("Qty"), (List{"9", "10", "1", "5"}));
}

TEST_F(Grid, ARefusalStaysOnItsCell)
{
    GridDriver list = show({col("Qty").spin(1, 99), col("Steel").choices({"P20", "H13"}),
                            col("Amt").editable().onEdited([](const DataRow &) { throw Error("没有价格"); }),
                            col("Customer").editable().accept([](auto &, auto &name) { return name != "无"; })});
    // Out of range, not in the list, and a handler that throws. The focus must stay on the cell
    // each time, and Escape gives the entry up so that the next can begin.
    for (const auto &[column, text] : {std::pair("Qty", "100"), {"Steel", "X"}, {"Amt", "1"}}) {
        list.type(0, column, text);
        EXPECT_EQ(grid->focusedColumn(), column);
        list.press(Qt::Key_Escape);
    }
    list.type(0, "Customer", "无");
    EXPECT_EQ(lines.row(0).values({"Qty", "Steel", "Customer"}),
              (NamedValues{{"Qty", 2}, {"Steel", "P20"}, {"Customer", "中山"}}));
    // Only the thrown error is shown to the user; the range, the list and `accept` refuse without
    // a message.
    EXPECT_EQ(desktop.takeMessages(), List{"没有价格"});

    grid->setEditableIf([](const DataRow &row, const QString &) { return row.id() != 2; });
    // Id 2 is closed to editing, so its 3 is ignored. Ctrl+Up then steps the next row's quantity
    // from 1 to 2.
    list.click(1, "Qty").typeKeys("3").press(Qt::Key_Down).press(Qt::CTRL | Qt::Key_Up);
    grid->setEditable(false);
    list.click(3, "Qty").typeKeys("3").press(Qt::Key_Return);
    EXPECT_EQ(list.column("Qty"), (List{"2", "10", "2", "5"}));
}

TEST_F(Grid, ListsNarrowWhileTyping)
{
    MemoryTable customers({{"Id", FieldType::Integer}, {"Code"}, {"Name"}});
    customers.append({{"Id", 7}, {"Code", "K07"}, {"Name", "宏达模具"}});
    customers.append({{"Id", 8}, {"Code", "K08"}, {"Name", "精诚五金"}});
    customers.first();
    GridDriver list = show({col("Steel").items({"", "718H", "718", "H13"}), col("Customer").choices({"理论", "实重"}),
                            col("Qty").lookup({&customers, "Id", {{"Code", "编码"}, {"Name", "名称"}}})});

    EXPECT_EQ(list.choices("Customer"), (List{"理论", "实重"}));
    // `items` only suggests: "71" is kept as typed although it begins two entries, and "718h"
    // takes the spelling of the list.
    list.type(0, "Steel", "71").type(1, "Steel", "718h").type(2, "Steel", "");
    // "71" narrows the list to 718H and 718, and the second Down reaches 718.
    list.click(3, "Steel").typeKeys("71").press(Qt::Key_Down).press(Qt::Key_Down).press(Qt::Key_Tab);
    EXPECT_EQ(list.column("Steel"), (List{"71", "718H", "", "718"}));

    // `choices` completes a part to the entry it matches. The lookup is found by name, shows the
    // code K08 and stores the Id 8.
    list.type(0, "Customer", "实").type("Qty", "五金");
    EXPECT_EQ(list.cell("Customer"), "实重");
    EXPECT_EQ(list.cell("Qty"), "K08");
    EXPECT_EQ(lines.integer("Qty"), 8);
    // Searching the lookup must not move the cursor of the table it reads.
    EXPECT_EQ(customers.id(), 7);

    list.click(1, "Customer").press(Qt::Key_F4);
    auto *choices = grid->findChild<DataGrid *>("choices");
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, {},
                      choices->cellRect(choices->shownRow(0), "Item").center());
    EXPECT_EQ(list.cell("Customer"), "理论");
    EXPECT_FALSE(choices->isVisible());
}

TEST_F(Grid, TickColumnFeedsTheFooter)
{
    int spreads = 0;
    GridDriver list = show(
        {col("Flag", "").tick().editableIf([](const DataRow &row) { return row.id() != 4; }).onAllTicked([&](bool) {
             ++spreads;
         }),
         col("Qty").sum()});
    grid->sumOnlyTicked("Flag");
    // The second tick falls on Id 4, which may not be ticked. Space ticks row 0 from its Qty cell,
    // so the sum is 10 + 2 = 12.
    list.tick(1).tick(3).click(0, "Qty").press(Qt::Key_Space);
    EXPECT_EQ(list.footer("Qty"), "12");
    // Ticking all skips Id 4 and its 5, giving 2 + 10 + 1 = 13. The handler runs once for each use
    // of tick all, not once per row.
    EXPECT_EQ(list.tickAll().footer("Qty"), "13");
    EXPECT_EQ(list.tickAll().footer("Qty"), "0");
    EXPECT_EQ(spreads, 2);
}

TEST_F(Grid, SelectionKeepsItsOrderAndNeverHoldsHiddenRows)
{
    GridDriver list = showList();
    grid->setSelection(DataGrid::Selection::CheckBoxes);
    grid->sumOnlySelected();
    // Ticks Ids 4, 1 and 3, then sorts by Qty into 3, 1, 4, 2. One list keeps the order of
    // ticking, the other follows the view.
    list.tick(3).tick(0).tick(2).clickHeader("Qty");
    EXPECT_EQ(textsOf(grid->selectedRowsInTickOrder()), (List{"4", "1", "3"}));
    EXPECT_EQ(textsOf(grid->selectedRows()), (List{"3", "1", "4"}));
    grid->setColumnFilter("Customer", {"中山", "安达"});
    // The filter hides Id 4, which leaves the selection, so the sum is 1 + 2; ticking all then
    // adds the 10 of Id 2.
    EXPECT_EQ(list.footer("Qty"), "3");
    EXPECT_EQ(list.tickAll().footer("Qty"), "13");
    fill();
    EXPECT_TRUE(grid->selectedRows().empty());

    grid->clearFilters();
    grid->sortBy({});
    grid->setSelection(DataGrid::Selection::MultiRow);
    // Shift selects rows 0 to 2 and Ctrl takes row 1 out again. The focus stays on row 1, so the
    // plain Down after it selects only row 2, Id 3.
    list.click(0, "Id").click(2, "Id", Qt::ShiftModifier).click(1, "Id", Qt::ControlModifier);
    EXPECT_EQ(textsOf(grid->selectedRows()), (List{"1", "3"}));
    list.press(Qt::Key_Down);
    EXPECT_EQ(textsOf(grid->selectedRows()), List{"3"});
}

TEST_F(Grid, ComesBackToWhereTheUserWas)
{
    // Ends on the first row, so the old position survives only if `KeepPosition` brings it back.
    const auto load = [this](int first) {
        lines.clear();
        for (int id = first; id < 200; ++id)
            add(id, {}, {}, 0, 0);
        lines.first();
    };
    load(0);
    GridDriver list = showList();
    list.focusRow(150);
    const int top = grid->verticalScrollBar()->value();
    ASSERT_GT(top, 100);
    {
        // The reload happens inside the block and the checks come after it, once `keep` has been
        // destroyed.
        const KeepPosition keep(grid, "Id");
        // Three rows fewer above make Id 150 row 147, so finding it again takes the key and not
        // the row number.
        load(3);
    }
    EXPECT_EQ(list.cell("Id"), "150");
    EXPECT_EQ(grid->verticalScrollBar()->value(), top);
    {
        const KeepPosition keep(grid, "Id");
        // Id 150 is gone and ten rows remain; the cursor goes to the last of them, not back to the
        // first.
        load(190);
    }
    EXPECT_EQ(list.cell("Id"), "199");
}

/// The widths at which a widget is painted.
class PaintedWidths : public QObject
{
public:
    explicit PaintedWidths(QWidget *widget) { widget->installEventFilter(this); }
    QList<int> widths;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            widths << static_cast<QWidget *>(watched)->width();
        // The event is only observed; returning true would swallow it and the widget would not be
        // painted.
        return false;
    }
};

TEST_F(Grid, ALongListIsPaintedOnceItsScrollBarIsInPlace)
{
    GridDriver list = showList();
    settle();
    ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
    const int wide = grid->viewport()->width();
    const PaintedWidths painted(grid->viewport());
    {
        const auto batch = lines.batchUpdate();
        for (int id = 5; id < 200; ++id)
            add(id, {}, {}, 0, 0);
    }
    // As a window does: it asks the list something, then paints at once to show the result.
    EXPECT_EQ(list.rowCount(), 199);
    window.repaint();
    settle();
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    const int narrow = grid->viewport()->width();
    EXPECT_LT(narrow, wide);
    // Without any recorded paint the comparison below would hold for two empty lists and prove
    // nothing.
    ASSERT_FALSE(painted.widths.isEmpty());
    EXPECT_EQ(painted.widths, QList<int>(painted.widths.size(), narrow));
}

TEST_F(Grid, RowsAreDraggedByTheirHandleAndOpenedByEnter)
{
    GridDriver list = show({col("Id"), col("Qty")});
    grid->onRowDropped(
        "Id", [](const DataRow &row) { return row.id() != 4; },
        [&](const DataRow &from, const DataRow &to) { lines.moveRow(from.index(), to.index()); });
    // Of four drags only the first counts: the next drops onto Id 4, the third drags Id 4 itself,
    // and the last starts outside the handle column.
    list.drag(0, "Id", 2).drag(0, "Id", 3).drag(3, "Id", 0).drag(0, "Qty", 1);
    EXPECT_EQ(list.column("Id"), (List{"2", "3", "1", "4"}));

    List opened;
    grid->onDoubleClick([&](const DataRow &row) { opened << row.text("Id"); });
    grid->column("Qty").onDoubleClick([&](const DataRow &) { opened << "fees"; });
    // The column's own handler takes the place of the grid's, so "fees" comes without an Id.
    // Return opens the focused row like a double click.
    list.doubleClick(0, "Qty").doubleClick(1, "Id").press(Qt::Key_Down).press(Qt::Key_Return);
    EXPECT_EQ(opened, (List{"fees", "3", "1"}));
}

TEST_F(Grid, TreeSurvivesOrphansAndCycles)
{
    const auto load = [this] {
        const auto batch = lines.batchUpdate();
        lines.create({{"Id", FieldType::Integer}, {"ParentId", FieldType::Integer}});
        // Id 3 comes before its parent 2, the parent of 4 does not exist, 5 and 6 are each other's
        // parent, and 7 is its own. All seven must still appear, each once.
        for (const auto &[id, parent] : {std::pair(1, -1), {3, 2}, {2, 1}, {4, 99}, {5, 6}, {6, 5}, {7, 7}})
            lines.append({{"Id", id}, {"ParentId", parent}});
        lines.first();
    };
    load();
    GridDriver list = show<DataTree>({col("Id")});
    auto *tree = static_cast<DataTree *>(grid);
    EXPECT_EQ(list.column("Id"), (List{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(tree->level(lines.find("Id", 3)), 2);
    EXPECT_EQ(textsOf(tree->childRows(lines.find("Id", 1))), List{"2"});

    // Id 1 starts collapsed, so Down goes past its descendants to 4. Right opens it, and Down then
    // reaches 2.
    EXPECT_EQ(list.press(Qt::Key_Down).cell("Id"), "4");
    EXPECT_EQ(list.press(Qt::Key_Up).press(Qt::Key_Right).press(Qt::Key_Down).cell("Id"), "2");
    load();
    EXPECT_TRUE(tree->isExpanded(lines.find("Id", 1)));
    // Moving the cursor to a hidden row opens the rows above it. Collapsing Id 1 afterwards would
    // hide that row, so the cursor moves up to 1.
    lines.locate("Id", 3);
    EXPECT_TRUE(tree->isExpanded(lines.find("Id", 2)));
    tree->setExpanded(lines.find("Id", 1), false);
    EXPECT_EQ(lines.id(), 1);
}

} // namespace
} // namespace quvex::test

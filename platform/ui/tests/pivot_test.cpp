/*
 * Feeds four sales into a pivot grid, moves fields between its areas, and checks the totals on
 * screen, in the field list and in an exported sheet. The fixture analyses the sales once; each
 * `moveField` then changes the arrangement left by the one before, so the steps within a test
 * depend on their order. Sum columns are numbered from the left, which means that the same name
 * stands for another total after a move.
 */
#include "platform/ui/pivot/pivot_field_list.h"
#include "platform/ui/pivot/pivot_grid.h"
#include "platform/workbook/sheet.h"
#include "tests/support/ui_driver.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace quvex::test {
namespace {

using List = QStringList;

class Pivot : public testing::Test
{
protected:
    Pivot()
    {
        // Ends with the constructor, so every later regrouping works from what `analyse` took
        // over.
        MemoryTable sales(
            {{"Month"}, {"Customer"}, {"Steel"}, {"Qty", FieldType::Integer}, {"Amt", FieldType::Decimal}});
        for (const auto &[month, customer, steel, quantity, amount] : {std::tuple("02", "中山", "P20", 1, 1000.1),
                                                                       {"01", "安达", "P20", 2, 0.2},
                                                                       {"01", "中山", "H13", 4, 30},
                                                                       {"01", "中山", "p20", 8, -0.1}})
            sales.append(
                {{"Month", month}, {"Customer", customer}, {"Steel", steel}, {"Qty", quantity}, {"Amt", amount}});
        pivot.analyse(sales, {{"Customer", "客户", PivotArea::Rows},
                              {"Amt", "金额", PivotArea::Data},
                              {"Absent", "无此字段", PivotArea::Data},
                              {"Month", "月份"},
                              {"Steel", "钢种"},
                              {"Qty", "件数"}});
    }

    ScriptedDesktop desktop;
    PivotGrid pivot{"pivot"};
    // Declared after `pivot` because it is built from its address.
    GridDriver table{&pivot};
};

TEST_F(Pivot, SumsByRowsAndColumnsWithTotals)
{
    EXPECT_EQ(table.column("Sum0"), (List{"0.20", "1,030.00"}));

    pivot.moveField("Steel", PivotArea::Rows);
    pivot.moveField("Month", PivotArea::Columns);
    EXPECT_EQ(table.captions(), (List{"客户 / 钢种", "01\n金额", "02\n金额", "总计\n金额"}));
    // "P20" and "p20" fall into one group, so 中山 has two steels and not three.
    EXPECT_EQ(table.column("Id"), (List{"安达", "P20", "中山", "H13", "P20"}));
    // Month 02 has a single sale. Where nothing was sold the cell is blank, not zero.
    EXPECT_EQ(table.column("Sum1"), (List{"", "", "1,000.10", "", "1,000.10"}));
    // Month 01 gives 0.2 + 30 - 0.1.
    EXPECT_EQ(table.footer("Sum0"), "30.10") << "a row and its parent count once";
    EXPECT_EQ(table.footer("Sum2"), "1,030.20");

    // Naming Customer puts Steel in front of it, so steels become the outer level and 中山 appears
    // under both.
    pivot.moveField("Steel", PivotArea::Rows, "Customer");
    pivot.moveField("Month", PivotArea::Filter);
    pivot.excludeValues("Month", {"02"});
    EXPECT_EQ(table.column("Id"), (List{"H13", "中山", "P20", "安达", "中山"}));
    EXPECT_EQ(table.footer("Sum0"), "30.10");

    pivot.moveField("Steel", PivotArea::Data);
    pivot.moveField("Customer", PivotArea::None);
    // With no row field left there is one line. It counts three steels, as the sale of month 02 is
    // still excluded.
    EXPECT_EQ(table.column("Sum1"), List{"3"}) << "texts are counted";
}

TEST_F(Pivot, FieldListFollowsAndMovesFields)
{
    PivotFieldList fields(&pivot);
    Window window(&fields);
    auto *available = window.find<QListWidget>("availableFields");
    ASSERT_EQ(available->count(), 3);
    EXPECT_EQ(available->item(1)->text(), "件数") << "in pinyin order";
    available->setCurrentRow(1);
    QTest::keyClick(available, Qt::Key_Return);
    // The list is read only after pending events have run, as it follows the pivot.
    settle();
    EXPECT_EQ(available->count(), 2);
    // A number field chosen with Return goes to the data area: 2 for 安达 and 1 + 4 + 8 for 中山.
    EXPECT_EQ(table.column("Sum1"), (List{"2", "13"}));
}

TEST_F(Pivot, PlainExportHasAColumnForEachRowField)
{
    pivot.moveField("Steel", PivotArea::Rows);
    // Collapsing must not shorten the export; the steel lines below are expected all the same.
    pivot.collapseAll();
    const QTemporaryDir folder;
    pivot.exportTable(folder.filePath("pivot.xlsx"));
    const Sheet sheet = readFirstSheet(folder.filePath("pivot.xlsx"));
    const auto line = [&](int row) { return List{sheet.text(row, 0), sheet.text(row, 1), sheet.text(row, 2)}; };
    EXPECT_EQ(line(0), (List{"客户", "钢种", "金额"}));
    EXPECT_EQ(line(3), (List{"中山", "小计", "1030"}));
    EXPECT_EQ(line(4), (List{"中山", "H13", "30"}));
    EXPECT_EQ(line(6), (List{"总计", "", "1030.2"}));
}

} // namespace
} // namespace quvex::test

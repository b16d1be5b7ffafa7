/*
 * Exports a grid, a table and a pivot analysis into a temporary folder and reads the first sheet
 * back. The three tests share a table of two rows, and the file dialogs and questions are answered
 * in advance through the scripted desktop.
 */
#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/workbook/sheet.h"
#include "shell/analysis/data_analysis.h"
#include "shell/helpers/exports.h"
#include "tests/support/ui_driver.h"

#include <QTemporaryDir>

namespace quvex::test {
namespace {

class Exports : public testing::Test
{
protected:
    Exports()
    {
        // "007" and "=1+1" would change if they were written as a number or a formula. The weights
        // add up to 7.28, the total that the analysis has to show.
        lines.append({{"Id", 1}, {"MouldNo", "007"}, {"Weight", 6.28}});
        lines.append({{"Id", 2}, {"MouldNo", "=1+1"}, {"Weight", 1}});
    }

    ScriptedDesktop desktop;
    QTemporaryDir folder;
    MemoryTable lines{{{"Id", FieldType::Integer},
                       {"MouldNo", FieldType::Text, 0, "模具编号", 10},
                       {"Weight", FieldType::Float, 0, "重量", 7}}};
};

TEST_F(Exports, GridGoesToTheSameFileWithOrWithoutAnExtension)
{
    const DataGrid grid("grid", &lines, {col("MouldNo", "模具")});
    // The dot in "2026.12" must not pass for the start of an extension; all three spellings lead
    // to one .xlsx file.
    for (const char *typed : {"2026.12对账", "2026.12对账.xls", "2026.12对账.xlsx"}) {
        desktop.pickFile(folder.filePath(typed)).expect("数据已成功导出,是否现在打开?请选择...");
        ExportGridToXlsx(&grid, "对账");
    }
    EXPECT_EQ(desktop.opened(), QStringList(3, folder.filePath("2026.12对账.xlsx")));
    EXPECT_EQ(readFirstSheet(desktop.opened().first()).text(2, 0), "=1+1");

    // An empty choice means the dialog was cancelled, so no question about opening follows.
    desktop.pickFile({});
    ExportGridToXlsx(&grid, "对账");
}

TEST_F(Exports, TableGivesItsTaggedFields)
{
    ASSERT_TRUE(SaveTableAsExcel(lines, folder.filePath("lines.xlsx"), true));
    const Sheet sheet = readFirstSheet(folder.filePath("lines.xlsx"));
    EXPECT_EQ((QStringList{sheet.text(0, 0), sheet.text(0, 1), sheet.text(0, 2), sheet.text(1, 0), sheet.text(1, 1)}),
              (QStringList{"模具编号", "重量", "提示消息", "007", "6.28"}));

    // A table without fields is refused, and so is a path that would need a folder inside an
    // existing file.
    EXPECT_FALSE(SaveTableAsExcel(MemoryTable(), folder.filePath("closed.xlsx"), false));
    EXPECT_FALSE(SaveTableAsExcel(lines, folder.filePath("lines.xlsx/in-a-file.xlsx"), false));
    EXPECT_EQ(desktop.takeBox().caption, "错误");
}

TEST_F(Exports, AnalysisOffersBothOfItsExports)
{
    desktop.onDialog([&](Window &analysis) {
        GridDriver pivot = analysis.grid("PivotGrid");
        EXPECT_EQ(pivot.captions(), (QStringList{"模具", "Weight"}));
        EXPECT_EQ(pivot.footer("Sum0"), "7.28");
        for (const char *item : {"导出XLS表(格式)", "导出XLS表(展开)"}) {
            desktop.pickFile(folder.filePath("pivot")).answer(Answer::Cancel);
            pivot.chooseFromMenu(item);
            // Row 3 holds the total, below the header and the two moulds.
            EXPECT_EQ(readFirstSheet(folder.filePath("pivot.xlsx")).text(3, 1), "7.28");
        }
        analysis.close();
    });
    ShowDataAnalysis(lines, {.rows = {{"MouldNo", "模具"}}, .data = {{"Weight"}}, .offered = {{"Id", "编号"}}});
    ASSERT_EQ(desktop.fileRequests().size(), 2);
    EXPECT_EQ(desktop.fileRequests()[0].suggestedName, "数据透视分析.xlsx");
    EXPECT_EQ(desktop.fileRequests()[1].suggestedName, "数据透视分析2.xlsx");
    EXPECT_TRUE(desktop.opened().isEmpty());
}

} // namespace
} // namespace quvex::test

/*
 * Covers the two ways of bringing in many lines at once: a workbook and a block pasted from the
 * clipboard. A workbook passes through a check of its headings, then a check of its rows whose
 * messages are written back into the first column, and is turned into named field values. A pasted
 * block is read in one call that returns either rows or a fault. Both results are flattened with
 * textOf, so one string comparison covers names, values and their order.
 */
#include "platform/data/value.h"
#include "sales/import/line_sheet.h"
#include "sales/import/pasted_block.h"
#include "tests/support/printers.h"
#include "tests/support/sheets.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quvex::sales {
namespace {

QString textOf(const NamedValues &values)
{
    QStringList texts;
    for (const auto &[field, value] : values)
        texts << field + "=" + asText(value);
    return texts.join(u' ');
}

class LineSheets : public testing::Test
{
protected:
    LineSheet sheet(const QStringList &rows, LineSheet::Kind kind = LineSheet::Kind::Sales) const
    {
        // Each call overwrites the same workbook. The two lists are the steels and sales types the
        // sheet may name.
        return {test::writeSheet(path, rows), kind, {{"P20", "Cr12MoV"}, {"精料"}}};
    }

    QTemporaryDir folder;
    // Depends on folder, which therefore has to be declared first.
    QString path = folder.filePath("lines.xlsx");
};

TEST_F(LineSheets, HeadingsMustNameWhatEveryLineNeeds)
{
    // Headings have synonyms, such as 数量 for 件数, but a leading blank already makes one unknown.
    // Unknown headings like 别的 are ignored.
    const std::pair<const char *, const char *> cases[] = {
        {"销售类型|钢种|件数|尺寸", "未找到【提示消息】列，请检查 ..."},
        {"消息|钢种|件数|尺寸", "未找到【销售类型】列，请检查 ..."},
        {"消息|销售类型|钢种| 件数|尺寸", "未找到【件数】列，请检查 ..."},
        {"消息|销售类型|钢种|数量|厚|长", "未找到【宽度】列，请检查 ..."},
        {"消息|销售类型|钢种|数量|规格|长", "不能同时存在尺寸和厚/宽/长！"},
        {"提示消息|销售类型|钢种编码|件数|厚度|宽度|长度|别的", ""},
    };
    for (const auto &[headings, fault] : cases)
        EXPECT_EQ(sheet({headings}).faultOfHeadings(), fault);
    EXPECT_EQ(sheet({"消息|钢种|件数|尺寸"}, LineSheet::Kind::HeatTreatment).faultOfHeadings(), "");
}

TEST_F(LineSheets, EachRowGetsItsLastFault)
{
    // P21 with 100000 pieces has two faults, and the later check, the one for the quantity, wins.
    // The first row shows what passes: steel in lower case, quantity 0, "12." as a number and -5
    // on a width of 100, whereas -5 on a thickness of 1 fails. Its old message has to be emptied.
    const std::pair<const char *, const char *> cases[] = {
        {"旧的|精料|p20|0|12.*100*200|0.5|-5|Y||1", ""},   {"|毛料|P20|1|1*2*3|0|0|||1", "加工类型错误"},
        {"|精料|P21|1|1*2*3|0|0|||1", "系统未维护此钢种"}, {"|精料|P21|100000|1*2*3|0|0|||1", "件数不正确"},
        {"|精料|P20|3.0|1*2*3|0|0|||1", "件数不正确"},     {"|精料|P20|1|50Φ*1000|0|0|||1", "圆钢尺寸不正确"},
        {"|精料|P20|1|50*1000|0|0|||1", "尺寸不正确"},     {"|精料|P20|1|1*2*3|-5|0|||1", "厚度+不正确"},
        {"|精料|P20|1|1*2*3|0|0|y||1", "圆环值不合法"},    {"|精料|P20|1|1*2*3|0|0||05|1", "材料单价不正确"},
        {"|精料|P20|1|1*2*3|0|0|||", "重量不正确"},
    };
    QStringList rows = {"消息|销售类型|钢种|件数|尺寸|+厚|+宽|圆环|材料单价|重量"};
    QStringList faults;
    for (const auto &[row, fault] : cases) {
        rows << row;
        faults << fault;
    }

    LineSheet lines = sheet(rows);
    EXPECT_FALSE(lines.checkRows());
    // An empty result means the workbook could be written; the faults themselves are read from the
    // file, one for each row.
    EXPECT_EQ(lines.writeBack(), "");
    EXPECT_EQ(test::messagesIn(path), faults);
}

TEST_F(LineSheets, RowsBecomeFieldsInTheListsSpelling)
{
    const QStringList rows = {"消息|销售类型|钢种|件数|规格|材料单价|热处理单价|重量|备注",
                              "|精料|CR12MOV|99999|φ50*10||8|3.5|急"};
    // The empty material price yields no field at all, and a given weight brings IsHandWt with it.
    // A round size gets Width 0.
    EXPECT_EQ(textOf(sheet(rows).lines(SizeOrder::Auto).at(0)),
              "IsHandWt=True SalesType=精料 SteelCode=Cr12MoV Qty=99999 Thick=50 Width=0 Length=10 HPrice=8 Weight=3.5 "
              "Remark=急");

    // Auto takes the smaller end as the thickness, whichever way round the size is written; the
    // other two orders go by position alone.
    EXPECT_EQ(textOf(splitSize("300*100*20", SizeOrder::Auto)), "Thick=20 Width=100 Length=300");
    EXPECT_EQ(textOf(splitSize("12.*100*300", SizeOrder::Auto)), "Thick=12 Width=100 Length=300");
    EXPECT_EQ(textOf(splitSize("300*100*20", SizeOrder::ThickFirst)), "Thick=300 Width=100 Length=20");
    EXPECT_EQ(textOf(splitSize("20*100*300", SizeOrder::LengthFirst)), "Thick=300 Width=100 Length=20");
}

TEST(PastedBlocks, AreTakenWholeOrNotAtAll)
{
    const std::vector<PastedBlock::Column> columns = {{"Remark", "备注"},
                                                      {"Qty", "件数", FieldType::Integer},
                                                      {"Thick", "厚度", FieldType::Float},
                                                      {"IsRing", "圆环", FieldType::Boolean}};
    // Rows count from 0, so this locks Qty in the third row and leaves the other cells open.
    const auto thirdRowLocksQty = [](int row, const QString &field, const NamedValues &) {
        return row != 2 || field != "Qty";
    };
    // The line break at the end adds no row, and empty cells leave their fields out. "true" is a
    // valid answer but "TRUE" is not.
    const std::pair<const char *, const char *> cases[] = {
        {"a|b\t99999\t1.25\tY\r\nc\t1\t\t\r\n", "Remark=a|b Qty=99999 Thick=1.25 IsRing=True;Remark=c Qty=1;"},
        {"a\nb", "Remark=a;Remark=b;"},
        {" \r\n", ""},
        {"a\t12.5", "第2列数据不合法，应为整数。"},
        {"a\t1\t3.456", "第3列数据不合法，应为整数或小数。"},
        {"a\t1\t3\tTRUE", "第4列数据不合法，应为[1/0/Y/N/true/false]。"},
        {"a\t1\t3\t0\tx", "第5列数据超出表格，不可粘贴！"},
        {"a\t1\nb\t2\nc\t3", "【件数】数据不可粘贴！"},
    };
    for (const auto &[text, expected] : cases) {
        const PastedBlock block = PastedBlock::read(text, columns, thirdRowLocksQty);
        // Fault and rows go into one string, so rows left over beside a fault would fail the
        // comparison.
        QString outcome = block.fault;
        for (const NamedValues &row : block.rows)
            outcome += textOf(row) + ";";
        EXPECT_EQ(outcome, expected);
    }
}

} // namespace
} // namespace quvex::sales

/*
 * Lays out small templates with known records and compares the resulting text, positions and page
 * counts. Most tests wrap a fragment with onePage, take their records from deliveryLines and read
 * the document back as text, in which tabs part the cells of a row and line breaks part the rows.
 * Tables of cases pair a template fragment with its expected text, so a new rule can usually be
 * covered by one more pair. The last test feeds in faulty templates and looks for the message that
 * names the fault.
 */
#include "platform/report/tests/samples.h"

namespace quvex::report {
namespace {

using testing::AllOf;
using testing::HasSubstr;

std::string textOf(const Template &source, const ReportData &data)
{
    return layOutReport(source, data).text().toStdString();
}

const Item &itemWith(const Page &page, const QString &text)
{
    const auto found = std::ranges::find(page.items, text, &Item::text);
    if (found == page.items.end())
        throw Error("No item says " + text);
    return *found;
}

TEST(ReportLayout, ALongDocumentRepeatsItsHeadsAndAddsUpItsGroups)
{
    // 70 lines make contracts of 25, 25 and 20 lines.
    const Document document = layOutReport(Template::parse(DeliveryNote), deliveryLines(70));
    ASSERT_EQ(document.pages.size(), 3u);
    for (int number = 0; const Page &page : document.pages) {
        EXPECT_THAT(page.text().toStdString(), AllOf(HasSubstr("送货单号：D26030001"), HasSubstr("序号\t钢种"),
                                                     HasSubstr("第 " + std::to_string(++number) + " 页 / 共 3 页")));
        // A4 less margins of 10 mm, with 0.1 mm of tolerance on each side: from 9.9 to 200.1
        // across and to 287.1 down.
        for (const Item &item : page.items)
            EXPECT_TRUE(QRectF(9.9, 9.9, 190.2, 277.2).contains(item.rect)) << item.text;
    }
    EXPECT_THAT(document.text().toStdString(),
                AllOf(HasSubstr("小计：\t325\t357.50\t3,282.50\n合同编号：Q2\n1\tNAK80\t26*100*200\t26\t28.60\t262.60"),
                      HasSubstr("合计：\t2485\t2733.50\t25,098.50")));

    // The long remark makes its whole row taller, and the empty rows push the signatures to the bottom.
    EXPECT_GT(itemWith(document.pages[0], "3*100*200").rect.height(), 9);
    EXPECT_GT(itemWith(document.pages[2], "客户签收：").rect.bottom(), 272);
}

TEST(ReportLayout, ExpressionsGiveTheirTexts)
{
    ReportData data = deliveryLines(4);
    // The value of Name looks like an expression and must come out as it stands. Qty is also a
    // field, which tells the two apart: plain [Qty] is the field and [$Qty] the variable.
    data.variables = {{"Name", "O'Neil [Qty] + 1"}, {"Qty", "变量"}, {"Null", {}}};
    data.functions << Function{"Twice", 1, [](const QVariantList &v) { return v[0].toDouble() * 2; }};

    // Evaluated on the first record, with Qty 1, P20 and no remark. Division by zero gives an
    // empty text, 2.675 rounds up to 2.68 although its binary value lies just below, and -0.001
    // loses its sign. "mm" means months in a date but minutes after "HH". SUM(Weight) is 1.1 * (1
    // + 2 + 3 + 4) = 11. First and Join pass over the empty remark, and names of fields and
    // functions ignore case.
    const std::pair<const char *, const char *> cases[] = {
        {"[Name]", "O'Neil [Qty] + 1"},
        {"[qty] [$Qty] [frxDBDataset1.Qty]", "1 变量 1"},
        {"[1 + 2 * 3 - -1] [(1 + 2) * 3] [8 / 2 / 2] [1 / 0]。", "8 9 2 。"},
        {"[SteelCode + ']:''' + Qty] [[x]", "P20]:'1 [x]"},
        {"[2.675:0.00] [1234567.5:#,##0.##] [-0.001:0.00]", "2.68 1,234,567.5 0.00"},
        {"[DeliveryDate:yyyy-mm-dd] [DeliveryDate:M月d日 HH:mm]", "2026-03-09 3月9日 00:00"},
        {"[IIF(Qty > 0 and not Remark, '是', '否')] [IIF(Null = '' or false, 1, 2)]", "是 1"},
        {"[SUM(Weight)] [SUM(Qty * 2)] [COUNT()] [COUNT(SteelCode = 'P20')]", "11 20 4 2"},
        {"[First(Remark, SteelCode)] [Join('/', Qty, Remark, Size)] [TWICE(Qty)]", "P20 1/1*100*200 2"},
    };
    for (const auto &[source, expected] : cases)
        EXPECT_EQ(textOf(onePage(QString("<band><text>%1</text></band>").arg(source)), data), expected) << source;
}

TEST(ReportLayout, TablesFilterNestHideAndBreak)
{
    ReportData data = deliveryLines(4);
    MemoryTable fees(Fields{{"LineQty", FieldType::Integer}, {"Item"}});
    fees.append({{"LineQty", 2}, {"Item", "运费"}});
    data.setDataset("fees", fees);
    // A dataset without fields or records: the table still prints its head, and a field name that
    // it cannot know is no error.
    data.setDataset("unopened", MemoryTable());

    const std::pair<const char *, const char *> cases[] = {
        {R"(<table filter="Qty > 2"><column>[Size]</column><column sum="1">[Qty]</column></table>)",
         "3*100*200\t3\n4*100*200\t4\n合计：\t7"},
        {R"(<table filter="Qty = 1"><column when="false">x</column><column blankZero="1">[0]件</column></table>)",
         "件"},
        {R"(<table line="Qty != 2"><column>[Qty]</column><detail when="Qty = 2"><row>二</row></detail></table>)",
         "1\n二\n3\n4"},
        {R"(<table><column>[Qty]</column>
              <table data="fees" filter="LineQty = Qty" hideEmpty="1"><column title="费用">[Item]</column></table>
            </table>)",
         "1\n2\n费用\n运费\n3\n4"},
        {R"(<title><text>题</text></title><header><text>页[Page]</text></header>
            <table rows="3" fill="3"><column>[Qty]</column></table><band><text>[Qty]</text></band>)",
         "题\n页1\n1\n2\n3\n页2\n4\n1"},
        {R"(<header><text>共[SUM(Qty)]</text></header>
            <table group="Qty > 2" newPage="1"><column>[Qty]</column></table>)",
         "共3\n1\n2\n共7\n3\n4"},
        {R"(<table group="Qty > 2" headPerGroup="1"><column title="头">[Qty]</column></table>)", "头\n1\n2\n头\n3\n4"},
        {R"(<table data="unopened"><column title="头">[Anything]</column></table>)", "头"},
    };
    for (const auto &[source, expected] : cases)
        EXPECT_EQ(textOf(onePage(source), data), expected) << source;
}

TEST(ReportLayout, PagesAndCheckBoxesAreSetByName)
{
    const Template source = Template::parse(R"(
        <report>
          <page name="Page1"><band><text>[Missing]</text></band></page>
          <page name="Page2"><band><row>
            <check name="CheckBox1" checked="true">放行</check><check name="CheckBox2">换料</check>
          </row></band></page>
        </report>)");
    // [Missing] would be an error if it were evaluated, so this also shows that a hidden page is
    // not laid out. A name that the template lacks, such as Page4, does no harm.
    ReportData data{.visible = {{"Page1", false}, {"Page4", false}}};
    EXPECT_EQ(textOf(source, data), "☑放行\t☐换料");
    // Values given by name override the "checked" attribute of the template.
    data.checked = {{"CheckBox1", false}, {"CheckBox2", true}};
    EXPECT_EQ(textOf(source, data), "☐放行\t☑换料");
    data.visible["Page2"] = false;
    // With both pages hidden the document still has one page.
    EXPECT_EQ(layOutReport(source, data).pages.size(), 1u);
}

TEST(ReportLayout, LabelsRunDownTheColumnsAndOntoTheNextSheet)
{
    const Template labels =
        onePage(R"(<table><detail height="100"><text>[Qty]</text></detail></table>)", R"(columns="4")");
    // Four columns share 190 mm, so each is 47.5 mm wide, and two labels of 100 mm fit below each
    // other in 277 mm. Label 4 is thus the second in the second column, at 10 + 47.5 = 57.5 and 10
    // + 100 = 110. Eight labels fill the sheet and the ninth starts the next one.
    const Document document = layOutReport(labels, deliveryLines(9));
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(itemWith(document.pages[0], "4").rect.topLeft(), QPointF(57.5, 110));
    EXPECT_EQ(itemWith(document.pages[1], "9").rect.topLeft(), QPointF(10, 10));
}

TEST(ReportLayout, NoTextIsLost)
{
    QStringList lines;
    for (int number = 0; number < 200; ++number)
        lines << QString("第%1行").arg(number);
    const ReportData data{.variables = {{"Long", lines.join("\r\n")}}};
    // One cell taller than a page has to be divided between pages. Its text must come back
    // complete and in order, with each "\r\n" read as one line break.
    const Document tall = layOutReport(onePage(R"(<band><row class="cell">[Long]</row></band>)"), data);
    EXPECT_EQ(tall.pages.size(), 4u);
    EXPECT_EQ(tall.text(), lines.join('\n'));

    const Document narrow = layOutReport(onePage(R"(<band><text width="18">[12345678.9:#,##0.00]</text>
        <text width="20" height="5" grow="0">一个放不下的很长的名称</text></band>)"),
                                         {});
    // The number is kept on one line, not broken at a comma or the point.
    EXPECT_EQ(narrow.pages[0].items[0].lines, "12,345,678.90");
    // With grow="0" the height is fixed, so the text is scaled down to fit.
    EXPECT_EQ(narrow.pages[0].items[1].rect.height(), 5);
    EXPECT_LT(narrow.pages[0].items[1].scale, 1);
}

TEST(ReportLayout, AFittingRowGivesTheRoomOfItsHiddenCellsToTheOthers)
{
    const auto widthOfA = [](const QString &fit) {
        const QString row = R"(<band><row class="cell" widths="* * *" %1><text>A</text><text>B</text>
            <text when="0">C</text></row></band>)";
        const Document document = layOutReport(onePage(row.arg(fit), R"(paper="100x50" margins="0")"), {});
        return itemWith(document.pages[0], "A").rect.width();
    };
    // Three equal shares of 100 mm leave A at 33.3 mm although C is hidden. With "fit" the two
    // visible cells share the width and get 50 mm each.
    EXPECT_NEAR(widthOfA(""), 100.0 / 3, 0.01);
    EXPECT_NEAR(widthOfA(R"(fit="1")"), 50, 0.01);
}

TEST(ReportLayout, AFaultyTemplateSaysWhatIsWrong)
{
    // The first case has a line break before its faulty text, which checks that the line number is
    // right. The cases with 100,000 brackets or boxes must end in an error and not exhaust the
    // stack.
    const std::pair<QString, const char *> cases[] = {
        {"<band>\n<text>[Price]</text></band>", "第2行有误：没有字段或变量【Price】"},
        {R"(<table data="frxDBRpt"/>)", "没有数据集【frxDBRpt】"},
        {"<band><text>[Run('ls')]</text></band>", "没有函数【Run】"},
        {"<band><text>[IIF(1)]</text></band>", "需要3个参数"},
        {"<band><text>[Qty +]</text></band>", "“Qty +”无法理解"},
        {"<band><text>[" + QString(100'000, '(') + "]</text></band>", "表达式过长"},
        {R"(<band hight="3"/>)", "没有属性 hight"},
        {R"(<band height="1e99"/>)", "不是有效的数字"},
        {R"(<band class="huge"/>)", "没有名为“huge”的样式"},
        {R"(<header height="300"/>)", "超出了纸张"},
        {"<script/>", "不能有 <script>"},
        {"<band>", "文件已损坏"},
        {QString("<box>").repeated(100'000), "嵌套过深"},
    };
    for (const auto &[source, expected] : cases) {
        // Parsing and layout both run inside the lambda, because faults show up in either: an
        // unknown attribute in the parser, a missing dataset only once there is data. There are no
        // records here, so a wrong field name is reported even for an empty table.
        EXPECT_THAT([&] { layOutReport(onePage(source), deliveryLines(0)); },
                    testing::ThrowsMessage<Error>(HasSubstr(expected)));
    }
    EXPECT_THROW(Template::parse(""), Error);
    EXPECT_THROW(Template::parse("<html/>"), Error);
    // A document type that declares an external entity is refused.
    EXPECT_THROW(Template::parse(R"(<!DOCTYPE r [<!ENTITY e SYSTEM "secret">]><report><page/></report>)"), Error);
}

} // namespace
} // namespace quvex::report

/*
 * Writes laid-out documents to files and reads them back with other programs or with Qt, so that
 * the exports are judged by what a reader sees. The shared fixture gives each test its own folder
 * and a delivery note of 70 lines on three pages. pdftotext, pdfinfo, python3 with openpyxl and
 * zbarimg must be installed, as outputOf fails the test when a program does not run to its end.
 */
#include "platform/core/files.h"
#include "platform/report/output/exports.h"
#include "platform/report/output/painting.h"
#include "platform/report/tests/samples.h"

#include <QTemporaryDir>

namespace quvex::report {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class ReportOutput : public testing::Test
{
protected:
    QTemporaryDir folder;
    Document note = layOutReport(Template::parse(DeliveryNote), deliveryLines(70));
};

TEST_F(ReportOutput, APdfCanBeSearchedForItsChineseText)
{
    const QString path = folder.filePath("note.pdf");
    exportPdf(note, path);
    EXPECT_THAT(outputOf("pdftotext", {path, "-"}), AllOf(HasSubstr("深圳市长虹五金制品厂"), HasSubstr("金额(元)"),
                                                          HasSubstr("25,098.50"), HasSubstr("页")));
    EXPECT_THAT(outputOf("pdfinfo", {path}), AllOf(testing::ContainsRegex("Pages: +3"), HasSubstr("(A4)")));
}

TEST_F(ReportOutput, EveryIdeographIsFoundInThePdfAsItWasWritten)
{
    // Characters such as 金, 长 and 页 have look-alikes among Unicode's radicals, which fonts may
    // draw with the same glyph. Text taken from the PDF must give the ordinary characters, or a
    // search for them finds nothing.
    const QString path = folder.filePath("steel.pdf");
    exportPdf(layOutReport(onePage("<band><text>塑胶模具钢，金长页，乳胶，胶水</text></band>"), {}), path);
    EXPECT_THAT(outputOf("pdftotext", {path, "-"}), HasSubstr("塑胶模具钢，金长页，乳胶，胶水"));
}

TEST_F(ReportOutput, AWorkbookHasTheTextsAndRealNumbers)
{
    const QString path = folder.filePath("note.xlsx");
    exportXlsx(note, path);
    EXPECT_EQ(outputOf("/usr/bin/python3", {"-X", "utf8", "-c", R"(
import openpyxl, sys
rows = [[value for value in row if value] for row in openpyxl.load_workbook(sys.argv[1]).active.values]
print([row for row in rows if row[:1] == ['合计：'] or '70*100*200' in row]))",
                                            path}),
              "[[20, 'NAK80', '70*100*200', 70, 77, 707], ['合计：', 2485, 2733.5, 25098.5]]");
}

TEST_F(ReportOutput, AJpegHoldsAllPages)
{
    exportJpeg(note, folder.filePath("note.jpg"));
    // The three pages stand below each other: 4209 / 3 = 1403 pixels each, which with a width of
    // 992 is A4 at 120 dots per inch.
    EXPECT_EQ(QImage(folder.filePath("note.jpg")).size(), QSize(992, 4209));
}

TEST_F(ReportOutput, APreparedReportComesBackAsItWas)
{
    const QString path = folder.filePath("note.fp3");
    note.save(path);
    EXPECT_EQ(renderPage(Document::load(path).pages.at(2), 50), renderPage(note.pages[2], 50));
    // Cuts the saved file short, which must be reported instead of giving part of a document.
    writeFile(path, readFile(path).left(5000));
    EXPECT_THROW(Document::load(path), Error);
}

TEST_F(ReportOutput, EveryKindOfBarcodeIsReadByAScanner)
{
    const auto scan = [&](const QString &type, const QString &text) {
        const Template source =
            onePage(QString(R"(<band><barcode type="%1">[Text]</barcode></band>)").arg(type), R"(paper="240x45")");
        const QString path = folder.filePath("code.png");
        renderPage(layOutReport(source, {.variables = {{"Text", text}}}).pages[0], 300).save(path);
        return outputOf("zbarimg", {"--quiet", "--nodbus", "--xml", path});
    };
    // The 64 characters from "_" down to the blank, the printable ones of Code 128's set A, in a
    // single barcode.
    QString allOfSetA;
    for (char16_t code = u'_'; code >= u' '; --code)
        allOfSetA += QChar(code);

    const std::tuple<const char *, QString, const char *> cases[] = {
        {"code39", "Q2603-001", "CODE-39"},      {"code128", "gx01-20260309", "CODE-128"},
        {"code128a", "10001", "CODE-128"},       {"code128a", allOfSetA, "CODE-128"},
        {"gs1-128", "JC-01", "modifiers='GS1'"}, {"qr", "IV26030001-7", "QR-Code"},
    };
    for (const auto &[type, text, kind] : cases)
        EXPECT_THAT(scan(type, text), AllOf(HasSubstr(kind), HasSubstr("CDATA[" + text.toStdString() + "]"))) << type;
    // These have the check values that no character has.
    for (const char *text : {"~", "!O", "\"O", "#O", "$O", "%O", "&O", "'O", "(O"})
        EXPECT_THAT(scan("code128a", text), HasSubstr(std::string("CDATA[") + text + "]"));

    // Code 39 has no Chinese characters, so the item shows its text in place of bars.
    const Document unfit = layOutReport(onePage(R"(<band><barcode type="code39">锯床</barcode></band>)"), {});
    EXPECT_EQ(unfit.pages[0].items[0].lines, "锯床");
}

TEST_F(ReportOutput, PicturesAndChartsAreDrawn)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(folder.filePath("mill.png"));
    writeFile(folder.filePath("text.png"), "no picture");
    ReportData data = deliveryLines(4);
    data.variables = {{"FileName", folder.filePath("mill.png")}};
    Template source = onePage(R"(<band><picture path="[FileName]" height="20"/><picture path="text.png"/>
        <chart type="pie" label="SteelCode" value="Qty"/><chart label="Size" value="Qty" top="2"/></band>)");
    // Pictures with a relative path are looked for beside the template, so text.png is found but
    // cannot be read as an image.
    source.path = folder.filePath("a.fr3");

    const Page page = layOutReport(source, data).pages[0];
    // At 25.4 dots per inch a pixel is a millimetre, so this point lies 10 mm inside the margins,
    // within the first picture.
    EXPECT_EQ(renderPage(page, MillimetresPerInch).pixelColor(20, 20), Qt::red);
    EXPECT_FALSE(page.items[1].drawing);
    // Records with the same label are added up: P20 has 1 + 3 = 4 of 10 pieces, NAK80 has 2 + 4 =
    // 6.
    EXPECT_EQ(Page{.items = page.items[2].drawing->texts}.text(), "P20  40.0%\nNAK80  60.0%");
    // top="2" counts the bar for the rest: the largest value, 4, stays and 1 + 2 + 3 = 6 is
    // gathered under 其他.
    EXPECT_EQ(Page{.items = page.items[3].drawing->texts}.text(), "4\n4*100*200\n6\n其他");
}

} // namespace
} // namespace quvex::report

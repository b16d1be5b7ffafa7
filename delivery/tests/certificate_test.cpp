/*
 * Tests the composition table directly, and the certificate window QC_04 and the report window
 * QC_06 through scripted clicks. Answers to dialogs, file choices and printers are queued on the
 * desktop before the press that needs them, and messages are taken afterwards. The results are
 * then read from the grids, the printed pages, the server's folder and the database.
 */
#include "delivery/certificates/composition.h"
#include "platform/core/files.h"
#include "tests/support/demo_contracts.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace quvex::delivery {
namespace {

using test::Printout;
using test::Window;
using testing::HasSubstr;
using testing::Not;

TEST(Composition, ElementsBeyondTwentyGoOnInAFurtherRow)
{
    // Twenty elements fit a row, so E21 opens a second one as its Title1 and Text1, with SteelCode
    // repeated. E20 has no value here and still gets its title.
    Fields fields = {{"SteelCode"}, {"硬度"}, {"SteelId"}};
    for (int number = 1; number <= 21; ++number)
        fields << Field{"E" + QString::number(number)};
    MemoryTable composition(fields), table;
    composition.append({{"SteelCode", "P20"}, {"硬度", "30HRC"}, {"E1", "0.3"}, {"E21", "≤0.1"}});

    tabulateComposition(composition, table);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.row(0).text("Hardness") + table.row(0).text("Text1") + table.row(0).text("Title20"), "30HRC0.3E20");
    EXPECT_EQ(table.row(1).text("SteelCode") + table.row(1).text("Title1") + table.row(1).text("Text1"), "P20E21≤0.1");
}

/// Contract 70 has five lines: two of SKD61, then three of SKD11.
class Certificates : public test::DemoContracts
{
protected:
    /// Makes the certificate of contract 70, which is then focused, and returns its number.
    QString make()
    {
        desktop.onDialog([this](Window &dialog) {
            dialog.press("rbQuoNumber").type("edtQuoNumber", number(70));
            test::saveScreen(clerk, "QC_04-new");
            dialog.press("Button6");
        });
        window.press("Button3");
        const QString made = window.grid().cell("BillNo");
        EXPECT_EQ(desktop.takeMessage(), "产生新单号【" + made + "】");
        return made;
    }

    QString stored(const QString &certificate, const QString &columns)
    {
        // Several columns come back joined by a bar, and a missing value as NULL, for example
        // 24B777|120|NULL.
        return clerk.sql("SELECT " + columns + " FROM QC_Certificate_Head WHERE BillNo = '" + certificate + "'");
    }

    // With no file stored, the double click asks for one to upload; once there is one, it opens a
    // dialog to view or remove it.
    void openMillFile() { window.grid().doubleClick(window.grid().focusedRow(), "FileName"); }

    void upload(const QString &name, const QByteArray &content)
    {
        writeFile(folder.filePath(name), content);
        desktop.pickFile(folder.filePath(name));
        openMillFile();
    }

    void search(const test::Clerk::Script &script)
    {
        desktop.onDialog([&](Window &dialog) {
            script(dialog);
            dialog.press("btnClose");
        });
        // Shift turns the query button into the search by lines; a plain press just reruns the
        // list.
        QTest::mouseClick(window.find<QAbstractButton>("btnQry"), Qt::LeftButton, Qt::ShiftModifier);
        QTest::keyRelease(window.widget(), Qt::Key_Shift);
    }

    QTemporaryDir folder;
    Window window = clerk.open("QC_04");
};

TEST_F(Certificates, ANoteGetsOneCertificateWhichIsRemadeOnlyWithConsent)
{
    const QString note = clerk.value("SELECT DeliveryNo FROM DV_Delivery_Head WHERE Id = 60");
    const QString existing = clerk.value("SELECT BillNo FROM QC_Certificate_Head WHERE DeliveryId = 60");
    const QString others = "SELECT COUNT(*) FROM QC_Certificate_Head";
    const QString before = clerk.value(others);
    desktop.onDialog([&](Window &dialog) {
        dialog.press("Button6");
        EXPECT_EQ(desktop.takeMessage(), "送货单号不能为空，请检查 ...");
        dialog.type("edtDeliveryNo", "D0").press("Button6");
        EXPECT_EQ(desktop.takeMessage(), "送货单号不存在，请检查 ...");

        // Cancelling leaves the certificate as it was, still with its print stamp. The second
        // press consents and remakes it under the same number, which is why the count at the end
        // is unchanged.
        desktop.expect("是否重新生成", Answer::Cancel);
        dialog.type("edtDeliveryNo", note).press("Button6");
        EXPECT_EQ(stored(existing, "PrintBy"), "周敏");
        desktop.expect("是否重新生成").expect("产生新单号【" + existing + "】");
        dialog.press("Button6");
    });
    window.press("Button3");

    EXPECT_EQ(window.grid().cell("BillNo"), existing);
    EXPECT_EQ(window.grid("tbLine").column("DeliveryNo"), QStringList(3, note));
    EXPECT_NE(window.grid().cell("fStove"), "");
    EXPECT_EQ(clerk.value(others), before);
}

TEST_F(Certificates, TheCompositionFollowsTheOriginAndASplit)
{
    // The second element's name, x']--, holds a quote and a bracket and must still reach the grid
    // unchanged as a column name.
    clerk.sql(R"(INSERT INTO BS_Steel_Element (SteelId, Production, Element, Value)
                 VALUES (7, '日本', 'C', '0.38'), (7, '日本', 'x'']--', '1'))");
    const QString first = make();
    test::GridDriver elements = window.grid("tbElement");
    EXPECT_EQ(elements.captions().join(' '), "钢种 硬度 C Si Mn Cr Mo V P S");
    EXPECT_EQ(elements.column("C").join(' '), "0.35-0.42 1.40-1.60");
    test::saveScreen(clerk, "QC_04-filled");

    // Only SKD61 has a value for this origin, so its carbon becomes 0.38 and SKD11 keeps its
    // range.
    desktop.onDialog([](Window &dialog) { dialog.pick("cbbProduction", "日本").press("Button12"); });
    window.press("N5");
    EXPECT_EQ(elements.column("C").join(' '), "0.38 1.40-1.60");
    EXPECT_EQ(elements.cell(0, "x']--"), "1");

    desktop.onDialog([](Window &dialog) {
        dialog.grid().tick(0).tick(1);
        dialog.press("btnOK");
    });
    window.press("N3");
    EXPECT_EQ(desktop.takeMessage(), "产生新的证书编号【" + window.grid().cell("BillNo") + "】。");
    EXPECT_EQ(elements.column("C").join(' '), "0.38");
    window.grid().focusRow("BillNo", first);
    EXPECT_EQ(window.grid("tbLine").column("LineNo").join(' '), "3 4 5");
    EXPECT_EQ(elements.column("SteelCode").join(' '), "SKD11");
}

TEST_F(Certificates, APrintShowsTheMillsDataAndPictureAndStampsItsFirstTime)
{
    const QString certificate = make();
    desktop.onDialog([this](Window &dialog) {
        dialog.type("edtStove", "24B777").pick("cbbDeliveryStatus", "预硬化").type("edtThick", "120");
        test::saveScreen(clerk, "QC_04-mill");
        dialog.press("Button1");
    });
    window.press("N1");
    EXPECT_EQ(stored(certificate, "fStove, fThick, fWidth"), "24B777|120|NULL");

    const Printout plain = Printout(desktop).look();
    window.press("Button2");
    EXPECT_THAT(plain.text(), HasSubstr("24B777"));
    EXPECT_THAT(plain.text(), HasSubstr("4.80-5.50"));
    EXPECT_EQ(plain.pageCount(), 1);

    // A plain blue picture is easy to recognise on the page added for it: the centre of page 2
    // must have exactly its colour.
    QImage scan(60, 80, QImage::Format_RGB32);
    scan.fill(Qt::blue);
    scan.save(folder.filePath("scan.png"));
    desktop.pickFile(folder.filePath("scan.png"));
    openMillFile();
    const Printout first = Printout(desktop).print();
    window.press("Button2");
    first.savePages(folder.filePath("page"));
    const QImage attachment(folder.filePath("page-2.png"));
    EXPECT_EQ(attachment.pixelColor(attachment.rect().center()), QColor(Qt::blue));
    EXPECT_EQ(window.grid().findRow("BillNo", certificate), -1);

    // The first print took the certificate off the list, so a second user needs chkReprint to
    // reach it. PrintBy keeps the first name and only LastPrintBy changes.
    clerk.signInAs("zhou");
    window = clerk.open("QC_04");
    window.tick("chkReprint").grid().focusRow("BillNo", certificate);
    Printout(desktop).print();
    window.press("Button2");
    EXPECT_EQ(stored(certificate, "PrintBy, LastPrintBy"), "管理员|周敏");
}

TEST_F(Certificates, AMillFileIsAPictureOfAtMostTwoMegabytes)
{
    const QString certificate = make();
    const QString onServer = clerk.server.filePath("Org1/imgs/certificate/" + certificate + ".jpg");
    // Exactly 2,097,152 bytes are accepted, and one more is refused.
    const QByteArray largest(2 * 1024 * 1024, 'x');
    upload("large.jpg", largest + 'x');
    EXPECT_EQ(desktop.takeMessage(), "图片大小不能大于2MB，请压缩！");
    upload("scan.desktop", "x");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("只能是图片"));
    upload("scan.jpg", largest);
    EXPECT_EQ(window.grid().cell("FileName"), certificate + ".jpg");

    desktop.onDialog([this](Window &dialog) {
        test::saveScreen(clerk, "QC_04-file");
        dialog.press("Button9");
    });
    openMillFile();
    ASSERT_EQ(desktop.opened().size(), 1);
    EXPECT_TRUE(readFile(desktop.opened().first()) == largest);

    desktop.onDialog([](Window &dialog) { dialog.press("Button10"); });
    openMillFile();
    EXPECT_EQ(stored(certificate, "FileName"), "NULL");
    EXPECT_FALSE(QFile::exists(onServer));

    // A stored name with folders in it is refused, and one without a file behind it is reported
    // when printing. The UPDATE has no WHERE, so it does not matter which row is focused after the
    // query.
    for (const auto &[name, refusal] :
         {std::pair{"..\\status\\制单.png", "只能是图片"}, {"gone.png", "图片下载失败"}}) {
        clerk.sql(QString("UPDATE QC_Certificate_Head SET FileName = '%1'").arg(name));
        window.press("btnQry").press("Button2");
        EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr(refusal));
    }
}

TEST_F(Certificates, ASearchByLinesTakesOneThicknessExactlyAndOneLengthAsABound)
{
    make();
    clerk.sql("UPDATE QC_Certificate_Line SET Thick = 333, Length = 5000 WHERE Id = (SELECT MAX(Id) FROM "
              "QC_Certificate_Line)");
    search([this](Window &dialog) {
        const auto found = [&](const char *box, const char *value) {
            // The box is emptied after each search, so that the next one filters by its own value
            // alone.
            dialog.type(box, value).press("Button11").type(box, "");
            return window.grid().rowCount();
        };
        // One thickness alone means exactly that thickness in either box, so 332 does not find
        // 333, whereas 4000 as the lower length does find 5000.
        EXPECT_EQ(found("edtThickFrom", "332"), 0);
        EXPECT_EQ(found("edtThickTo", "333"), 1);
        EXPECT_EQ(found("edtLengthFrom", "4000"), 1);
        EXPECT_EQ(found("edtLengthTo", "10"), 0);
        EXPECT_EQ(found("edtMouldNo", "2470"), 1);
        test::saveScreen(clerk, "QC_04-search");
        found("edtWidthFrom", "12.345");
        EXPECT_EQ(desktop.takeMessage(), "宽度不正确，请检查 ...");
    });
}

TEST_F(Certificates, AReprintNeedsItsRightAlsoAfterASearchByLines)
{
    // The certificate found is already printed, so the button asks for the reprint right although
    // chkReprint was not ticked.
    clerk.revokeButtons();
    search([](Window &dialog) { dialog.press("Button11"); });
    window.grid().focusRow("PrintBy", "周敏");
    window.press("Button2");
    EXPECT_NE(desktop.takeMessage(), "");
}

class InspectionReports : public test::DemoContracts
{
};

TEST_F(InspectionReports, AContractLeavesTheListOnlyAfterARealPrint)
{
    Window list = clerk.open("QC_06");
    EXPECT_FALSE(isListed(list, 71)) << "its customer wants no report";
    const Printout whole = Printout(desktop).look();
    focus(list, 70).press("btnPrint");
    EXPECT_THAT(whole.text(), HasSubstr("SKD11"));

    // Rows 0 and 1 are the SKD61 lines. Printing this part is enough to take the whole contract
    // off the list.
    focus(list, 70).tick("chkSplit").grid("tbLine").tick(1).tick(0);
    const Printout part = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_THAT(part.text(), HasSubstr("SKD61"));
    EXPECT_THAT(part.text(), Not(HasSubstr("SKD11")));
    EXPECT_FALSE(isListed(list, 70));

    // Another name is put in, so that it would show if the reprint overwrote the first stamp.
    change(70, "FQCPrintBy = '周敏'");
    const Printout again = Printout(desktop).print();
    focus(list.tick("chkSplit", false).tick("chkReprint"), 70).press("btnPrint");
    EXPECT_THAT(again.text(), HasSubstr("重印"));
    EXPECT_EQ(head(70, "FQCPrintBy"), "周敏");
}

} // namespace
} // namespace quvex::delivery

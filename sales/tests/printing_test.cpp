/*
 * Follows a contract from its printed rows through preview, print and picture to the signed copy
 * that comes back, and ends with the picture viewer. A Printout is set up before the action that
 * prints and decides whether that is a real print or just a look; its text is examined afterwards.
 * The head's PrintBy and ReturnBy columns record what has happened, and the windows' lists depend
 * on them, so the tests check both the database and the list.
 */
#include "platform/core/files.h"
#include "sales/dialogs/op_show_picture.h"
#include "sales/print/contract_data.h"
#include "sales/print/contract_print.h"
#include "shell/session/session.h"
#include "tests/support/demo_contracts.h"

#include <QTemporaryDir>

namespace quvex::sales {
namespace {

using test::Printout;
using test::Window;
using testing::HasSubstr;
using testing::Not;

using ContractPrinting = test::DemoContracts;

TEST_F(ContractPrinting, FeeItemsFollowTheirLineAndContractFeesComeLast)
{
    clerk.sql(R"(
        UPDATE OP_Quotation_Line SET IsActive = 0, QuoStatus = '已取消' WHERE HeadId = 74 AND LineNo = 2;
        UPDATE BS_Employee_List SET Tel = CASE Id WHEN 4 THEN '111' WHEN 6 THEN '222' ELSE '' END;
        UPDATE OP_Quotation_Head
        SET SalesMan = (SELECT STRING_AGG(EmpName, ';') FROM BS_Employee_List WHERE Id IN (4, 5, 6)) WHERE Id = 74)");
    // The table starts without fields; fillContractRows creates them along with the rows.
    MemoryTable rows;
    fillContractRows(rows, readContractHead(74));

    EXPECT_EQ(rows.columnValues("LineNo"), (QVariantList{1, 3, 4, 5, 0, 999}));
    EXPECT_EQ(rows.fieldCount(), 85);
    EXPECT_EQ(rows.row(4).text("Item"), "吊环孔");
    EXPECT_EQ(rows.row(5).text("Size") + rows.row(5).text("LineAmt"), "运费180");
    // Three salesmen are named on the head, but the one without a telephone adds no empty entry.
    EXPECT_EQ(rows.row(5).text("SalesTel"), "111;222");
}

TEST_F(ContractPrinting, ThePrintedPdfCanBeSearchedForTheCustomersName)
{
    Window list = clerk.open("OP_03").tick("chkReprint");
    const Printout contract = Printout(desktop).print();
    list.grid().focusRow("CustNumber", "K0002");
    list.press("btnPrint");
    // The name must be in the PDF as text; drawn as a picture or as bare outlines it could not be
    // found.
    EXPECT_THAT(contract.printedText(), HasSubstr("深圳市博远塑胶模具有限公司"));
}

TEST_F(ContractPrinting, OnlyARealPrintTakesAContractOffTheList)
{
    Window list = clerk.open("OP_03");
    // Thousands separators are removed here and from the printout, so that the two may group
    // digits differently.
    const QString amount = focus(list, 74).grid().cell("Amt").remove(',');
    const Printout look = Printout(desktop).look();
    list.press("btnPrint");
    EXPECT_THAT(look.text(), HasSubstr(number(74).toStdString()));
    EXPECT_THAT(QString::fromStdString(look.text()).remove(',').toStdString(), HasSubstr(amount.toStdString()));
    EXPECT_EQ(head(74, "PrintBy"), "NULL");

    Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_EQ(head(74, "PrintBy"), "管理员");
    EXPECT_FALSE(isListed(list, 74));

    // A reprint must keep the name of whoever printed first.
    change(74, "PrintBy = '黄丽华'");
    Printout(desktop).print();
    focus(list.tick("chkReprint"), 74).press("btnPrint");
    EXPECT_EQ(head(74, "PrintBy"), "黄丽华");

    list.tick("chkReprint", false);
    clerk.revokeButtons();
    list.press("chkReprint");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("没有权限"));
    // Without the permission the box has to end up both unticked and disabled; either one failing
    // fails the check.
    EXPECT_FALSE(list.isChecked("chkReprint") || list.isEnabled("chkReprint"));
}

TEST_F(ContractPrinting, APreviewShowsTheCustomersAttributesAndStampsNothing)
{
    const Printout sales = Printout(desktop).print();
    // The preview stamps nothing even when its dialog is answered with a real print. The contract
    // is marked as not approved on the paper instead.
    ContractPrint().preview(77);
    EXPECT_THAT(sales.text(), HasSubstr("前模仁"));
    EXPECT_THAT(sales.text(), HasSubstr("未经审核"));
    EXPECT_EQ(head(77, "PrintBy"), "NULL");

    const Printout heat = Printout(desktop).look();
    ContractPrint().preview(76);
    EXPECT_THAT(heat.text(), HasSubstr("真空淬火"));
    // A heat-treatment contract has its own layout, without a material price.
    EXPECT_THAT(heat.text(), Not(HasSubstr("材料单价")));
}

TEST_F(ContractPrinting, APictureThatCannotBeMadeLeavesNoEarlierOne)
{
    const QString picture = ContractPrint().exportPicture(84);
    EXPECT_EQ(QFileInfo(picture).fileName(), number(84) + ".jpg");
    EXPECT_FALSE(QImage(picture).isNull());

    // The template is broken on purpose after a first picture was made. The failed export must
    // remove that picture, or an outdated one would pass for the new.
    writeFile(session().localOrgPath("reports/quotation/购销合同.fr3"), "<report>");
    EXPECT_ANY_THROW(ContractPrint().exportPicture(84));
    EXPECT_FALSE(QFile::exists(picture));
}

TEST_F(ContractPrinting, TheDeliveryDateMayChangeForThreeDays)
{
    // Approval is set to 10:00 four days ago for 74 and five days ago for 75. Counting from
    // midnight keeps the result independent of the hour at which the test runs.
    change(74, "ApproveTime = DATEADD(HOUR, 10 - 4 * 24, CAST(CAST(GETDATE() AS DATE) AS DATETIME))");
    change(75, "ApproveTime = DATEADD(HOUR, 10 - 5 * 24, CAST(CAST(GETDATE() AS DATE) AS DATETIME))");
    Window list = clerk.open("OP_03");
    EXPECT_FALSE(focus(list, 75).isEnabled("N5") || list.isEnabled("N2"));

    desktop.onDialog([](Window &dialog) { dialog.type("dtpPlan", "2040-05-06").press("btnOK"); });
    focus(list, 74).grid().chooseFromMenu("修改交货期");
    EXPECT_EQ(list.grid().cell("DeliveryDate"), "2040-05-06");
}

TEST_F(ContractPrinting, TheDetailViewBeginsWithTheContractsFees)
{
    clerk.sql("UPDATE BS_Customer_List SET Attribute3 = '图号' WHERE Id = 11");
    Window list = clerk.open("OP_03");
    desktop.onDialog([&](Window &detail) {
        EXPECT_TRUE(detail.caption().startsWith("报价合同详情【合同日期:20"));
        EXPECT_EQ(detail.text("edtQuoNumber") + '|' + detail.text("dtpDeliveryDate"),
                  head(74, "QuoNumber, CONVERT(CHAR(10), DeliveryDate, 20)"));
        EXPECT_EQ(detail.isChecked("chkTax"), head(74, "IsTax") == "1");
        EXPECT_EQ(detail.grid().cell(0, "SalesType"), "运费");
        // The customer's Attribute3 becomes the heading of an extra column between the two
        // remarks.
        EXPECT_EQ(detail.grid().captions().last(3), (QStringList{"备注", "图号", "生产备注"}));
        EXPECT_EQ(detail.grid().footer("LineAmt").remove(',').toDouble(),
                  list.grid().cell("Amt").remove(',').toDouble());
        test::saveScreen(clerk, "OP_03-detail");
        detail.close();
    });
    focus(list, 74).press("btnDetails");
}

TEST_F(ContractPrinting, ASignedCopyIsKeptAndOpensAgain)
{
    const QString scan = clerk.server.scratchDirectory() + "/scan.PDF";
    const QString program = clerk.server.scratchDirectory() + "/scan.desktop";
    writeFile(scan, "signed");
    writeFile(program, "run me");

    Window list = clerk.open("OP_04");
    // The files are handed out in this order: the first attempt is refused for its type, the
    // dialog stays open and the second succeeds.
    desktop.pickFile(program).pickFile(scan).onDialog([&](Window &dialog) {
        EXPECT_FALSE(dialog.isEnabled("btnConfirm"));
        dialog.press("btnFile").press("btnConfirm");
        EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("不是图片或PDF"));
        test::saveScreen(clerk, "OP_04-upload");
        dialog.press("btnFile").press("btnConfirm");
    });
    focus(list, 74).press("btnReturn");
    // The copy is stored under the contract's number and keeps the extension as it was spelt.
    EXPECT_EQ(head(74, "ReturnBy, FileName"), "管理员|" + number(74) + ".PDF");
    EXPECT_FALSE(isListed(list, 74));

    const auto openScan = [&] { list.grid().doubleClick(list.grid().findRow("QuoNumber", number(74)), "ReturnBy"); };
    list.press("rbReturned");
    openScan();
    // Stops the test here if nothing was opened, since first() needs an entry.
    ASSERT_EQ(desktop.opened().size(), 1);
    EXPECT_EQ(readFile(desktop.opened().first()), "signed");
    QFile::remove(desktop.opened().first());

    // A stored name containing folders is refused although it ends in .pdf. The return is dated 33
    // days back to pass the limit of 30.
    change(74, "FileName = '../../reports/x.pdf', ReturnTime = DATEADD(DAY, -33, GETDATE())");
    list.type("dtpBegin", "2020-01-01").press("btnQry");
    openScan();
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("不是图片或PDF"));
    list.press("btnReturn");
    EXPECT_EQ(desktop.takeMessage(), "超过30天，不可重复回签！");
}

TEST(PictureViewer, TakesAtMostHalfTheScreen)
{
    const QSize screen(1920, 1080);
    // Half the screen is 960 × 540. A smaller picture keeps its size; a larger one shrinks in
    // proportion until both sides fit, here limited first by width and then by height.
    EXPECT_EQ(pictureWindowSize({400, 300}, screen), QSize(400, 300));
    EXPECT_EQ(pictureWindowSize({2000, 1000}, screen), QSize(960, 480));
    EXPECT_EQ(pictureWindowSize({500, 1080}, screen), QSize(250, 540));
}

TEST(PictureViewer, OneWindowServesEveryPictureUntilEscape)
{
    const QTemporaryDir folder;
    const auto viewers = [] {
        QWidgetList shown = QApplication::topLevelWidgets();
        // Hidden windows are left out, so a viewer that was closed but not yet destroyed does not
        // count.
        shown.removeIf([](QWidget *window) { return window->windowTitle() != "图片浏览" || !window->isVisible(); });
        return shown;
    };
    // Both pictures use the same file name, so the viewer has to read the file again to get the
    // second size.
    for (const QSize size : {QSize(200, 100), QSize(160, 240)}) {
        QPixmap picture(size);
        picture.fill();
        picture.save(folder.filePath("order.png"));
        ShowPicture(folder.filePath("order.png"));
        ASSERT_EQ(viewers().size(), 1);
        EXPECT_EQ(viewers().first()->size(), size);
    }
    // A missing file raises an error but leaves the open window in place; the Escape below is sent
    // to it.
    EXPECT_ANY_THROW(ShowPicture(folder.filePath("missing.png")));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(viewers().first(), &escape);
    test::settle();
    EXPECT_TRUE(viewers().isEmpty());
}

} // namespace
} // namespace quvex::sales

/*
 * Plays a clerk at the sales contract editor, through buttons, keys, clipboard, workbooks and
 * dialogs, and compares what the window shows with what the database then holds. The helpers build
 * on one another: typeBlock fills the line that beginContract opens, and saveContract stores the
 * result as a draft for the tests that start from one. Answers to questions and dialogs are queued
 * on the desktop before the press that raises them, while a refusal is picked up afterwards with
 * takeMessage. Stored rows are found by the number the editor shows, so the contract must be saved
 * and still shown when they are read.
 */
#include "platform/ui/form.h"
#include "sales/tests/contract_editor_fixture.h"
#include "tests/support/print_driver.h"
#include "tests/support/sheets.h"

#include <QAbstractButton>
#include <QTest>

namespace quvex::test {
namespace {

using testing::HasSubstr;

class SalesContract : public ContractEditorFixture
{
protected:
    SalesContract() : ContractEditorFixture("OP_01") {}

    /// 8.11 kg at 12.5, and 15 a piece for machining: 131.38.
    void typeBlock()
    {
        // The material comes to 8.11 × 12.5 = 101.375, rounded to 101.38, and the two pieces add
        // 30. Many amounts expected further down are reckoned from these figures, so a change here
        // moves them too.
        typeLine(
            {{"SalesType", "精料"}, {"SteelCode", "P20"}, {"Thick", 20}, {"Width", 100}, {"Length", 200}, {"Qty", 2}});
    }

    /// A saved draft of so many lines.
    void saveContract(int count = 1)
    {
        beginContract();
        typeBlock();
        // A new contract already has its first line, so a count of 1 or less adds none. F8 repeats
        // the current line and F9 completes it; a line left as F8 made it is refused by the save.
        while (lines.rowCount() < count)
            lines.press(Qt::Key_F8).press(Qt::Key_F9);
        editor.press("btnSave");
    }

    // Meant for a save that is refused: the editor then stays open for typing, so a test can
    // correct a cell and call this again.
    QString refusalOfSave()
    {
        editor.press("btnSave");
        return desktop.takeMessage();
    }

    // The quantity is fixed at 2, so a price of 10 adds 20.00 and one of 50 adds 100.00. The
    // dialog must be open, which is why this is called from handlers given to onDialog.
    void addFee(Window &dialog, int price)
    {
        dialog.press("btnAdd").grid().type("Item", "钻孔").type("Qty", 2).type("Price", price);
        dialog.press("btnOK");
    }
};

/// The keys of a whole contract, from 新增 to 保存, counting each character of a value as one. The head is passed in
/// reading order over the fields that cannot be typed into, and Enter goes on from its last field into the lines.
TEST_F(SalesContract, IsEnteredWithoutTheMouse)
{
    int keys = 0;
    // Looked up afresh for every key, because Return moves the focus to another widget.
    const auto focus = [this] { return editor.widget()->window()->focusWidget(); };
    // A letter pressed together with Alt counts as one key.
    const auto hit = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        ++keys;
        QTest::keyClick(focus(), key, modifiers);
        settle();
    };
    // An empty cell is a Return alone, which leaves the column as the editor filled it. The first
    // line below has 14 cells and 14 characters, so it costs 28 keys.
    const auto enter = [&](const QString &cells) {
        for (const QString &cell : cells.split(u'|')) {
            ASSERT_TRUE(lines->containsFocus());
            keys += int(cell.size());
            lines.typeKeys(cell);
            hit(Qt::Key_Return);
        }
    };

    editor.focus("edtSearch");
    hit(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor.isEnabled("btnSave"); }));
    QStringList stops{focus()->objectName()};
    keys += 5;
    typeKeys(focus(), "K0003");
    // The comma presses Return first and looks at the focus afterwards, so the loop ends on the
    // key that reaches the lines and adds no stop for it. The limit of 30 ends the loop if the
    // focus never gets there.
    while (stops.size() < 30 && (hit(Qt::Key_Return), !lines->containsFocus()))
        stops << focus()->objectName();
    EXPECT_EQ(stops.join(u' '), "cbbCustNumber edtCustPo dtpDeliveryDate cbbPaymentType cbbSalesMan cbbSalesArea "
                                "cbbCustLevel cbbWeightDigit cbbDeliveryType edtRoute edtDeliveryRemark cbbOrgName "
                                "edtRemark chkFromCust chkQc chkLabel chkUrgent chkFree chkTax");
    EXPECT_EQ(lines->focusedColumn(), "SalesType");

    enter("精料|718|||||20||100||200|||2");
    // F8 repeats the line and leaves the thickness to be typed. 30 with its allowance of 4 makes
    // 34 where the first line had 24, so the weight goes from 8.11 to 8.11 × 34 / 24 = 11.49. F7
    // below starts a line that is entered from the sales type on.
    hit(Qt::Key_F8);
    enter("30");
    hit(Qt::Key_F7);
    enter("粗料|45|||||40||0||100|||1");
    hit(Qt::Key_F8);
    enter("60");
    hit(Qt::Key_F7);
    enter("精料|P20|||||20||100||200|||7");
    hit(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor.isEnabled("btnNew"); }));

    EXPECT_EQ(keys, 117);
    EXPECT_EQ(storedLines("LineNo, SteelCode, ThickAdd, Weight, MPrice, LineAmt, Tolerance"),
              "1|718H|4.00|8.110|18.0000|175.98|\n"
              "2|718H|4.00|11.490|18.0000|236.82|\n"
              "3|45#|0.00|1.020|6.2000|6.32|+2/+5\n"
              "4|45#|0.00|2.280|6.2000|14.14|+2/+5\n"
              "5|P20|4.00|28.390|12.5000|459.88|");
    // Only the customer number was typed, so everything else in the head was filled in by the
    // editor, down to a delivery date two days after the day of creation.
    EXPECT_EQ(sql("SELECT CustAliasName, SalesArea, DeliveryRoute, ApproveStatus, QuoStatus, "
                  "DATEDIFF(DAY, CreateTime, DeliveryDate) FROM OP_Quotation_Head WHERE Id = #"),
              "鑫泰五金|东莞组|横沥常平线|制单|报价中|2");
    EXPECT_EQ(lines.footer("LineAmt"), "893.14");

    // A line goes by its letter, and closing with what is not saved asks first.
    const auto pressed = [main = editor.widget()->window()] {
        // Qt lets a shortcut hold a button down for a moment and clicks it on release. Waiting
        // until no button is down makes sure that the click has happened before the test goes on.
        const auto buttons = main->findChildren<QAbstractButton *>();
        return std::ranges::none_of(buttons, &QAbstractButton::isDown);
    };
    const auto hitButton = [&](Qt::Key letter) {
        hit(letter, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(pressed));
        settle();
    };
    // Read while the editor is open: the last query runs after it has closed, when sql() could no
    // longer ask it for the number.
    const QString number = editor.text("edtQuoNumber");
    hitButton(Qt::Key_E);
    ASSERT_TRUE(lines->containsFocus());
    // The focus goes from the fifth line up to the fourth, whose 14.14 is then taken off the total
    // of 893.14.
    hit(Qt::Key_Up);
    desktop.expect("确定删除此项吗", Answer::Ok);
    hitButton(Qt::Key_R);
    EXPECT_EQ(lines.footer("LineAmt"), "879");
    desktop.expect("【销售合同录入】的数据已经变更，是否保存？", Answer::Cancel);
    hit(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(editor.isOpen());
    desktop.expect("【销售合同录入】的数据已经变更，是否保存？", Answer::Yes);
    hitButton(Qt::Key_X);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(clerk.sql("SELECT L.SteelCode, L.LineAmt FROM OP_Quotation_Line L JOIN OP_Quotation_Head H ON H.Id = "
                        "L.HeadId WHERE H.QuoNumber = '"
                        + number + "' ORDER BY L.LineNo"),
              "718H|175.98\n718H|236.82\n45#|6.32\nP20|459.88");
}

TEST_F(SalesContract, APriceIsCorrectedWithoutTheServer)
{
    beginContract();
    typeBlock();
    EXPECT_EQ(read(0, "SteelNo ThickAdd WidthAdd Weight MPrice PPrice PUnit LineAmt"),
              "P20 4 5 8.11 12.50 15.00 件 131.38");
    EXPECT_THAT(lines.choices("ProdType"), testing::Contains("精磨两面"));

    // From here on the amounts can only come from what the window already holds: 8.11 × 10 = 81.10
    // for the material and, with the fee now charged by weight, 8.11 × 15 = 121.65.
    clerk.server.kill();
    typeLine({{"MPrice", 10}, {"PUnit", "Kg"}, {"WtType", "毛重"}, {"Remark", "特价"}});
    EXPECT_EQ(read(0, "MAmt PAmt LineAmt"), "81.10 121.65 202.75");
}

TEST_F(SalesContract, AFeeOfAnAreaAndALengthIsAddedUpBeforeItIsRounded)
{
    // The join with VALUES gives the customer two prices for the same kind of line, one by area
    // and one by length, and both have to be charged.
    clerk.sql(R"(
        INSERT INTO BS_Prod_Price (CustId, SalesType, Shape, IsExpand, Price, PriceTax, Unit, AreaExp)
        SELECT Id, '精料', 'All', 1, Price, Price, Unit, AreaExp
        FROM BS_Customer_List, (VALUES (120, '平方', 'W*L*2'), (2.5, '米', '(W+L)*2')) R (Price, Unit, AreaExp)
        WHERE CustNumber = 'K0003')");
    beginContract();
    typeLine({{"SalesType", "精料"}, {"SteelCode", "P20"}, {"Thick", 48}, {"Width", 200}, {"Length", 300}, {"Qty", 4}});
    // With the allowances a piece measures 205 by 305, which costs 15.006 by area and 2.55 by
    // length, 17.556 together and 70.224 for four. Rounding each fee to cents first would give
    // 17.56 and 70.24.
    typeLine({{"ThickAdd", 3}, {"WidthAdd", 5}, {"LengthAdd", 5}});

    // 0.12505 m² at 120 and 1.02 m at 2.5 a piece.
    EXPECT_EQ(read(0, "PPrice PUnit PAmt"), "17.556 件 70.22");
    editor.press("btnSave");
    EXPECT_EQ(storedLines("PPrice, PUnit, PAmt"), "17.5560|件|70.22");
}

TEST_F(SalesContract, GoesFromDraftToTheWorkshop)
{
    saveContract();
    const QString number = editor.text("edtQuoNumber");
    EXPECT_EQ(list.cell("ApproveStatus2"), "制单");
    const Printout preview = Printout(desktop).look();
    editor.press("btnPreview");
    EXPECT_THAT(preview.text(), HasSubstr("131.38"));

    desktop.expect("是否提交报价合同");
    editor.press("btnSubmit");
    EXPECT_EQ(list.cell("ApproveStatus2"), "待审核");
    EXPECT_FALSE(editor.isEnabled("btnEdit") || editor.isEnabled("btnBook"));
    EXPECT_FALSE(QImage(clerk.server.filePath("Org1/imgs/quotation/" + number + ".jpg")).isNull());

    // The approval is given in the database, behind the window's back, so the list shows it only
    // after btnRefresh.
    sql(R"(DECLARE @Flow INT = (SELECT FlowId FROM OP_Quotation_Head WHERE Id = #), @Final BIT, @RInt INT, @RValue NVARCHAR(500);
           EXEC Sp_BillConfirm @Flow, '10002', 0, 0, 0, '同意', 'PC', @Final OUTPUT, @RInt OUTPUT, @RValue OUTPUT)");
    editor.press("btnRefresh");
    EXPECT_EQ(list.cell("ApproveStatus2"), "已审核");
    // Opened and focused before the booking, so this window still offers btnBook for a contract
    // that is booked by then. The second booking must therefore be refused when it is tried, not
    // by a disabled button.
    Window colleague = clerk.openElsewhere("OP_01");
    colleague.grid("cxGridListDBTableView1").focusRow("QuoNumber", number);

    desktop.expect("是否确认下单");
    const Printout sheets = Printout(desktop).look();
    editor.press("btnBook");
    EXPECT_THAT(sheets.text(), HasSubstr(number.toStdString()));
    EXPECT_FALSE(editor.isEnabled("btnBook"));
    desktop.expect("是否确认下单");
    colleague.press("btnBook");
    EXPECT_EQ(desktop.takeMessage(), "已重复下单或状态错误 ...");

    // Once booked, the contract drops out of the list as it stands and has to be searched for by
    // its number.
    editor.press("btnRefresh");
    EXPECT_EQ(list.findRow("QuoNumber", number), -1);
    find(number);
    EXPECT_EQ(list.cell("ApproveStatus2"), "已下单");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(SalesContract, SubmissionAsksAboutCreditAndStopsAtAnInactiveCustomer)
{
    saveContract();
    // The limit of 1 stays for the rest of the test, since only IsActive is set back below. The
    // contract of 131.38 is therefore over the limit in both later attempts.
    sql("UPDATE BS_Customer_List SET IsActive = 0, LimitAmt = 1 WHERE CustNumber = 'K0003'");
    desktop.expect("是否提交");
    editor.press("btnSubmit");
    EXPECT_EQ(desktop.takeMessage(), "客户已停用，不可提交！");

    sql("UPDATE BS_Customer_List SET IsActive = 1");
    // Cancelling the credit question must leave a draft, so that the same contract can be
    // submitted again right after.
    desktop.expect("是否提交").expect("超出信用额度", Answer::Cancel);
    editor.press("btnSubmit");
    EXPECT_EQ(list.cell("ApproveStatus2"), "制单");
    desktop.expect("是否提交").expect("超出信用额度");
    editor.press("btnSubmit");
    EXPECT_EQ(sql("SELECT F.FlowId FROM SS_BillFlow_List F JOIN OP_Quotation_Head H ON H.FlowId = F.Id WHERE H.Id = #"),
              "8");

    const auto *form = qobject_cast<Form *>(editor.widget());
    EXPECT_EQ(form->published("_单价范围"), false);
    // Changed in the database without a refresh in between, so the published value has to follow
    // the stored lines and not what the window loaded.
    sql("UPDATE OP_Quotation_Line SET MPrice = 1, MAmt = 8 WHERE HeadId = #");
    EXPECT_EQ(form->published("_单价范围"), true);
    EXPECT_EQ(form->published("_拓展审核"), "");
    EXPECT_GE(form->published("_授信超期").toDouble(), 0);
}

TEST_F(SalesContract, ARefusedSaveSaysWhereTheFaultIs)
{
    clerk.sql("UPDATE BS_Customer_List SET Attribute3 = '图号', IsAttribute3 = 1 WHERE CustNumber = 'K0003'");
    // The save reports one fault at a time, the date before the customer and the customer before
    // the lines. Each has to be put right before the next one can show.
    editor.press("btnNew").type("dtpDeliveryDate", "2020-01-02");
    EXPECT_EQ(refusalOfSave(), "交货日期不能小于当前日期，请检查 ...");
    editor.type("dtpDeliveryDate", "2099-01-02");
    EXPECT_EQ(refusalOfSave(), "客户信息不正确，请检查 ...");
    EXPECT_EQ(editor.focused(), "cbbCustNumber");
    editor.pick("cbbCustNumber", "K0003");
    EXPECT_EQ(refusalOfSave(), "第1行钢种信息不正确，请检查 ...");

    typeBlock();
    // Where focused is null only the message is compared. The last case leaves the line as it is:
    // the missing 图号 is there all along, but the faults of the other cases are reported before it.
    const struct
    {
        const char *column;
        QVariant wrong;
        const char *refusal, *focused;
    } cases[] = {
        {"SalesType", "热处理", "热处理必须勾选来料加工！", nullptr},
        {"Thick", 20.125, "第1行厚度信息不正确，请检查 ...", "Thick"},
        {"WidthAdd", -1, "第1行+宽度不正确，请检查 ...", "WidthAdd"},
        {"Qty", 0, "第1行件数不能为0，请检查 ...", "Qty"},
        {"Remark", "", "第1行【图号】不能为空！", "Attribute3"},
    };
    for (const auto &each : cases) {
        const QString right = lines.cell(each.column);
        lines.type(each.column, each.wrong);
        EXPECT_EQ(refusalOfSave(), each.refusal);
        EXPECT_TRUE(!each.focused || lines->focusedColumn() == each.focused) << each.refusal;
        // The old text goes back in, so that the next case meets its own fault and not this one.
        lines.type(each.column, right);
    }

    typeLine({{"Attribute3", "A-1"}, {"SalesType", "批发"}, {"PPrice", 1}});
    EXPECT_EQ(refusalOfSave(), "批发不能有加工费！");
    typeLine({{"PPrice", 0}, {"MPrice", 0}});
    // The repeated line does not take over the typed price of 0: once F9 has completed it, it is
    // stored at 11.
    lines.press(Qt::Key_F8);
    EXPECT_EQ(refusalOfSave(), "第2行金额不能小于0，请检查 ...");
    lines.press(Qt::Key_F9);
    // One answer for each of the two saves below: the first is called off at the question, the
    // second goes through.
    desktop.expect("有单价为0的项", Answer::Cancel).expect("有单价为0的项");
    editor.press("btnSave").press("btnSave");
    EXPECT_EQ(storedLines("WtType, MPrice, Attribute3"), "实重|0.0000|A-1\n实重|11.0000|A-1");
}

TEST_F(SalesContract, TheLaterOfTwoSavesIsRefusedAndKeepsWhatWasTyped)
{
    saveContract();
    Window colleague = clerk.openElsewhere("OP_01");
    colleague.grid("cxGridListDBTableView1").focusRow("QuoNumber", editor.text("edtQuoNumber"));
    // Editing has to begin before the other window saves, or the colleague would load the new
    // state and there would be no conflict.
    colleague.press("btnEdit").grid("tbLine").type("Qty", 5);
    editor.press("btnEdit");
    lines.type("Qty", 3);
    editor.press("btnSave");

    colleague.press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "已在其它设备上修改，请重新加载！");
    EXPECT_EQ(colleague.grid("tbLine").cell("Qty"), "5");
    EXPECT_EQ(storedLines("Qty"), "3");

    // The refused window still holds its 5. Only after dropping that, refreshing and editing again
    // does it work from the state that the other save left.
    desktop.expect("已经变更", Answer::No);
    colleague.press("btnBack").press("btnRefresh").press("btnEdit").grid("tbLine").type("Qty", 5);
    colleague.press("btnSave");
    EXPECT_EQ(storedLines("Qty"), "5");
}

TEST_F(SalesContract, FeesSurviveSavesAndLeaveTypedLinesAlone)
{
    beginContract();
    lines.doubleClick(0, "OtherAmt");
    EXPECT_EQ(desktop.takeMessage(), "无件数信息，不可操作！");
    typeBlock();
    // Two at 10 make 20.00, which goes on top of the line's 131.38.
    desktop.onDialog([this](Window &fees) { addFee(fees, 10); });
    lines.doubleClick(0, "OtherAmt");
    EXPECT_EQ(read(0, "OtherAmt LineAmt"), "20.00 151.38");
    editor.press("btnSave");
    // Both are noted before the line is saved again: its Id is expected to change and its Guid to
    // stay.
    const QString firstId = storedLines("Id");
    const QString guid = storedLines("Guid");

    editor.press("btnEdit");
    lines.type("Remark", "未保存");
    desktop.onDialog([this](Window &fees) { addFee(fees, 50); });
    // Opened from the menu, the fees become a row of the contract itself, without a line number
    // and placed last. The repeated line costs 131.38 because the 20.00 of the first is not
    // copied.
    lines.chooseFromMenu("其它费用").focusRow(0).press(Qt::Key_F8).press(Qt::Key_F9);
    EXPECT_EQ(lines.column("LineNo"), QStringList({"1", "2", ""}));
    EXPECT_EQ(lines.column("LineAmt"), QStringList({"151.38", "131.38", "100.00"}));
    // Two more saves, the second without a change. The fee must hang on the line's new Id after
    // them, once and with its amount of 20.00.
    editor.press("btnSave").press("btnEdit").press("btnSave");

    EXPECT_EQ(storedLines("Remark"), "未保存\n未保存");
    EXPECT_NE(storedLines("TOP 1 Id"), firstId);
    EXPECT_EQ(sql("SELECT L.Guid, I.Amt FROM OP_Quotation_Line_Item I JOIN OP_Quotation_Line L ON L.Id = I.LineId "
                  "WHERE L.HeadId = #"),
              guid + "|20.00");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(SalesContract, TheFeesOfAnAbandonedEditAreForgotten)
{
    saveContract();
    editor.press("btnEdit");
    // The second dialog adds to the first, 20 + 10 = 30.00, so fees are kept between dialogs
    // before anything is saved. Those are what the abandoned edit must not leave behind.
    for (const int price : {10, 5}) {
        desktop.onDialog([=, this](Window &fees) { addFee(fees, price); });
        lines.doubleClick(0, "OtherAmt");
    }
    EXPECT_EQ(lines.cell(0, "OtherAmt"), "30.00");
    desktop.expect("已经变更", Answer::No);
    editor.press("btnBack").press("btnEdit").press("btnSave");

    EXPECT_EQ(storedLines("OtherAmt"), "0.00");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM OP_Quotation_Line_Item I JOIN OP_Quotation_Line L ON L.Id = I.LineId "
                  "WHERE L.HeadId = #"),
              "0");
}

TEST_F(SalesContract, LinesInUseAreGuardedWhileItIsRevised)
{
    saveContract(4);
    reopen();
    finishPiece(2);
    // This fee of the contract itself shows as the fifth row, index 4, under the four lines.
    sql("INSERT INTO OP_Quotation_Line2 (HeadId, ItemName, Qty, Price, Amt) VALUES (#, '运费', 0, 9, 9)");
    const QString usedId = sql("SELECT Id FROM OP_Quotation_Line WHERE HeadId = # AND LineNo = 2");
    editor.press("btnRefresh").press("btnDelete");
    EXPECT_EQ(desktop.takeMessage(), "当前状态不允许删除！");
    editor.press("btnEdit");

    EXPECT_FALSE(lines.isEditable(1, "SteelNo") || lines.isEditable(1, "Qty") || lines.isEditable(4, "Remark"));
    paste(0, "Qty", "7\r\n7");
    EXPECT_EQ(desktop.takeMessage(), "【件数】数据不可粘贴！");
    lines.type(0, "MouldNo", "M1").click(0, "MouldNo").press(Qt::Key_F6);
    EXPECT_EQ(lines.column("MouldNo"), QStringList({"M1", "M1", "M1", "M1", ""}));

    desktop.expect("确定删除").expect("确定删除").expect("确定删除");
    for (const int row : {1, 4}) {
        lines.focusRow(row);
        editor.press("btnDelItem");
        EXPECT_EQ(desktop.takeMessage(), "此项已产生完工数据，不允许删除！") << row;
    }
    lines.focusRow(2);
    editor.press("btnDelItem");
    EXPECT_EQ(storedLines("LineNo"), "1\n2\n4");

    lines.type(1, "MPrice", 10).press(Qt::Key_F8).type("Qty", 1);
    editor.pick("cbbCustNumber", "K0005");
    EXPECT_EQ(refusalOfSave(), "已产生送货单，不可修改客户！");
    editor.pick("cbbCustNumber", "K0003");
    finishPiece(4);
    editor.press("btnSave");

    EXPECT_EQ(storedLines("LineNo, Qty, MPrice, MouldNo, QuoStatus"), "1|2|12.5000|M1|已下单\n"
                                                                      "2|2|10.0000|M1|生产中\n"
                                                                      "4|2|12.5000||生产中\n"
                                                                      "5|1|12.5000|M1|已下单");
    EXPECT_EQ(sql("SELECT LineNo FROM OP_Quotation_Line WHERE Id = " + usedId), "2");

    // The reopened contract was saved with this very date; a new one may not have it.
    editor.press("btnNew").type("dtpDeliveryDate", "2020-01-02");
    EXPECT_EQ(refusalOfSave(), "交货日期不能小于当前日期，请检查 ...");
}

TEST_F(SalesContract, BlankLinesAreFilledByPastingAndFillingDown)
{
    beginContract();
    // The first answer is for deleting the blank line, the handler for the dialog that Button1
    // opens. It makes four lines, and the code typed as h13 becomes H13.
    desktop.expect("确定删除").onDialog([](Window &batch) {
        batch.pick("cbbSalesType", "光板").type("cbbSteelCode", "h13").type("edtQty", "4").press("Button2");
    });
    editor.press("btnDelItem").press("Button1");
    EXPECT_EQ(read(3, "LineNo SteelCode WtType"), "4 H13 理论");

    paste(0, "Thick", "10\t0\t100\t0\t100\r\n20\t0\t100\t0\t100\r\n30\t0\t100\t0\t100\r\n");
    // F6 carries the 3 down over the 1 in the second row, but stops at the 5 and leaves the focus
    // there.
    lines.type(0, "Qty", 3).type(1, "Qty", 1).type(3, "Qty", 5).click(0, "Qty").press(Qt::Key_F6);
    EXPECT_EQ(lines.column("Qty"), QStringList({"3", "3", "3", "5"}));
    EXPECT_EQ(lines.focusedRow(), 3);
    EXPECT_EQ(read(2, "ThickAdd Weight MPrice LineAmt"), "3 8.35 22.00 207.70");

    // This starts on the last line, so the second row of the text needs a line of its own and adds
    // number 5. That row brings its weight of 2 along: 64.00 at first, and 2 × 30 = 60.00 once the
    // price is pasted.
    paste(3, "SalesType",
          "粗料\t\tp20\t甲|乙\t\t理论\t20\t0\t100\t0\t200\t0\tN\t40000\n"
          "粗料\t61\tSKD61\t\t\t理论\t40\t0\t0\t0\t100\t0\t0\t1\tY\t2");
    EXPECT_EQ(read(3, "SteelNo SteelCode SteelDesc Qty MPrice"), "P20 P20 甲|乙 40000 12.50");
    EXPECT_EQ(read(4, "LineNo Weight LineAmt"), "5 2 64.00");
    paste(4, "MPrice", "30");
    EXPECT_EQ(read(4, "MPrice LineAmt"), "30.00 60.00");

    editor.press("btnSave");
    EXPECT_EQ(storedLines("Qty"), "3\n3\n3\n40000\n1");
    // After the save the contract is no longer being edited, so a paste must change nothing.
    paste(0, "Thick", "99");
    EXPECT_EQ(lines.cell(0, "Thick"), "10");
}

TEST_F(SalesContract, AWorkbookIsImportedWholeOrNotAtAll)
{
    beginContract();
    typeBlock();
    const QString headings = "消息|销售类型|钢种|件数|尺寸|材料单价|客户属性1";
    // The first row is good and the second names an unknown steel. Neither may reach the contract,
    // and the reason is written into the message column of the workbook itself.
    const QString path = writeSheet(scratchFile("a.xlsx"), {headings, "|粗料|P20|1|1*2*3", "|粗料|无|1|1*2*3"});
    const auto import = [this](const QString &file) {
        // The order chosen here decides how a size is read: 200*100*20 is length 200, width 100
        // and thickness 20.
        desktop.pickFile(file).onDialog([](Window &order) { order.pick("rgOrder", "长*宽*厚").close(); });
        editor.press("btnLImport");
    };
    import(path);
    EXPECT_EQ(desktop.takeMessage(), "导入失败，请查看XLS提示 ...");
    EXPECT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(messagesIn(path), QStringList({"", "系统未维护此钢种"}));

    import(writeLegacySheet(scratchFile("b.xls"), {headings, "|粗料|nak80|2|200*100*20||x", "|精料|P20|1|Φ40*100|9"}));
    EXPECT_EQ(read(1, "LineNo SteelCode Thick ThickAdd WtType Tolerance MPrice LineAmt"),
              "2 NAK80 20 2 理论 +2/+5 38.00 272.84");
    // A size with Φ is round and gets width 0. The price of 9 given in the sheet stands, and 15.00
    // of the 26.25 is the fee for the one piece.
    EXPECT_EQ(read(2, "Width MPrice PPrice LineAmt"), "0 9.00 15.00 26.25");

    editor.press("btnSave");
    EXPECT_EQ(storedLines("SteelId, Attribute1"), "1|\n3|\n1|");
    desktop.pickFile(path).expect("数据已成功导出", Answer::Cancel);
    lines.chooseFromMenu("导出XLS");
    const Sheet exported = readFirstSheet(path);
    EXPECT_EQ(exported.text(0, 1) + exported.text(2, 1), "钢种编码NAK80");
    EXPECT_EQ(exported.text(0, exported.columnCount() - 1), "提示消息");
}

TEST_F(SalesContract, AHiddenColumnIsSavedEmpty)
{
    beginContract();
    typeBlock();
    // Two lines are needed, as expectRowsAsValues insists on more than one. Clearing the mould
    // number of the second puts an empty value beside a filled one.
    lines.type("MouldNo", "O'Neil-7").type("Remark", "不要了").press(Qt::Key_F8).press(Qt::Key_F9);
    lines.type("MouldNo", "");
    // Hidden after the text was typed, so the save has a value at hand and must still leave it
    // out.
    lines->column("Remark").hidden();
    expectRowsAsValues(sales::salesLines().record());
    editor.press("btnSave");
    EXPECT_EQ(storedLines("MouldNo, Remark"), "O'Neil-7|\n|");

    // The search takes a quote inside the text and ignores case.
    find("o'neil");
    EXPECT_EQ(list.rowCount(), 1);
}

/// Of both kinds of line, what a save writes and what stays open once the line is in use are columns of the table.
TEST_F(SalesContract, EachKindOfLineStoresColumnsOfTheLineTable)
{
    for (const sales::LineTable *kind : {&sales::salesLines(), &sales::heatLines()}) {
        const QStringList stored = kind->record().columns();
        // The server rejects the query if one of the names is not a column, even when the table
        // has no rows.
        EXPECT_NO_THROW(clerk.sql("SELECT TOP 1 " + stored.join(", ") + " FROM OP_Quotation_Line"));
        for (const QString &open : kind->record().openInUse)
            EXPECT_TRUE(stored.contains(open)) << open.toStdString() << " is open in use but never stored";
    }
}

TEST_F(SalesContract, WithLinesItIsCancelledAndWithoutItIsDeleted)
{
    saveContract();
    const QString state = "SELECT ApproveStatus, IsActive, CancelBy FROM OP_Quotation_Head WHERE QuoNumber = '%1'";
    const QString cancelled = editor.text("edtQuoNumber");
    // Closing the dialog without a reason calls the cancellation off, and the editor stays in the
    // edit, with btnBack enabled.
    desktop.onDialog([](Window &reason) { reason.close(); });
    editor.press("btnDelete").press("btnSave");
    EXPECT_TRUE(editor.isEnabled("btnBack"));
    desktop.onDialog(
        [](Window &reason) { reason.pick("cbbCancelType", "其它").type("mmoCancelDesc", "改图").press("btnOK"); });
    editor.press("btnSave");
    EXPECT_EQ(clerk.sql(state.arg(cancelled)), "取消|0|管理员");

    beginContract();
    desktop.expect("确定删除");
    // Without its only line the contract can still be saved, but not submitted, and deleting it
    // then removes the row instead of marking it as cancelled.
    editor.press("btnDelItem").press("btnSave");
    const QString empty = editor.text("edtQuoNumber");
    EXPECT_EQ(clerk.sql(state.arg(empty)), "制单|1|NULL");
    EXPECT_FALSE(editor.isEnabled("btnSubmit"));
    editor.press("btnDelete").press("btnSave");
    EXPECT_EQ(clerk.sql(state.arg(empty)), "");
}

// The fee rows count as rows, but the server's order check wants a line that the workshop can make and a delivery
// note can charge the fees with.
TEST_F(SalesContract, AContractWhoseOnlyRowsAreItsOwnFeesGoesAsFarAsTheOrderCheck)
{
    beginContract();
    desktop.expect("确定删除");
    editor.press("btnDelItem").press("btnSave");
    sql("INSERT INTO OP_Quotation_Line2 (HeadId, ItemName, Qty, Price, Amt) VALUES (#, '运费', 1, 90, 90)");
    editor.press("btnRefresh");
    EXPECT_EQ(lines.column("LineNo"), QStringList{""});
    desktop.expect("是否提交报价合同");
    editor.press("btnSubmit");
    EXPECT_EQ(desktop.takeMessage(), "合同没有有效的明细，不可提交！");
    EXPECT_EQ(list.cell("ApproveStatus2"), "制单");
}

} // namespace
} // namespace quvex::test

/*
 * Tests steel receipts from the weighing rules and the import of workbooks to the booking into
 * stock and payables. Sheets are written to a temporary folder and read back, either directly
 * through ReceiptSheet or through the import button of IV_01. The window tests then save, submit
 * and approve a receipt and look for its pieces in IV_Steel_On_Hand, which stay absent until it is
 * booked. Two stored procedures are also called directly, to see that they hold their rules
 * without the windows.
 */
#include "platform/workbook/workbook_writer.h"
#include "purchasing/receipt/receipt_sheet.h"
#include "purchasing/tests/buying_fixture.h"
#include "shell/helpers/sql.h"
#include "tests/support/sheets.h"

#include <QTemporaryDir>

namespace quvex::purchasing {
namespace {

using test::GridDriver;
using test::Window;

TEST(ReceiptRules, TypedLinesAndGradesAreWeighedDifferently)
{
    // Round steel ignores the width. One bar is rounded to 15.41 kg before it is doubled; rounding
    // the total instead would give 30.81.
    EXPECT_EQ(typedLineWeight("圆钢", {50, 999, 1000}, 2), 30.82);
    EXPECT_EQ(typedLineWeight("板材", {20, 100, 200}, 3), 9.42);
    // Typed lines fit pi as 3.14, while the weight by grade uses full pi and the grade's own
    // density, so the same bar weighs 246.49 here and 246.62 below.
    EXPECT_EQ(typedLineWeight("圆钢", {200, 0, 1000}, 1), 246.49);
    EXPECT_EQ(gradePieceWeight({200, 0, 1000}, 7.85), 246.62);
    EXPECT_EQ(gradePieceWeight({20, 100, 200}, 8.16), 3.26);
}

/// Rows are separated by "/" and cells by ",".
void writeSheet(const QString &path, const QString &rows)
{
    // Cells are written as text, and an empty part between two commas becomes an empty cell. The
    // sheet can be read only after save().
    WorkbookWriter writer(path);
    int row = 0;
    for (const QString &cells : rows.split('/')) {
        int column = 0;
        for (const QString &cell : cells.split(','))
            writer.write(row, column++, cell);
        ++row;
    }
    writer.save();
}

TEST(ReceiptSheets, TheFirstFaultIsNamed)
{
    const basedata::SteelCatalogue steels({{.SteelId = 1, .SteelNo = "", .SteelCode = "P20", .Density = 7.85}});
    const QTemporaryDir folder;
    // Rows are numbered from the first one below the heading. "φ" with two sizes is a round bar,
    // while two sizes without it, or three with it, are refused. Up to two decimals pass, as 5.12
    // does, but 5.125 and a leading zero as in 05 do not. An empty price is accepted; an empty
    // weight is not when the column is there.
    const std::pair<QString, QString> cases[] = {
        {"件数,规格", "未找到【钢种编码】列，请检查 ..."},
        {"钢种,规格", "未找到【件数】列，请检查 ..."},
        {"钢种,数量,厚,长", "未找到【宽度】列，请检查 ..."},
        {"钢种,数量,尺寸,长度", "不能同时存在尺寸和厚/宽/长！"},
        {"钢种,数量,规格/P20,1,φ50.5*300/X,1,1*2*3", "第2行未维护此钢种！"},
        {"钢种,数量,规格/P20,1.5,1*2*3", "第1行件数不正确！"},
        {"钢种,数量,规格/P20,1,50*300", "第1行尺寸不正确！"},
        {"钢种,数量,规格/P20,1,Φ50*20*300", "第1行圆钢尺寸不正确！"},
        {"钢种,数量,厚,宽,长/P20,1,5.12,0,9/P20,1,05,1,1", "第2行厚度不正确！"},
        {"钢种,数量,厚,宽,长/P20,1,5,1,5.125", "第1行长度不正确！"},
        {"钢种,数量,规格,单价/P20,1,1*2*3,/P20,1,1*2*3,-1", "第2行单价不正确！"},
        {"钢种,数量,规格,重量/P20,1,1*2*3,", "第1行重量不正确！"},
    };
    for (const auto &[rows, fault] : cases) {
        writeSheet(folder.filePath("a.xlsx"), rows);
        const ReceiptSheet sheet(folder.filePath("a.xlsx"), steels);
        // A sheet with a faulty heading is judged by that alone; its rows are asked only when the
        // heading is right.
        EXPECT_EQ(sheet.headingFault().isEmpty() ? sheet.firstRowFault() : sheet.headingFault(), fault);
    }
}

/// The demo has ten receipts, so a new one gets the id 11.
class Receipts : public BuyingFixture
{
protected:
    Window newReceipt(const QString &type)
    {
        Window editor = clerk.open("IV_01");
        editor.press("btnNew").pick("cbbInType", type);
        return editor;
    }

    QString refusalOfSave(Window &editor)
    {
        editor.press("btnSave");
        return desktop.takeMessage();
    }

    // Hides the inherited number(), which takes the id of a sales contract: in this class it gives
    // the BillNo of a receipt.
    QString number(int id) { return clerk.value(QString("SELECT BillNo FROM IV_Steel_In_Head WHERE Id = %1").arg(id)); }

    QString piecesOf(int id)
    {
        // Stock pieces refer to the receipt line they came from, so an empty result means that the
        // receipt is not booked.
        return clerk.sql(QString(R"(
            SELECT P.Qty, P.Weight, P.Store, P.ParentId
            FROM IV_Steel_On_Hand P JOIN IV_Steel_In_Line L ON L.Id = P.IVId
            WHERE L.HeadId = %1)")
                             .arg(id));
    }
};

TEST_F(Receipts, APurchaseIsReceivedInPartAndBookedOnceAtItsApproval)
{
    // The sizes end in .5 to show how they are rounded, and IsTax is 0 although the supplier's own
    // default is taxed.
    clerk.sql(R"(
        INSERT INTO Po_Purchase_Head (PoNumber, OrgName, SupId, IsTax, ApproveStatus, ApproveTime)
        VALUES ('PO-TEST', '恒岳', 1, 0, '已审核', GETDATE());
        INSERT INTO Po_Purchase_Line (HeadId, SteelCode, Thick, Width, Length, Qty, PoWeight, MPrice)
        VALUES (SCOPE_IDENTITY(), 'SKH51', 50.5, 401.5, 640, 10, 1000, 12))");
    Window editor = newReceipt("采购入库").type("cbbPo", "PO-TEST");
    // The same purchase line is picked twice and must still give one receipt line.
    for (int time = 0; time < 2; ++time) {
        desktop.onDialog([](Window &picker) {
            picker.grid().tick(0).type(0, "unQty", 4);
            picker.press("btnConfirm");
        });
        editor.press("btnInsert");
    }
    GridDriver lines = editor.grid("tbLine");
    ASSERT_EQ(lines.rowCount(), 1);
    // Halves go to the even number: 50.5 becomes 50 and 401.5 becomes 402. Four of ten pieces take
    // 400 of the 1000 kg.
    EXPECT_EQ(lines.cell("Thick") + " " + lines.cell("Width") + " " + lines.cell("Weight"), "50 402 400");

    EXPECT_EQ(refusalOfSave(editor), "采购入库，必须选择供应商！");
    desktop.onDialog(
        [](Window &search) { search.grid().doubleClick(search.grid().findRow("SupNumber", "G001"), "SupName"); });
    editor.pressSideButton("edtSupNumber");
    EXPECT_EQ(refusalOfSave(editor), "仓位不能为空，请检查 ...");
    lines.type("Store", "圆钢仓");
    EXPECT_EQ(lines.choices("Stock"), QStringList({"B01", "B02"}));
    test::saveScreen(clerk, "IV_01-new");
    submit(editor.press("btnSave"));
    // Submitting alone puts nothing into stock.
    EXPECT_EQ(piecesOf(11), "");

    Window inbox = clerk.open("IV_02");
    inbox.grid().focusRow("BillNo", number(11));
    approve(inbox);
    // The approval has already booked the receipt. A second call is accepted, but the pieces below
    // must still be there once.
    EXPECT_FALSE(callProcedure("Sp_IV_In2", byMe({{"BillNo", number(11)}, {"IVNoByHand", false}})).refused());
    EXPECT_EQ(piecesOf(11), "4|400.000|圆钢仓|-1");
    // The payable takes its tax from the contract, not from the supplier, and amounts to 400 × 12
    // = 4800.
    EXPECT_EQ(clerk.sql("SELECT SupId, OrgId, OrgName, IsTax, Amt, nrcAmt FROM AP_Account_List "
                        "WHERE BillType = '钢材入库' AND BillId = 11"),
              "1|1|恒岳|0|4800.00|4800.00");
    EXPECT_EQ(clerk.sql("SELECT comQty, comWeight FROM V_Purchase_Line WHERE SteelCode = 'SKH51'"), "4|400.000");

    Window stock = clerk.open("IV_04");
    stock.pick("cbbSteelCode", "SKH51").press("Button1").tick("chkPrice");
    EXPECT_EQ(stock.grid().column("Amt"), QStringList{"4,800.00"});
}

TEST_F(Receipts, LinesAreWeighedCheckedAndBookedAtOnceWithoutAFlow)
{
    // With the flow removed, btnSubmit books the receipt directly and no inbox is involved.
    clerk.sql("DELETE SS_FrmFlow_Head WHERE FormName = 'Frm_Steel_In';"
              "UPDATE SS_Menu_List SET FlowType = 0 WHERE FormClass = 'TFrm_Steel_In'");
    Window editor = newReceipt("盘点入库");
    desktop.onDialog([this](Window &panel) {
        // Zero rows are refused without closing the panel, so the same handler can correct the
        // number and add two.
        panel.type("edtAddRows", "0").press("btnAdd");
        EXPECT_EQ(desktop.takeMessage(), "新增行数不正确，请检查!");
        test::saveScreen(clerk, "IV_01-several");
        panel.pick("cbbAddSteel", "P20").pick("cbbAddType", "圆钢").type("edtAddRows", "2").press("btnAdd");
    });
    GridDriver lines = editor.press("Button1").grid("tbLine");
    lines.focusRow(0).type("Thick", 50).type("Length", 1000).type("Qty", 2).type("Store", "圆钢仓");
    EXPECT_EQ(lines.cell("Weight") + " " + lines.cell("ThWeight"), "30.82 30.82");

    // Thirty-one days back is too far. Thirty passes, and the next message is already about the
    // price.
    editor.type("dtpInDate", QDate::currentDate().addDays(-31).toString(Qt::ISODate));
    EXPECT_EQ(refusalOfSave(editor), "入库日期最大不能相差超30天！");
    editor.type("dtpInDate", QDate::currentDate().addDays(-30).toString(Qt::ISODate));
    EXPECT_EQ(refusalOfSave(editor), "第1行入库单价不能为空，请检查 ...");
    lines.type(0, "Price", 9);
    // A plate needs a width, whereas the round bar in the first line was accepted without one.
    lines.focusRow(1).type("SteelType", "板材").type("Thick", 20).type("Length", 200).type("Price", 9);
    EXPECT_EQ(refusalOfSave(editor), "第2行宽度信息不正确，请检查 ...");
    lines.type(1, "Width", 100);

    desktop.expect("是否提交此份入库单");
    editor.press("btnSave").press("btnSubmit");
    // The second line also lands in the store that was typed on the first. Its weight is 20 × 100
    // × 200 at 7.85, which is 3.14 kg.
    EXPECT_EQ(piecesOf(11), "2|30.820|圆钢仓|-1\n1|3.140|圆钢仓|-1");
    // A stocktaking receipt adds steel but owes nobody anything.
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM AP_Account_List WHERE BillType = '钢材入库' AND BillId = 11"), "0");
}

TEST_F(Receipts, WhatCouldNotBeBookedIsNotSubmitted)
{
    Window editor = clerk.open("IV_01");
    editor.grid().focusRow("BillNo", number(10));
    // The changes add up, since none is undone. Each new fault sits on an earlier line than the
    // one before and is therefore named first, until no lines are left.
    const std::pair<QString, QString> cases[] = {
        {"UPDATE IV_Steel_In_Line SET PoNumber = 'PO1', PoLineId = (SELECT MIN(Id) FROM Po_Purchase_Line "
         "WHERE HeadId = 11) WHERE HeadId = 10 AND SortNo = 3",
         "第3行采购合同【PO1】未审核，请检查 ..."},
        {"UPDATE IV_Steel_In_Line SET Store = '门口' WHERE HeadId = 10 AND SortNo = 2",
         "第2行仓位【门口】不存在，请检查 ..."},
        {"UPDATE IV_Steel_In_Line SET Qty = 0 WHERE HeadId = 10", "第1行件数不能为0，请检查 ..."},
        {"DELETE IV_Steel_In_Line WHERE HeadId = 10", "入库单没有明细，请检查 ..."},
    };
    for (const auto &[change, refusal] : cases) {
        clerk.sql(change);
        editor.press("btnSubmit");
        EXPECT_EQ(desktop.takeMessage(), refusal);
    }
    // The procedures are called without a window here and must refuse these receipts by
    // themselves.
    EXPECT_TRUE(callProcedure("Sp_IV_In2_Check", {{"BillId", 1}, {"BillNo", number(1)}, {"IVNoByHand", 0}}).refused());
    EXPECT_TRUE(callProcedure("Sp_IV_In2", byMe({{"BillNo", number(9)}, {"IVNoByHand", false}})).refused());
}

TEST_F(Receipts, LinesComeFromWorkbooksOfBothFormatsOrNotAtAll)
{
    const QTemporaryDir folder;
    Window editor = newReceipt("退货入库");
    GridDriver lines = editor.grid("tbLine");
    const auto import = [&](const QString &name) {
        desktop.pickFile(folder.filePath(name));
        editor.press("btnImport");
    };

    // The first row is good and the second lacks its pieces. Not even the good row may be taken
    // over.
    writeSheet(folder.filePath("bad.xlsx"), "钢种,件数,规格/P20,1,1*2*3/P20,,1*2*3");
    import("bad.xlsx");
    EXPECT_EQ(desktop.takeMessage(), "第2行件数不正确！");
    EXPECT_EQ(lines.rowCount(), 0);

    writeSheet(folder.filePath("new.xlsx"), "钢种编码,厚度,宽度,长度,件数/P20,20,100,200,3");
    import("new.xlsx");
    // The older format is added below the lines already imported. Its grade is in small letters
    // and its size is a round bar in one cell.
    test::writeLegacySheet(folder.filePath("old.xls"), {"钢种|规格|数量|重量|单价|仓位", "h13|Φ50*300|2|9.2||圆钢仓"});
    import("old.xls");

    QStringList shown;
    for (const char *column : {"SteelCode", "Thick", "Width", "Length", "Qty", "Weight", "ThWeight", "Price", "Store"})
        shown << lines.column(column).join('/');
    // "h13" is found as H13, and the bar gets width 0. Without a weight column the weight stays
    // empty, and ThWeight holds the 3.14 kg of a single piece, not of all three. A missing price
    // column gives 0.00, while an empty price cell stays empty.
    EXPECT_EQ(shown.join(' '), "P20/H13 20/50 100/0 200/300 3/2 /9.2 3.14/0 0.00/ /圆钢仓");
}

} // namespace
} // namespace quvex::purchasing

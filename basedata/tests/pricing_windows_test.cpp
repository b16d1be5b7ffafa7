/*
 * Works the windows for price rules, their limits, margins, tolerances and lowest thicknesses as a
 * clerk would, and then reads the stored rows, the grids or the printed quotation. Most tests open
 * a window on one customer, provoke its refusals one by one and finish with a save that goes
 * through. A refusal is compared together with the field that has the focus, so a message at the
 * wrong field fails too. Answers to questions, dialog handlers and printouts are set up before the
 * click that needs them.
 */
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"
#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

#include <gmock/gmock.h>

namespace quvex::basedata {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

class PriceWindows : public testing::Test
{
protected:
    /// Opens the command's window on the customer K0003, who has no rules of its own.
    Window open(const QString &menuCode)
    {
        Window window = clerk.open(menuCode);
        // New rules are saved for the focused customer, which is why the rows expected below carry
        // CustId 3.
        window.grid("cxGridCustomer").focusRow("CustNumber", "K0003");
        return window;
    }
    /// What a press on the button is answered with, and where the focus then is.
    QString refusal(Window &window, const QString &button)
    {
        window.press(button);
        // Message and field are joined, as in "厚度格式不正确 ... @edtMThickEnd", so that one comparison
        // checks both.
        return clerk.desktop.takeMessage() + " @" + window.focused();
    }
    QString newest(const QString &table, const QString &columns)
    {
        // The highest Id is the row added last; its columns come back joined by |.
        return clerk.sql("SELECT TOP 1 " + columns + " FROM " + table + " ORDER BY Id DESC");
    }

    Clerk clerk;
};

TEST_F(PriceWindows, AMaterialPriceIsAddedChangedAndDeleted)
{
    Window prices = open("BS_11");
    GridDriver rules = prices.grid("tbMRules");
    const int general = rules.rowCount();

    // One mistake after another is mended, and the next save must stop at the following check, so
    // the order of the checks is tested as well.
    prices.press("btnMNew").type("cbbMSteelCode", "P21");
    EXPECT_EQ(refusal(prices, "btnMSave"), "钢种编码不存在，请检查 ... @cbbMSteelCode");
    EXPECT_FALSE(prices.isEnabled("edtMThickEnd"));
    prices.pick("cbbMSteelCode", "P20").tick("chkMIsThick").type("edtMThickStart", "10").type("edtMThickEnd", "020");
    EXPECT_EQ(refusal(prices, "btnMSave"), "厚度格式不正确 ... @edtMThickEnd");
    prices.type("edtMThickEnd", "20").tick("gbMIsActive").type("dtpMActiveStart", "2026-3-5");
    EXPECT_EQ(refusal(prices, "btnMSave"), "结束日期不能为空 ... @dtpMActiveEnd");
    prices.type("dtpMActiveEnd", "2026-3-4");
    EXPECT_EQ(refusal(prices, "btnMSave"), "开始日期不能晚于结束日期 ... @dtpMActiveEnd");
    // A period may end on the day it starts, so the next refusal is about the price.
    prices.type("dtpMActiveEnd", "2026-3-5").type("edtMPriceTax", "0");
    EXPECT_EQ(refusal(prices, "btnMSave"), "无表头价不可为空，请检查 ... @edtMPrice");
    // The field must be filled in, but 0 counts as no price: with both at 0, one of them is asked
    // for.
    prices.type("edtMPrice", "0.00");
    EXPECT_EQ(refusal(prices, "btnMSave"), "至少设置一个单价，请检查 ... @edtMPriceTax");
    // The quote and the dashes must reach the column just as typed.
    prices.type("edtMPrice", "12.5").type("edtMRemark", "O'Neil;--").press("btnMSave");

    // SalesType, ProdType, CustType and Production were not picked and are stored as All; the
    // width range was not ticked and ends at 0.
    EXPECT_EQ(newest("BS_Steel_Price", "CustId, SteelId, Shape, SalesType, ProdType, CustType, Production, IsThick, "
                                       "ThickEnd, WidthEnd, ActiveEnd, Price, Unit, Remark, OrgId, CreateBy"),
              "3|1|方料|All|All|All|All|1|20.00|0.00|2026-03-05|12.50|Kg|O'Neil;--|1|管理员");
    // Rows count from 0, so the index equal to the former count is the row just added.
    EXPECT_EQ(rules.focusedRow(), general);
    EXPECT_TRUE(rules.captions().contains("有效期至"));

    // Unticking the range and the period also clears their stored values, and chkMCust turns the
    // rule into one for all customers, with CustId 0.
    prices.press("btnMEdit").tick("chkMIsThick", false).tick("gbMIsActive", false).tick("chkMCust").press("btnMSave");
    EXPECT_EQ(newest("BS_Steel_Price", "CustId, SteelId, IsThick, ThickEnd, ActiveEnd, UpdateBy"),
              "0|1|0|0.00||管理员");
    EXPECT_EQ(rules.cell("IsAllCust"), "是");

    // The question comes up during the click on btnMBack, so its answer is laid down first. No
    // drops the 99.
    clerk.desktop.expect("已经变更", Answer::No);
    prices.press("btnMEdit").type("edtMPrice", "99").press("btnMBack");
    EXPECT_EQ(prices.text("edtMPrice"), "12.50") << "as the grid shows it";
    // Delete removes nothing by itself: Back keeps the row, and Save is what takes it away.
    prices.press("btnMDelete").press("btnMBack");
    EXPECT_EQ(rules.rowCount(), general + 1);
    prices.press("btnMDelete").press("btnMSave");
    EXPECT_EQ(rules.rowCount(), general);
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM BS_Steel_Price WHERE Remark LIKE 'O''Neil%'"), "0");
}

TEST_F(PriceWindows, AFeeByLengthNeedsItsFormula)
{
    Window prices = open("BS_11");
    // The SalesType decides which processes are offered. Changing it empties the process picked
    // before, and the empty process is later saved as All.
    prices.press("btnPNew").pick("cbbPSalesType", "光板");
    EXPECT_EQ(prices.items("cbbPProdType"), (QStringList{"All", "飞六面", "飞两面"}));
    prices.pick("cbbPProdType", "飞两面").pick("cbbPSalesType", "精料");
    EXPECT_EQ(prices.text("cbbPProdType"), "");

    prices.pick("cbbPUnit", "Pcs");
    EXPECT_EQ(refusal(prices, "btnPSave"), "Pcs单位仅对圆料有效！ @cbbPUnit");
    prices.pick("cbbPUnit", "件").type("edtPPriceTax", "6").type("edtPPrice", "5").tick("chkPIsExpand");
    EXPECT_EQ(refusal(prices, "btnPSave"), "【叠加计算】仅针对平方或米有效！ @chkPIsExpand");
    prices.pick("cbbPUnit", "米");
    EXPECT_EQ(refusal(prices, "btnPSave"), "面积表达式不能为空 ... @edtPAreaExp");

    // OK tidies the entry: of "(w + l)*2,米x" the row keeps "(W+L)*2", in capitals, without blanks
    // and without what follows the comma.
    clerk.desktop.onDialog([&](Window &dialog) {
        dialog.press("btnOK");
        EXPECT_EQ(clerk.desktop.takeMessage(), "面积表达式不能为空，请检查 ...");
        dialog.type("edtExp", "(w + l)*2,米x");
        saveScreen(clerk, "SetArea");
        dialog.press("btnOK");
    });
    prices.pressSideButton("edtPAreaExp");
    // btnClose leaves the formula as it was, so the T typed here must not show up in the row.
    clerk.desktop.onDialog([](Window &dialog) { dialog.type("edtExp", "T").press("btnClose"); });
    // A leading zero is accepted here and 03 stored as 3.00, unlike the ends of a thickness range.
    prices.pressSideButton("edtPAreaExp").tick("chkPIsSizeThan").type("edtPSizeThan", "03").tick("chkIsFromCust");
    saveScreen(clerk, "BS_11_fee");
    prices.press("btnPSave");

    EXPECT_EQ(newest("BS_Prod_Price", "CustId, SteelTypeId, ProdType, SizeThan, IsFromCust, IsExpand, Unit, AreaExp"),
              "3|0|All|3.00|1|1|米|(W+L)*2");
    EXPECT_EQ(prices.text("edtPThickEnd"), "");
}

TEST_F(PriceWindows, TheCustomerStaysWhileAnyPageIsBeingEdited)
{
    for (const char *menuCode : {"BS_11", "BS_31"}) {
        Window window = open(menuCode);
        // Two pages are being edited at once. Leaving the first must not free the customer grid,
        // or the second could be saved for another customer.
        window.press("btnMEdit").press("btnHEdit").press("btnMBack");
        EXPECT_FALSE(window.isEnabled("cxGridCustomer")) << menuCode;
        window.press("btnHSave");
        EXPECT_TRUE(window.isEnabled("cxGridCustomer")) << menuCode;
        saveScreen(clerk, menuCode + QString("_heat"));
    }
}

TEST_F(PriceWindows, TheMaterialPagesRightsHoldForAllPages)
{
    Window prices = open("BS_11");
    prices.press("btnHNew");
    EXPECT_EQ(refusal(prices, "btnHSave"), "热处理工艺不能为空，请检查 ... @cbbHHotType");
    prices.press("btnHBack");

    // The rights go while the window is open. The next click is answered with a message and leaves
    // Edit and Save disabled.
    clerk.revokeButtons();
    prices.press("btnHEdit");
    EXPECT_NE(clerk.desktop.takeMessage(), "");
    EXPECT_FALSE(prices.isEnabled("btnHEdit"));
    EXPECT_FALSE(prices.isEnabled("btnHSave"));
}

TEST_F(PriceWindows, LimitsChangeNothingElseOfARule)
{
    clerk.sql("INSERT INTO BS_Steel_Price (CustId, SteelId, Price) VALUES (3, 0, 10)");
    Window limits = open("BS_31");
    limits.grid("tbMRules").focusRow("SteelCode", "All");
    limits.press("btnMEdit");
    EXPECT_FALSE(limits.isEnabled("cbbMSteelCode"));
    EXPECT_EQ(refusal(limits, "btnMSave"), "单价范围不能同时为空！ @edtMMinPriceTax");
    // One limit is enough, but it may have two decimals at most and needs a unit.
    limits.type("edtMMinPrice", "").type("edtMMaxPrice", "1.234");
    EXPECT_EQ(refusal(limits, "btnMSave"), "无表头价格式错误，请检查 ... @edtMMaxPrice");
    limits.type("edtMMaxPrice", "15");
    EXPECT_EQ(refusal(limits, "btnMSave"), "计价单位不能为空，请检查 ... @cbbMRangUnit");
    limits.pick("cbbMRangUnit", "Kg").press("btnMSave");
    // Price and UpdateBy stay as they were. The empty lower limit is stored as 0, and the grid
    // then shows the upper one alone, as ≤15.00.
    EXPECT_EQ(newest("BS_Steel_Price", "CustId, Price, MinPrice, MaxPrice, RangUnit, UpdateBy"),
              "3|10.00|0.00|15.00|Kg|NULL");
    EXPECT_EQ(limits.grid("tbMRules").cell("MinPrice"), "≤15.00");

    // In this window edtPPrice holds the limit: 1.2 goes to LowPrice, and the rule's own price
    // stays 1.50.
    limits.press("btnPEdit").type("edtPPrice", "1.2").pick("cbbPUnit", "Kg").press("btnPSave");
    EXPECT_EQ(clerk.sql("SELECT CustId, Price, LowPrice, LowUnit FROM BS_Prod_Price WHERE Id = 1"), "0|1.50|1.20|Kg");
    saveScreen(clerk, "BS_31_fee");
}

TEST_F(PriceWindows, AMarginAndAToleranceReachTheContractLine)
{
    clerk.sql("INSERT INTO BS_Steel_Margin (CustId, OrgId, ThickAdd) VALUES (3, 2, 77)");
    // A margin is set for a steel type, so the type of steel 1 is picked for the procedure to find
    // it when asked about that steel.
    const QString steelType =
        clerk.value("SELECT SteelType FROM BS_Steel_Type WHERE Id = (SELECT TypeId FROM BS_Steel_List WHERE Id = 1)");
    Window margins = open("BS_18");
    EXPECT_EQ(margins.grid("tbRules").findRow("ThickAdd", "77"), -1) << "another organisation's";
    margins.press("btnNew").pick("cbbSteelType", steelType).type("edtThickAdd", "1.5");
    // A margin of 0 has to be typed, since an empty field is refused.
    EXPECT_EQ(refusal(margins, "btnSave"), "宽度余量不可为空，请检查 ... @edtWidthAdd");
    margins.type("edtWidthAdd", "0").type("edtLengthAdd", "0").press("btnSave");
    margins.press("btnEdit").type("edtLengthAdd", "7").press("btnSave");
    EXPECT_EQ(margins.grid("tbRules").cell("SteelType"), steelType);
    const ProcedureResult answer = callProcedure("Sp_Get_Margin", {{"OrgId", 1},
                                                                   {"CustId", 3},
                                                                   {"SteelId", 1},
                                                                   {"Shape", "方料"},
                                                                   {"SalesType", "精料"},
                                                                   {"Thick", 50},
                                                                   {"Width", 100},
                                                                   {"Length", 200}});
    EXPECT_EQ(answer.text("ThickAdd") + " " + answer.text("LengthAdd"), "1.5 7");

    Window tolerances = open("BS_28");
    tolerances.press("btnNew");
    EXPECT_EQ(refusal(tolerances, "btnSave"), "公差要求不能为空，请检查！ @edtTolerance");
    tolerances.type("edtTolerance", "O'Neil;--").press("btnSave");
    EXPECT_EQ(query("Sp_Get_SalesType 3")->find("SalesType", "粗料").text("Tolerance"), "O'Neil;--|+2/+5");
}

TEST_F(PriceWindows, TheRuleOfADeletedSteelDoesNotBecomeOneForAll)
{
    // No steel is expected to have the Id 999. If the save took the unknown steel for All, a price
    // meant for one steel would apply to the others too.
    clerk.sql("INSERT INTO BS_Hot_Price (CustId, SteelId, HotType, Price) VALUES (3, 999, '氮化', 1)");
    Window prices = open("BS_11");
    prices.grid("tbHRules").focusRow("IsAllCust", "否");
    prices.press("btnHEdit");
    EXPECT_EQ(refusal(prices, "btnHSave"), "钢种编码不存在，请检查 ... @cbbHSteelCode");
}

TEST_F(PriceWindows, WithoutACustomerThereIsNothingToEdit)
{
    Window prices = open("BS_11");
    prices.grid("cxGridCustomer")->setFindText("没有这个客户");
    // The filter works through events, so they must be handled before the rules and buttons are
    // looked at.
    settle();
    EXPECT_EQ(prices.grid("tbMRules").rowCount(), 0);
    for (const char *button : {"btnMNew", "btnMEdit", "btnMDelete", "btnReport"})
        EXPECT_FALSE(prices.isEnabled(button)) << button;

    prices.grid("cxGridCustomer")->setFindText("K0002");
    settle();
    EXPECT_NE(prices.grid("tbMRules").findRow("Price", "39.00"), -1);
}

TEST_F(PriceWindows, AGradeHasOneLowestThickness)
{
    clerk.sql("DELETE FROM BS_Steel_LowThick");
    Window list = clerk.openElsewhere("BS_32");
    list.press("btnNew");
    EXPECT_EQ(refusal(list, "btnSave"), "钢种编码不能为空，请检查 ... @cbbSteelCode");
    list.pick("cbbSteelCode", "All").type("edtLowThick", "05");
    EXPECT_EQ(refusal(list, "btnSave"), "最低厚度不正确 ... @edtLowThick");
    list.type("edtLowThick", "12.5").press("btnSave");

    // All counts as a grade of its own: a second row for it is refused, while one for P20 may
    // stand beside it.
    list.press("btnNew").pick("cbbSteelCode", "All").type("edtLowThick", "8");
    EXPECT_EQ(refusal(list, "btnSave"), "最低厚度设置重复，请检查 ... @cbbSteelCode");
    list.pick("cbbSteelCode", "P20").press("btnSave").press("btnEdit").type("edtRemark", "O'Neil;--").press("btnSave");
    EXPECT_EQ(clerk.sql("SELECT SteelId, LowThick, Remark FROM BS_Steel_LowThick ORDER BY Id"),
              "0|12.50|\n1|8.00|O'Neil;--");
    EXPECT_EQ(list.grid().column("SteelCode"), (QStringList{"All", "P20"}));
}

TEST_F(PriceWindows, TheQuotationPrintsTheCustomersOwnRules)
{
    Window prices = clerk.open("BS_11");
    prices.grid("cxGridCustomer").focusRow("CustNumber", "K0001");
    // Has to be in place before the click, as it catches what the click prints; its text is read
    // afterwards.
    const Printout quotation = Printout(clerk.desktop).look();
    prices.press("btnReport");

    for (const char *expected :
         {"需方：东莞市锐锋精密模具有限公司", "联系人：张伟", "1\t718H\t不限",
          "P20\t厚 ≤100\t不限\t11.80元/Kg\t13.00元/Kg", "P20\t厚 >100", "光板\t不限\t不限\t1.30元/Kg\t1.45元/Kg",
          "真空淬火\t不限\t不限\t8.00元/Kg\t8.80元/Kg", "精料 方料\t不限\t+3\t+4\t+4", "付款方式：月结30天"})
        EXPECT_THAT(quotation.text(), HasSubstr(expected));
    EXPECT_THAT(quotation.text(), Not(HasSubstr("H13")));

    // This customer has no rules of its own, so the quotation shrinks to one page without prices,
    // although general rules exist.
    prices.grid("cxGridCustomer").focusRow("CustNumber", "K0003");
    const Printout withoutRules = Printout(clerk.desktop).look();
    prices.press("btnReport");
    EXPECT_EQ(withoutRules.pageCount(), 1);
    EXPECT_THAT(withoutRules.text(), Not(HasSubstr("元/")));
}

} // namespace
} // namespace quvex::basedata

#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

using testing::HasSubstr;

/// A company's first order, from the installation that "init" makes to the last cent, all of it through the windows.
///
///     7 blocks of P20, 20 × 100 × 200 mm at 7.85: 3.14 kg each, at 12.50 for the steel and 2.00 for machining
///
///     pieces   kg      steel    machining   amount
///     3        9.42    117.75   18.84       136.59
///     4        12.56   157.00   25.12       182.12
///     7        21.98   274.75   43.96       318.71
class Journey : public testing::Test
{
protected:
    void add(const QString &menuCode, const Clerk::Script &fill)
    {
        Window list = clerk.open(menuCode);
        fill(list.press("btnNew"));
        list.press("btnSave").close();
    }

    void enterBaseData()
    {
        add("BS_26", [](Window &way) { way.type("edtDelivery", "自提"); });
        add("BS_14", [](Window &salesman) { salesman.pick("cbbEmpCode", "00001"); });
        add("BS_10", [](Window &bank) {
            bank.type("edtCode", "ICBC").type("edtBank", "工商银行长安支行").type("edtAccount", "6222");
        });
        add("BS_09", [](Window &type) { type.type("edtSteelType", "塑胶模具钢"); });
        add("BS_06", [&](Window &steel) {
            desktop.onDialog([](Window &types) { types.enter("edtSearch").press("btnOK"); });
            steel.type("edtSteelNo", "P20").type("edtSteelCode", "P20").pressSideButton("edtSteelType");
        });
        add("BS_13", [](Window &customer) {
            customer.type("edtCustName", "青禾模具有限公司").type("edtCustAliasName", "青禾模具");
            customer.pick("cbbSalesMan", "管理员").pick("cbbDeliveryType", "自提").pick("cbbPaymentType", "现金");
        });

        Window prices = clerk.open("BS_11");
        prices.press("btnMNew").pick("cbbMSteelCode", "P20").type("edtMPriceTax", "12.5").type("edtMPrice", "11");
        prices.press("btnMSave");
        prices.press("btnPNew").pick("cbbPSalesType", "精料").type("edtPPriceTax", "2").type("edtPPrice", "1.8");
        prices.pick("cbbPUnit", "Kg").press("btnPSave");
    }

    void defineApprovalFlow()
    {
        Window flows = clerk.open("SS_13");
        desktop.onDialog([](Window &folder) { folder.type("edtWorkName", "销售").press("btnSaveFolder"); });
        flows.press("btnNewFolder").grid("tvFolders").focusRow("WorkName", "销售");
        desktop.onDialog([](Window &flow) { flow.type("edtFlowName", "合同审批").press("btnSaveFlow"); });
        desktop.answer(Answer::Yes).onDialog([](Window &steps) { steps.press("btnNew").press("btnOK"); });
        desktop.onDialog(
            [](Window &step) { step.type("edtNodeName", "经理").press("btnAddApprover").press("btnSave"); });
        desktop.onDialog([](Window &people) { people.enter("edtSearch").press("btnAddAll").press("btnOK"); });
        flows.press("btnNewFlow");

        desktop.onDialog([](Window &picker) {
            picker.grid("tvFolders").focusRow("WorkName", "销售");
            picker.grid("tvFlows").doubleClick(0, "WFName");
        });
        desktop.onDialog([](Window &binding) { binding.type("edtAlias", "合同审批").press("btnSave"); });
        clerk.open("SS_14").type("edtSearch", "销售合同录入").enter("edtSearch").press("btnNew");
    }

    void quoteApproveAndBook()
    {
        Window editor = clerk.open("OP_01");
        GridDriver lines = editor.press("btnNew").pick("cbbCustNumber", customer).grid("tbLine");
        lines.type("SalesType", "精料").type("SteelCode", "P20");
        lines.type("Thick", 20).type("Width", 100).type("Length", 200).type("Qty", 7);
        EXPECT_EQ(lines.cell("Weight"), "21.98");
        EXPECT_EQ(lines.cell("LineAmt"), "318.71");
        contract = editor.press("btnSave").text("edtQuoNumber");
        desktop.expect("是否提交");
        editor.press("btnSubmit");

        desktop.onDialog([](Window &flow) { flow.press("btnAudit"); });
        desktop.onDialog([](Window &opinion) { opinion.press("btnOK"); }).expect("审批成功！");
        clerk.open("OP_02").press("btnQry").press("btnConfirm");

        desktop.expect("是否确认下单");
        const Printout sheet = Printout(desktop).print();
        clerk.open("OP_05").press("btnQry").press("btnBook");
        EXPECT_THAT(sheet.text(), HasSubstr(contract.toStdString()));
    }

    /// Makes the note, and only looks at it.
    void finishAndDeliver(int pieces)
    {
        Window completion = clerk.open("OE_04");
        completion.pick("cbbOrder", contract).grid().tick(0).type("Qty2", pieces);
        desktop.expect("是否提交数据");
        completion.press("btnConfirm").close();

        Window making = clerk.open("DV_01");
        making.pick("cbbCustomer", customer).press("btnQry").grid("cxByComp").tick(0);
        desktop.expect("是否确定发运");
        Printout(desktop).look();
        making.press("btnMake").close();
    }

    std::string printNote(bool again = false)
    {
        const Printout note = Printout(desktop).print();
        clerk.open("DV_11").tick("chkRePrint", again).press("btnQry").press("btnPrint").close();
        return note.text();
    }

    void invoice(const QString &amount, const QString &number)
    {
        clerk.openDialog("AR_02", [&](Window &entry) {
            entry.pick("btnCust", customer).type("edtrcAmt", amount).type("edtTaxCode", number).press("btnOK");
            EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("登记成功"));
            entry.close();
        });
    }

    void receive(const QString &amount)
    {
        clerk.openDialog("AR_18", [&](Window &entry) {
            desktop.expect("是否确认收款");
            entry.pick("btnCust", customer).type("edtrcAmt", amount).press("btnOK");
            EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("登记成功"));
            entry.close();
        });
    }

    /// Amount, not received and not invoiced of each receivable.
    QString ledger() { return clerk.sql("SELECT Amt, nrcAmt, nicAmt FROM AR_Account_List ORDER BY Id"); }
    QString status() { return clerk.value("SELECT QuoStatus FROM OP_Quotation_Line"); }

    Clerk clerk{Data::Empty};
    ScriptedDesktop &desktop = clerk.desktop;
    const QString customer = "K-0001";
    QString contract;
};

TEST_F(Journey, FromAnEmptyInstallationToAPaidOrder)
{
    enterBaseData();
    defineApprovalFlow();
    quoteApproveAndBook();
    ASSERT_EQ(status(), "已下单");

    finishAndDeliver(3);
    EXPECT_EQ(ledger(), "");
    EXPECT_THAT(printNote(), HasSubstr("壹佰叁拾陆元伍角玖分"));
    EXPECT_EQ(ledger(), "136.59|136.59|136.59");
    printNote(true);
    EXPECT_EQ(ledger(), "136.59|136.59|136.59");

    invoice("136.59", "26000001");
    receive("100");
    EXPECT_EQ(ledger(), "136.59|36.59|0.00");

    finishAndDeliver(4);
    EXPECT_THAT(printNote(), HasSubstr("182.12"));
    EXPECT_EQ(status(), "已送货");
    EXPECT_EQ(clerk.open("AR_17").grid("tbList").footer("nrcAmt"), "218.71");

    invoice("182.12", "26000002");
    receive("218.71");
    EXPECT_EQ(ledger(), "136.59|0.00|0.00\n182.12|0.00|0.00");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

} // namespace
} // namespace quvex::test

/*
 * Drives the company's windows through a scripted clerk, from base data to the last payment, and
 * compares what they show with worked amounts and with the ledger. `Road` holds the steps as
 * methods; `quote()` stores the contract number by which later steps find their rows, so it comes
 * before approval, booking, finishing, delivery, printing and payment. Answers to questions and
 * dialogs are handed to the desktop before the press that raises them. The fixtures differ in the
 * data they start from and in what they do with each figure.
 */
#include "platform/core/files.h"
#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

using testing::HasSubstr;

/// The road of one contract through the windows: quoted, approved, booked, finished and delivered in two parts, and
/// paid.
class Road : public testing::Test
{
protected:
    Road(Data data, const QString &customer) : clerk(data), customer(customer) {}

    // `fill` gets the list window itself after btnNew, so it types straight into that window's
    // fields; saving and closing stay here.
    void add(const QString &menuCode, const Clerk::Script &fill)
    {
        Window list = clerk.open(menuCode);
        fill(list.press("btnNew"));
        list.press("btnSave").close();
    }

    // The order matters: the steel picks a steel type, and the customer a salesman and a delivery
    // type, that earlier calls have entered. Employee 00001 and the payment type 现金 are not
    // entered here, so the empty installation must bring them.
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
            // No customer number is typed: the first customer saved has to come out as K-0001,
            // which `Journey` passes to `Road`. The lambda's parameter hides the member of the
            // same name.
            customer.type("edtCustName", "青禾模具有限公司").type("edtCustAliasName", "青禾模具");
            customer.pick("cbbSalesMan", "管理员").pick("cbbDeliveryType", "自提").pick("cbbPaymentType", "现金");
        });

        Window prices = clerk.open("BS_11");
        // These prices lead to the amounts in the table at `Journey`: 12.5 per kg for the steel
        // and 2 per kg for 精料, so 21.98 kg come to 274.75 + 43.96 = 318.71.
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
        // One press of btnNewFlow leads through four dialogs: the flow, its steps, a single step
        // and that step's approvers. Their scripts are queued in that order, with a Yes for the
        // question on the way.
        desktop.onDialog([](Window &flow) { flow.type("edtFlowName", "合同审批").press("btnSaveFlow"); });
        desktop.answer(Answer::Yes).onDialog([](Window &steps) { steps.press("btnNew").press("btnOK"); });
        desktop.onDialog(
            [](Window &step) { step.type("edtNodeName", "经理").press("btnAddApprover").press("btnSave"); });
        desktop.onDialog([](Window &people) { people.enter("edtSearch").press("btnAddAll").press("btnOK"); });
        flows.press("btnNewFlow");

        // Two more dialogs, queued for the btnNew below: the first picks the flow by its folder,
        // the second names its binding to 销售合同录入.
        desktop.onDialog([](Window &picker) {
            picker.grid("tvFolders").focusRow("WorkName", "销售");
            picker.grid("tvFlows").doubleClick(0, "WFName");
        });
        desktop.onDialog([](Window &binding) { binding.type("edtAlias", "合同审批").press("btnSave"); });
        clerk.open("SS_14").type("edtSearch", "销售合同录入").enter("edtSearch").press("btnNew");
    }

    /// Enters the contract and submits it. Returns the line's weight and amount as the clerk sees them.
    QString quote()
    {
        Window editor = clerk.open("OP_01");
        GridDriver lines = editor.press("btnNew").pick("cbbCustNumber", customer).grid("tbLine");
        lines.type("SalesType", "精料").type("SteelCode", "P20");
        lines.type("Thick", 20).type("Width", 100).type("Length", 200).type("Qty", 7);
        const QString seen = lines.cell("Weight") + " " + lines.cell("LineAmt");
        // Read after the save and kept for the whole road: approval, booking, completion, delivery
        // and the two queries look for this number.
        contract = editor.press("btnSave").text("edtQuoNumber");
        desktop.expect("是否提交");
        editor.press("btnSubmit");
        return seen;
    }

    void approve()
    {
        // The audit button of the first dialog raises the second, for the opinion, so both scripts
        // and the expected message are set up before btnConfirm is pressed.
        desktop.onDialog([](Window &flow) { flow.press("btnAudit"); });
        desktop.onDialog([](Window &opinion) { opinion.press("btnOK"); }).expect("审批成功！");
        Window inbox = clerk.open("OP_02");
        inbox.press("btnQry").grid().focusRow("QuoNumber", contract);
        inbox.press("btnConfirm");
    }

    void book()
    {
        desktop.expect("是否确认下单");
        // Set up before the booking that prints it; the text is there once btnBook has been
        // pressed, so it is read last.
        const Printout sheet = Printout(desktop).print();
        Window booking = clerk.open("OP_05");
        booking.press("btnQry").grid().focusRow("QuoNumber", contract);
        booking.press("btnBook");
        EXPECT_THAT(sheet.text(), HasSubstr(contract.toStdString()));
    }

    void finish(int pieces)
    {
        Window completion = clerk.open("OE_04");
        // Row 0 is the contract's one line, as `quote()` enters no other. `pieces` may be less
        // than the 7 ordered; a later call finishes the rest.
        completion.pick("cbbOrder", contract).grid().tick(0).type("Qty2", pieces);
        desktop.expect("是否提交数据");
        completion.press("btnConfirm").close();
    }

    /// Makes the note, and only looks at it.
    void deliver()
    {
        Window making = clerk.open("DV_01");
        GridDriver finished = making.pick("cbbCustomer", customer).press("btnQry").grid("cxByComp");
        // `focusRow` finds the contract's row, and its index is what `tick` takes. A fixed row
        // could belong to another contract in the demo's data.
        finished.tick(finished.focusRow("QuoNumber", contract).focusedRow());
        desktop.expect("是否确定发运");
        // A look does not count as printing: the receivable comes with `printNote()`, and
        // `Journey` checks that the ledger is still empty until then.
        Printout(desktop).look();
        making.press("btnMake").close();
    }

    void finishAndDeliver(int pieces)
    {
        finish(pieces);
        deliver();
    }

    // Printing is what puts a delivery into the ledger. `again` ticks the reprint box, for a note
    // that has been printed before.
    std::string printNote(bool again = false)
    {
        const Printout note = Printout(desktop).print();
        clerk.open("DV_11").tick("chkRePrint", again).press("btnQry").press("btnPrint").close();
        return note.text();
    }

    // Takes the amount off nicAmt and leaves nrcAmt alone: 136.59|136.59|136.59 becomes
    // 136.59|136.59|0.00.
    void invoice(const QString &amount, const QString &number)
    {
        clerk.openDialog("AR_02", [&](Window &entry) {
            entry.pick("btnCust", customer).type("edtrcAmt", amount).type("edtTaxCode", number).press("btnOK");
            EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("登记成功"));
            entry.close();
        });
    }

    // No receivable is named, so one amount may cover several: in `Journey`, 218.71 settles the
    // 36.59 left of the first and the 182.12 of the second.
    void receive(const QString &amount)
    {
        clerk.openDialog("AR_18", [&](Window &entry) {
            desktop.expect("是否确认收款");
            entry.pick("btnCust", customer).type("edtrcAmt", amount).press("btnOK");
            EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("登记成功"));
            entry.close();
        });
    }

    /// Amount, not received and not invoiced of each receivable of the contract's customer.
    QString ledger()
    {
        // Gives a line per receivable, its columns parted by `|`, and an empty text when there is
        // none. The subquery keeps to this contract's deliveries, as a demo customer may have
        // others.
        return clerk.sql("SELECT Amt, nrcAmt, nicAmt FROM AR_Account_List A JOIN BS_Customer_List C ON C.Id = A.CustId "
                         "WHERE C.CustNumber = '"
                         + customer
                         + "' AND A.DeliveryId IN (SELECT HeadId FROM "
                           "DV_Delivery_Line WHERE QuoNumber = '"
                         + contract + "') ORDER BY A.Id");
    }
    // A single value is enough because the contract has one line.
    QString status()
    {
        return clerk.value("SELECT L.QuoStatus FROM OP_Quotation_Line L JOIN OP_Quotation_Head H ON H.Id = L.HeadId "
                           "WHERE H.QuoNumber = '"
                           + contract + "'");
    }

    /// The example of the guide for users, on the demo company, each step done by the demo user whom the guide names
    /// for it. Each figure that the windows show passes through `inGuide`.
    void goTheGuidesWay(const std::function<QString(const QString &)> &inGuide)
    {
        clerk.signInAs("li");
        EXPECT_EQ(quote(), inGuide("28.39") + " " + inGuide("459.88"));
        clerk.signInAs("chen");
        approve();
        clerk.signInAs("li");
        book();
        // Nothing can be finished without a booked contract. ASSERT_EQ leaves this function, not
        // the calling test, which is enough as both callers do nothing after it.
        ASSERT_EQ(status(), "已下单");

        clerk.signInAs("liu");
        finish(3);
        clerk.signInAs("luo");
        deliver();
        const std::string note = printNote();
        for (const char *figure : {"12.17", "12.50", "45.00", "197.13"})
            EXPECT_THAT(note, HasSubstr(inGuide(figure).toStdString()));
        clerk.signInAs("lin");
        receive(inGuide("100.00"));
        // 197.13 - 100.00 = 97.13. The last column is 0.00 although no invoice is entered on this
        // road, unlike in `Journey`, where it starts at the full amount.
        EXPECT_EQ(ledger(), "197.13|" + inGuide("97.13") + "|0.00");
        Window receivables = clerk.open("AR_17");
        receivables.pick("cbbCust", customer).press("btnQry");
        const Printout statement = Printout(desktop).choose("客户对账明细").look();
        receivables.press("btnReport");
        EXPECT_THAT(statement.text(), HasSubstr("金额合计\t197.13\t已收\t100.00\t未收\t97.13"));

        clerk.signInAs("liu");
        finish(4);
        clerk.signInAs("luo");
        deliver();
        EXPECT_THAT(printNote(), HasSubstr(inGuide("262.75").toStdString()));
        clerk.signInAs("lin");
        receivables = clerk.open("AR_17");
        receivables.pick("cbbCust", customer).press("btnQry");
        // 97.13 left of the first note plus 262.75 of the second, which is also the contract's
        // 459.88 less the 100.00 received.
        EXPECT_EQ(receivables.grid("tbList").footer("nrcAmt"), inGuide("359.88"));
        receive("359.88");
        EXPECT_EQ(ledger(), "197.13|0.00|0.00\n262.75|0.00|0.00");
        EXPECT_EQ(status(), "已送货");
        EXPECT_EQ(clerk.server.brokenChecks(), "");
    }

    // Must stay above `desktop`: members are initialised in the order of their declaration, and
    // the reference binds to a part of this one.
    Clerk clerk;
    ScriptedDesktop &desktop = clerk.desktop;
    const QString customer;
    // Empty until `quote()` has saved the contract.
    QString contract;
};

/// A company's first order, from the installation that "init" makes to the last cent.
///
///     7 blocks of P20, 20 × 100 × 200 mm at 7.85: 3.14 kg each, at 12.50 for the steel and 2.00 for machining
///
///     pieces   kg      steel    machining   amount
///     3        9.42    117.75   18.84       136.59
///     4        12.56   157.00   25.12       182.12
///     7        21.98   274.75   43.96       318.71
class Journey : public Road
{
protected:
    Journey() : Road(Data::Empty, "K-0001") {}
};

TEST_F(Journey, FromAnEmptyInstallationToAPaidOrder)
{
    enterBaseData();
    defineApprovalFlow();
    EXPECT_EQ(quote(), "21.98 318.71");
    approve();
    book();
    ASSERT_EQ(status(), "已下单");

    finishAndDeliver(3);
    // Delivered, but the note is not printed yet, so nothing is owed.
    EXPECT_EQ(ledger(), "");
    // The note spells out 136.59 in Chinese capital numerals.
    EXPECT_THAT(printNote(), HasSubstr("壹佰叁拾陆元伍角玖分"));
    EXPECT_EQ(ledger(), "136.59|136.59|136.59");
    // A reprint must not book the delivery a second time.
    printNote(true);
    EXPECT_EQ(ledger(), "136.59|136.59|136.59");

    invoice("136.59", "26000001");
    receive("100");
    EXPECT_EQ(ledger(), "136.59|36.59|0.00");

    finishAndDeliver(4);
    EXPECT_THAT(printNote(), HasSubstr("182.12"));
    EXPECT_EQ(status(), "已送货");
    // 36.59 left of the first delivery plus 182.12 of the second.
    EXPECT_EQ(clerk.open("AR_17").grid("tbList").footer("nrcAmt"), "218.71");

    invoice("182.12", "26000002");
    receive("218.71");
    EXPECT_EQ(ledger(), "136.59|0.00|0.00\n182.12|0.00|0.00");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

/// The example of the guide for users, on the demo company, each step done by the demo user whom the guide names for
/// it. Every figure is what the windows show, and must stand so in the guide.
class Guide : public Road
{
protected:
    Guide() : Road(Data::Demo, "K0012") {}

    // A figure missing from the guide is a failure, yet it is returned all the same, so the
    // caller's comparison with the window still runs. The static keeps the guide's text after the
    // first call.
    QString inGuide(const QString &figure)
    {
        static const std::string guide = readFile(QT_TESTCASE_SOURCEDIR "/../docs/guide.zh.md").toStdString();
        EXPECT_NE(guide.find(figure.toStdString()), std::string::npos)
            << "the guide does not say " << figure.toStdString();
        return figure;
    }
};

TEST_F(Guide, ItsExampleIsWhatTheDemoShows)
{
    goTheGuidesWay([&](const QString &figure) { return inGuide(figure); });
}

/// The demo as the release whose tables are step 1 made it, which the server has brought along: a contract goes the
/// guide's way on it as on today's.
class FirstStepRoad : public Road
{
protected:
    FirstStepRoad() : Road(Data::FirstStepDemo, "K0012") {}
};

TEST_F(FirstStepRoad, GoesTheGuidesWay)
{
    // The guide is not consulted here; the same literals must still match what the windows show.
    goTheGuidesWay([](const QString &figure) { return figure; });
}

/// Whoever reads how to start finds every user of the demo, in each of the places where a newcomer looks.
TEST_F(Guide, NamesEveryDemoUserWhereANewcomerLooks)
{
    const QStringList users =
        clerk.sql("SELECT UserCode FROM SS_User_List WHERE UserCode <> 'admin' ORDER BY Id").split(u'\n');
    // Also guards the loop below: an empty answer would split into one empty name, whose pattern
    // matches at any word boundary.
    ASSERT_EQ(users.size(), 9);
    for (const char *file : {"/../run", "/../README.md", "/../docs/guide.zh.md"}) {
        const QString text = QString::fromUtf8(readFile(QT_TESTCASE_SOURCEDIR + QString(file)));
        // Whole words, as a code such as "li" would otherwise be found inside "list".
        for (const QString &user : users)
            EXPECT_TRUE(text.contains(QRegularExpression("\\b" + user + "\\b"))) << file << " " << user.toStdString();
    }
}

} // namespace
} // namespace quvex::test

/*
 * Exercises the customer window and the dialogs behind its buttons, and calls the numbering
 * function and the database's key word function directly. The fixture opens the window before the
 * test body runs, so a test that needs its own inserted row in the grid closes the window and
 * opens it again. Results are read from messages and editors, then from the tables, since the
 * dialogs store their data apart from the customer's own save.
 */
#include "basedata/customer/customer_store.h"
#include "basedata/tests/lists_fixture.h"
#include "shell/session/lookups.h"

namespace quvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class Customers : public ListsTest
{
protected:
    // Initialised after the base class, whose clerk it uses. GoogleTest builds a new fixture for
    // each test, so the window is opened afresh every time.
    Window customers = clerk.open("BS_13");
};

TEST_F(Customers, ANumberFollowsItsSeriesAndHasNoFour)
{
    clerk.sql("INSERT INTO BS_Customer_List (CustNumber) VALUES ('SZ0045'), ('K-0123'), ('K-0007'), ('A0399'), "
              "('AB0700'), ('B9999'), ('_0001')");
    // Numbers containing a 4 are skipped: after SZ0045 come 0046 to 0049, so SZ0050 is next, and
    // A0399 leads past the whole 0400 range to A0500. AB0700 does not count towards A, and B9999
    // grows to five digits. Asking for Z twice gives the same number, because asking reserves
    // nothing. The underscore is a wildcard in LIKE but must match just itself here.
    const QList<QStringList> cases{{"SZ", "SZ0050"}, {"K-", "K-0125"}, {"A", "A0500"}, {"B", "B10000"},
                                   {"Z", "Z0001"},   {"Z", "Z0001"},   {"_", "_0002"}};
    for (const QStringList &series : cases)
        EXPECT_EQ(basedata::nextCustomerNumber(series[0]).text("CustNumber"), series[1]);
    EXPECT_TRUE(basedata::nextCustomerNumber(QString(17, u'K')).refused());
}

TEST_F(Customers, TheKeyWordIsWhatSetsANameApart)
{
    // Place names, trade words and the form of the company are dropped, also around brackets, even
    // an unclosed one. A name made up of nothing else, such as 东莞模具厂, is kept whole, since an
    // empty key word would set nothing apart.
    const QList<QStringList> cases{{"东莞市锐锋精密模具有限公司", "锐锋"},
                                   {"广东佛山市顺德区联铸压铸厂", "联铸"},
                                   {"宏图（惠州）汽车模具", "宏图"},
                                   {"(深圳)博远(", "博远"},
                                   {"东莞模具厂", "东莞模具厂"},
                                   {"ACME", "ACME"},
                                   {"", ""}};
    for (const QStringList &name : cases)
        EXPECT_EQ(QueryScalar("SELECT dbo.Fn_CustKeyword(:name)", {{"name", name[0]}}), name[1]);
}

TEST_F(Customers, ANewOneIsQueriedWhenSimilarNumberedAndOfferedAtOnce)
{
    clerk.sql("INSERT INTO BS_Customer_List (CustNumber) VALUES ('SZ0022')");
    customers.press("btnClose");
    // Opened again so that the grid holds the row inserted above. The new customer continues its
    // series and becomes SZ0023.
    customers = clerk.open("BS_13");
    customers.grid().focusRow("CustNumber", "SZ0022");
    fill(customers.press("btnNew"), {{"edtCustName", " 深圳市锐锋五金厂 "}, {"edtCustAliasName", "深圳锐锋"}});
    // City and trade differ, but both names have the key word 锐锋.
    const QString question = "可能与以下客户重复：\n\nK0001 东莞市锐锋精密模具有限公司\n\n是否继续？请选择 ...";

    // Cancelling stops the save before a number is given.
    desktop.expect(question, Answer::Cancel);
    EXPECT_EQ(customers.press("btnSave").text("edtCustNumber"), "");
    // The question comes with every attempt to save, so it has to be expected anew. Going on leads
    // to the check of required editors, which reports both gaps in one message.
    desktop.expect(question);
    EXPECT_EQ(save(customers), "【销售员】不能为空，请输入！\r【送货方式】不能为空，请输入！");
    // These dialogs store rows for a customer that exists, so they stay disabled until the first
    // save.
    for (const char *button : {"btnContacts", "btnAddress", "btnExtend"})
        EXPECT_FALSE(customers.isEnabled(button));

    desktop.expect(question);
    // The salesman is named twice because the combo takes several: the picks add up and are stored
    // joined by a semicolon. The emptied check day is stored as 0.
    save(customers, {{"cbbSalesMan", "陈志强"},
                     {"cbbSalesMan", "王俊杰"},
                     {"cbbDeliveryType", "自提"},
                     {"edtCheckDay", ""},
                     {"edtAttribute7", "图号"},
                     {"chkIsAttribute7", "x"}});
    EXPECT_EQ(clerk.sql("SELECT CustName, SalesMan, IsActive, IsTax, CheckDay, WeightDigit, MWtType, PWtType, Formula, "
                        "YEAR(InitDate), Attribute7, IsAttribute7 FROM BS_Customer_List WHERE CustNumber = 'SZ0023'"),
              "深圳市锐锋五金厂|陈志强;王俊杰|1|1|0|2|按合同|理论|国际标准|1900|图号|1");
    // The lookup shared by the session must know the new customer without a fresh start.
    EXPECT_TRUE(FDCust().find("CustNumber", "SZ0023"));
    EXPECT_TRUE(customers.isEnabled("btnExtend"));
}

TEST_F(Customers, OneWithAContractStaysAndChangesNeedTheirRight)
{
    customers.grid().focusRow("Id", clerk.value("SELECT MIN(CustId) FROM OP_Quotation_Head"));
    EXPECT_EQ(save(customers.press("btnDelete")), "已产生销售数据，不可删除1 ...");

    clerk.revokeButtons();
    // The press brings a message and no editing begins, so there is nothing to save.
    customers.press("btnBack").press("btnEdit");
    EXPECT_NE(desktop.takeMessage(), "");
    EXPECT_FALSE(customers.isEnabled("btnEdit"));
    EXPECT_FALSE(customers.isEnabled("btnSave"));
}

TEST_F(Customers, TheWeighingSettingsAreStoredAtOnceAndAnEditLeavesThemAlone)
{
    const QString settings = "SELECT LowThick, LowWeight, Formula, PWtType FROM BS_Customer_List WHERE Id = 10";
    const QString methods = "SELECT SalesType, WtType FROM BS_Customer_WtType WHERE CustId = 10 ORDER BY Id";
    // Starts from a value other than the one expected at the end, so that the result shows that it
    // was written.
    clerk.sql("UPDATE BS_Customer_List SET PWtType = '净理论' WHERE Id = 10");
    customers.grid().focusRow("Id", 10);
    inDialog(customers, "btnExtend", [&](Window &panel) {
        // The customer already has one method in row 0, so the added one is row 1.
        panel.grid().chooseFromMenu("添加项目").type(1, "SalesType", "精料").type(1, "WtType", "毛重");
        // Three decimals are refused and the dialog stays open, so 1.5 can be entered in its
        // place. The emptied thickness is stored as 0.00.
        panel.type("edtLowThick", "").type("edtLowWeight", "1.234").press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "最低单重不正确，请检查 ...");
        panel.type("edtLowWeight", "1.5").press("btnOK");
    });
    EXPECT_EQ(customers.grid().cell("Id"), "10");
    // Saving an untouched edit must not write back settings that the window loaded before the
    // dialog changed them.
    EXPECT_EQ(save(customers.press("btnEdit")), "");
    EXPECT_EQ(clerk.sql(settings), "0.00|1.50|617速算法|理论");
    EXPECT_EQ(clerk.sql(methods), "粗料|实重\n精料|毛重");

    inDialog(customers, "btnExtend", [](Window &panel) {
        panel.grid().chooseFromMenu("删除项目").chooseFromMenu("删除项目");
        panel.press("btnOK");
    });
    EXPECT_EQ(clerk.sql(methods), "");
}

TEST_F(Customers, AContactNeedsARoleAndAChannelAndTakesOverADefault)
{
    customers.grid().focusRow("Id", 2);
    inDialog(customers, "btnContacts", [&](Window &contacts) {
        EXPECT_EQ(contacts.caption(), "【深圳市博远塑胶模具有限公司】联系详情");
        // The steps work on one unsaved contact: what was typed stays, so each step mends the
        // previous fault and meets the next rule. The mobile number has eleven digits and is still
        // refused, so its length is not all that counts.
        const std::vector<std::pair<Entries, QString>> steps{
            {{{"edtName", "杨帆"}, {"cbbSex", "男"}}, "联系人已存在，不可重复 ..."},
            {{{"edtName", "张伟"}}, "联系人选项不能为空，请选择 ..."},
            {{{"chkIsDeliveryDefault", "x"}}, "联系方式不能全部为空，请输入 ..."},
            {{{"edtMobile", "23900000000"}}, "手机号码不正确，应为11位数字。"},
            {{{"edtMobile", ""}, {"edtEmail", "a@b"}}, "邮箱不正确，请检查 ..."},
            {{{"edtEmail", ""}, {"edtQQ", "10001"}}, ""}};
        contacts.press("btnNew");
        for (const auto &[entries, refusal] : steps)
            EXPECT_EQ(save(contacts, entries), refusal);
    });
    // The new default replaces the old one of customer 2, while customer 3 keeps its own.
    EXPECT_EQ(clerk.sql("SELECT HeadId, Name, IsDelivery, IsPoDefault FROM BS_Customer_Contacts "
                        "WHERE IsDeliveryDefault = 1 AND HeadId IN (2, 3) ORDER BY HeadId"),
              "2|张伟|1|0\n3|胡军|1|1");
}

TEST_F(Customers, AnAddressIsPickedLevelByLevelAndASecondDefaultClearsTheFirst)
{
    customers.grid().focusRow("Id", 2);
    inDialog(customers, "btnAddress", [&](Window &addresses) {
        EXPECT_THAT(addresses.press("btnEdit").items("cbbTown"), Contains("松岗街道"));
        addresses.press("btnBack").press("btnNew");
        EXPECT_EQ(save(addresses, {{"cbbCounty", "宝安区"}}), "地址不能全部为空，请检查 ...");

        EXPECT_THAT(addresses.type("cbbProvince", "某省").items("cbbCity"), ElementsAre());
        // The order matters, because the choice at one level decides what the next one offers.
        addresses.pick("cbbProvince", "广东省").pick("cbbCity", "东莞市").pick("cbbCounty", "长安镇");
        EXPECT_THAT(addresses.items("cbbCounty"), Not(Contains("宝安区")));
        EXPECT_EQ(save(addresses, {{"edtDetail", "1号"}, {"chkIsDefault", "x"}}), "");
        EXPECT_EQ(addresses.grid().cell("FullAddress"), "广东省东莞市长安镇1号");
        EXPECT_THAT(addresses.grid().column("IsDefault"), ElementsAre("否", "是"));
    });
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM BS_Customer_Address WHERE HeadId = 3 AND IsDefault = 1"), "1");
}

} // namespace
} // namespace quvex::test

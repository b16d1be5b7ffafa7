/*
 * Fills the empty installation that a finance test starts from, adds notes and payables to it by
 * SQL, and books and confirms through the windows as a clerk does. The constructor's partners come
 * first: note() reads the customer's row, and book() picks K1 or G1. The destructor looks for
 * broken checks, so a test whose own amounts are right still fails if the books are not.
 */
#include "finance/tests/books.h"

#include "shell/helpers/sql.h"
#include "shell/session/lookups.h"

namespace quvex::test {

Books::Books()
{
    // ORDER BY makes K1 Id 1 and K2 Id 2, which note() and the contact's HeadId 1 count on.
    clerk.sql(R"(
        INSERT INTO BS_Customer_List (CustNumber, CustName, CustAliasName, SalesMan, PaymentType, OrgName)
        SELECT C.*, O.OrgName
        FROM (VALUES ('K1', '甲模具有限公司', '甲模具', '张三;李四', '月结30天'), ('K2', '乙五金厂', '乙五金', '王五', '现金'))
             C (Number, Name, Alias, SalesMan, PaymentType), BS_Org_List O
        ORDER BY C.Number;
        INSERT INTO BS_Customer_Contacts (HeadId, Name, Mobile) VALUES (1, '赵会计', '13800000001');
        INSERT INTO BS_Supplier_List (SupNumber, SupName, SupAliasName, OrgId) VALUES ('G1', '丙特钢有限公司', '丙特钢', 1))");
    // Runs after the inserts, so that the lookups hold the new partners.
    reloadLookups();
}

Books::~Books()
{
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

void Books::note(const QString &number, double amount, QDate date, int customer)
{
    // SCOPE_IDENTITY() gives the Id of the head just inserted, so the line must follow it in the
    // same batch. Sp_AR_Make then makes the receivable.
    execute(R"(
        INSERT INTO DV_Delivery_Head (
            OrgId, OrgName, DeliveryNo, CustId, CustNumber, CustName, CustAliasName, IsTax, PrintBy, PrintTime)
        SELECT 1, OrgName, :number, Id, CustNumber, CustName, CustAliasName, 1, '管理员', :date
        FROM BS_Customer_List
        WHERE Id = :customer;
        INSERT INTO DV_Delivery_Line (HeadId, SortNo, SteelCode, Thick, Width, Length, Qty, Weight, MAmt, LineAmt)
        VALUES (SCOPE_IDENTITY(), 1, 'P20', 20, 100, 200, 2, 6.28, :amount, :amount);
        DECLARE @RInt INT, @RValue NVARCHAR(500);
        EXEC Sp_AR_Make 1, '管理员', 1, @RInt OUTPUT, @RValue OUTPUT)",
            {{"number", number}, {"amount", amount}, {"date", date}, {"customer", customer}});
}

void Books::payable(const QString &number, double amount, QDate date)
{
    // BillId is the count of rows so far plus one, so that payables added in turn get different
    // bills.
    execute(R"(
        INSERT INTO AP_Account_List (BillType, BillId, BillNo, SupId, SupNumber, OrgId, OrgName, BookDate, Amt, nrcAmt)
        SELECT '运费', 1 + (SELECT COUNT(*) FROM AP_Account_List), :number, 1, 'G1', Id, OrgName, :date, :amount, :amount
        FROM BS_Org_List)",
            {{"number", number}, {"amount", amount}, {"date", date}});
}

void Books::book(const QString &menuCode, const QString &amount, const QString &type)
{
    clerk.openDialog(menuCode, [&](Window &entry) {
        if (menuCode == "AR_08")
            entry.pick("btnSup", "G1");
        else
            entry.pick("btnCust", "K1");
        entry.pick("cbbrcType", type).type("edtrcAmt", amount);
        EXPECT_THAT(confirm(entry).toStdString(), testing::EndsWith("登记成功。"));
        entry.close();
    });
}

QString Books::confirm(Window &entry)
{
    // The answer has to be scripted before the press that asks. A negative amount is asked about
    // in whichever window it is, a positive one in the receipt window.
    if (entry.text("edtrcAmt").startsWith('-'))
        desktop.expect("是否确认", Answer::Ok);
    else if (entry.caption() == "应收收款确认")
        desktop.expect("是否确认收款");
    entry.press("btnOK");
    return desktop.takeMessage();
}

QString Books::ledger(const QString &columns)
{
    return clerk.sql("SELECT " + columns + " FROM AR_Account_List ORDER BY Id");
}

} // namespace quvex::test

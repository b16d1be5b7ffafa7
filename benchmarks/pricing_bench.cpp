/*
 * Measures what pricing one line costs beside a trivial query. A test server gets the demo data
 * and thousands of price rules. The same line is then priced for customers 1 to 2000 in turn,
 * `SELECT 1` is run as often, and the ratio of the two times is printed.
 */
#include "benchmarks/harness.h"
#include "middleware/comp/rf_connection.h"
#include "platform/core/errors.h"
#include "shell/helpers/sql.h"
#include "shell/session/data_module.h"
#include "tests/support/test_server.h"

namespace quvex::bench {
namespace {

// Used twice: as the number of customers that the script fills the table up to, and as the last
// customer Id that the calls ask for.
constexpr int Customers = 2000;

/// Beside the demo's general rules, ten for each customer: six for material, three for machining, one for hardening.
constexpr char ManyRules[] = R"(
    DECLARE @Number INT = 1;
    BEGIN TRANSACTION;
    WHILE (SELECT COUNT(*) FROM BS_Customer_List) < %1
    BEGIN
        INSERT INTO BS_Customer_List (CustNumber, CustName) VALUES (CONCAT('B', @Number), CONCAT('客户', @Number));
        SET @Number = @Number + 1;
    END
    INSERT INTO BS_Steel_Price (CustId, SteelId, IsThick, ThickStart, ThickEnd, Price, PriceTax)
    SELECT C.Id, S.Id, 1, R.Low, R.High, 10 + S.Id, 11 + S.Id
    FROM BS_Customer_List C
    JOIN BS_Steel_List S ON S.Id <= 3
    CROSS JOIN (SELECT 0 AS Low, 100 AS High UNION ALL SELECT 100.01, 9999) R;
    INSERT INTO BS_Prod_Price (CustId, SalesType, Price, PriceTax, Unit, AreaExp)
    SELECT C.Id, T.SalesType, 300, 330, '平方', '(T*W+T*L+W*L)*2'
    FROM BS_Customer_List C JOIN BS_Sales_Type T ON T.SalesType IN ('粗料', '光板', '精料');
    INSERT INTO BS_Hot_Price (CustId, HotType, Price, PriceTax) SELECT Id, '真空淬火', 8, 8.8 FROM BS_Customer_List;
    COMMIT;)";

// One run is a whole round of 2000 calls, so the median is taken over rounds and not over single
// calls. A round of 500 ms gives 0.25 ms for each customer. With the warm-up, `call` is made
// 12,000 times.
double msPerCustomer(const std::function<void(int)> &call)
{
    const auto run = [&] {
        for (int customer = 1; customer <= Customers; ++customer)
            call(customer);
    };
    return medianMs(run) / Customers;
}

const Figures pricing({"price_vs_call"}, [] {
    test::TestServer server(test::Data::Demo);
    // The script adds customers until the table holds 2000, so the demo's own count towards them:
    // with 20 already there, it adds 1980. All 2000 then get rules, which makes 12,000 for
    // material, 6,000 for machining and 2,000 for hardening.
    server.sql(QString(ManyRules).arg(Customers));
    TDM dataModule;
    server.configure(dataModule.RFConnection());
    TRFDataSet dataSet;
    dataSet.Connection = &dataModule.RFConnection();

    // The dearest kind of line: all three prices, one of them by a formula.
    const auto price = [](int customer) {
        // Only the customer changes from call to call. The other values are chosen to meet the
        // rules made above: steel 2 is among the first three, a thickness of 20 lies between 0 and
        // 100, and the sales type and the hardening are ones that the script names. Change them
        // together with the script.
        const ProcedureResult prices = callProcedure("Sp_Get_Prices", {{"OrgId", 1},
                                                                       {"CustId", customer},
                                                                       {"IsTax", true},
                                                                       {"SteelId", 2},
                                                                       {"Shape", "方料"},
                                                                       {"Production", ""},
                                                                       {"Thick", 20},
                                                                       {"Width", 100},
                                                                       {"Length", 200},
                                                                       {"ThickAdd", 4},
                                                                       {"WidthAdd", 5},
                                                                       {"LengthAdd", 5},
                                                                       {"Qty", 2},
                                                                       {"Weight", 6.28},
                                                                       {"SalesType", "精料"},
                                                                       {"ProdType", "精磨两面"},
                                                                       {"HotType", "真空淬火"},
                                                                       {"IsNetSize", false},
                                                                       {"IsFromCust", false}});
        // A line left partly unpriced may have taken less work and would make the figure look
        // better than it is, so a zero in any of the three stops the benchmark.
        if (prices.number("MPrice") == 0 || prices.number("PArea") == 0 || prices.number("HPrice") == 0)
            throw Error("The line was not priced");
    };
    // C++ does not fix which of the two is measured first, and neither needs the other to have
    // run.
    printRatio("price_vs_call", msPerCustomer(price), msPerCustomer([&](int) { dataSet.Open("SELECT 1"); }));
});

} // namespace
} // namespace quvex::bench

/*
 * Shows the month tables that stored procedures return, through one constructor that a Kind adapts
 * to receivables, tax and payables. A query passes the values of the filter controls to the
 * procedure, and once the rows are loaded the columns are rebuilt from the fields that came back.
 * A double click hands the row's partner to the settling window and refreshes the list if
 * something was booked.
 */
#include "finance/query/month_reports.h"

#include "finance/allocation/entry_windows.h"

namespace quvex::finance {

namespace {

/// So many columns name the partner; all that follow are amounts.
constexpr int namingColumns = 5;

/// The width of every amount column.
constexpr int amountWidth = 70;

struct NamedColumn
{
    QString caption;
    int width;
};

/// The columns that the reports know by name; any other keeps the name of its field.
std::optional<NamedColumn> namedColumn(const QString &field)
{
    // Built on the first call and shared by all reports, so customer and supplier fields stand
    // side by side.
    static const QHash<QString, NamedColumn> named{
        {"CustId", {"ID", 40}},          {"CustNumber", {"客户编码", 70}},
        {"CustName", {"客户名称", 200}}, {"CustAliasName", {"客户简称", 70}},
        {"SupId", {"ID", 40}},           {"SupNumber", {"供应编码", 70}},
        {"SupName", {"供应名称", 200}},  {"SupAliasName", {"供应简称", 70}},
        {"SalesMan", {"销售员", 60}},    {"PaymentType", {"结算方式", 70}},
    };
    const auto found = named.find(field);
    return found == named.end() ? std::nullopt : std::optional(*found);
}

QStringList salesMen()
{
    return queryTexts(R"(
        SELECT E.EmpName FROM BS_Customer_Sales S JOIN BS_Employee_List E ON E.Id = S.EmpId WHERE E.OrgId = :myOrgId)");
}

} // namespace

MonthReport::MonthReport(QWidget *owner, const QString &name, const QString &caption, const Kind &kind)
    : QueryWindow(owner, name, caption)
{
    // Without a salesman or type box the pointer stays null; the query below then sends empty
    // text, and arrange receives the null.
    if (kind.bySalesMan)
        cbbSalesMan = combo("cbbSalesMan", "销售员", QStringList{""} + salesMen())->chars(10)->maxChars(50);
    if (!kind.types.isEmpty())
        cbbType = combo("cbbType", "类型", kind.types)->pickOnly()->initially(kind.types.first())->chars(8);
    Lookup *cbbPartner =
        partnerBox(*this, "cbb" + kind.partners.prefix, kind.partners, kind.followsPartner ? requery() : Handler());

    // The lambdas outlive kind, which is a temporary of the derived constructor's call, so they
    // copy call, key and settle instead of holding kind. The controls are read when the query
    // runs, not now.
    QueryList &report = addList("tbList", {}, [this, call = kind.call, cbbPartner] {
        return Sql(call, {{"partner", cbbPartner->trimmed()},
                          {"date", dtpMonth->isBlank() ? QDate::currentDate() : dtpMonth->date()},
                          {"salesMan", cbbSalesMan ? cbbSalesMan->trimmed() : QString()},
                          {"type", cbbType ? cbbType->text() : QString()}});
    });
    const QString key = kind.partners.field("Id");
    report.keyedBy(key).onLoaded([this] { buildColumns(); });
    report.grid->onDoubleClick([this, key, settle = kind.settle](const DataRow &row) {
        if (settle(row.id(key)))
            refresh();
    });

    arrange({cbbSalesMan, dtpMonth, cbbPartner, cbbType, queryButton()}, {exportButton(), closeButton()});
    // Comes last, because the query needs the controls, the list and the onLoaded handler that
    // gives the grid its columns.
    if (kind.queriesOnOpen)
        runQuery();
}

// Runs after each load, since the month fields depend on what the procedure returned for the
// chosen date.
void MonthReport::buildColumns()
{
    GridColumns columns;
    for (const Field &field : shownList().data.fields()) {
        const std::optional<NamedColumn> named = namedColumn(field.name);
        columns.push_back(col(field.name, named ? named->caption : field.name));
        if (named)
            columns.back().width(named->width);
        // The new column is already counted, so the sixth field is the first amount: of eight
        // fields, the last three get the number format, a sum and the amount width. Position
        // decides this, so a procedure has to return its five naming fields first.
        if (columns.size() > namingColumns)
            columns.back().format(",#.##;-,#.##").sum().width(amountWidth);
    }
    shownList().grid->setColumns(columns);
}

TFrm_Account_Rpt::TFrm_Account_Rpt(QWidget *owner)
    : MonthReport(owner, "Frm_Account_Rpt", "应收账款报表",
                  {.partners = customers,
                   .call = "EXEC Sp_Get_AR_Rpt :partner, :salesMan, :date, :type",
                   .settle = ShowReceivableReceipt,
                   .bySalesMan = true,
                   .types = {"未收款", "所有"},
                   .queriesOnOpen = true})
{
}

// The call has no :type, in keeping with the empty types that leave the window without a type box.
TFrm_Tax_Rpt::TFrm_Tax_Rpt(QWidget *owner)
    : MonthReport(owner, "Frm_Tax_Rpt", "应开发票报表",
                  {.partners = customers,
                   .call = "EXEC Sp_Get_AR_Tax_Rpt :partner, :salesMan, :date",
                   .settle = ShowInvoiceIssue,
                   .bySalesMan = true})
{
}

// Nothing is queried on opening; choosing a supplier starts the first query.
TFrm_Payable_Rpt::TFrm_Payable_Rpt(QWidget *owner)
    : MonthReport(owner, "Frm_Payable_Rpt", "应付账款报表",
                  {.partners = suppliers,
                   .call = "EXEC Sp_Get_AP_Rpt :partner, :date",
                   .settle = showSupplierPayment,
                   .followsPartner = true})
{
}

} // namespace quvex::finance

#include "finance/query/month_reports.h"

#include "finance/allocation/entry_windows.h"

namespace quvex::finance {

namespace {

/// So many columns name the partner; all that follow are amounts.
constexpr int namingColumns = 5;

QString captionOf(const QString &field)
{
    static const QHash<QString, QString> captions{
        {"CustId", "ID"},       {"CustNumber", "客户编码"},  {"CustName", "客户名称"}, {"CustAliasName", "客户简称"},
        {"SupId", "ID"},        {"SupNumber", "供应编码"},   {"SupName", "供应名称"},  {"SupAliasName", "供应简称"},
        {"SalesMan", "销售员"}, {"PaymentType", "结算方式"},
    };
    return captions.value(field, field);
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
    if (kind.bySalesMan)
        cbbSalesMan = combo("cbbSalesMan", "销售员", QStringList{""} + salesMen())->chars(10)->maxChars(50);
    if (!kind.types.isEmpty())
        cbbType = combo("cbbType", "类型", kind.types)->pickOnly()->initially(kind.types.first())->chars(8);
    Lookup *cbbPartner =
        partnerBox(*this, "cbb" + kind.partners.prefix, kind.partners, kind.followsPartner ? requery() : Handler());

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
    runQuery();
}

void MonthReport::buildColumns()
{
    GridColumns columns;
    for (const Field &field : shownList().data.fields()) {
        columns.push_back(col(field.name, captionOf(field.name)));
        if (columns.size() > namingColumns)
            columns.back().format(",#.##;-,#.##").sum();
    }
    shownList().grid->setColumns(columns);
}

TFrm_Account_Rpt::TFrm_Account_Rpt(QWidget *owner)
    : MonthReport(owner, "Frm_Account_Rpt", "应收账款报表",
                  {.partners = customers,
                   .call = "EXEC Sp_Get_AR_Rpt :partner, :salesMan, :date, :type",
                   .settle = ShowReceivableReceipt,
                   .bySalesMan = true,
                   .types = {"未收款", "所有"}})
{
}

TFrm_Tax_Rpt::TFrm_Tax_Rpt(QWidget *owner)
    : MonthReport(owner, "Frm_Tax_Rpt", "应开发票报表",
                  {.partners = customers,
                   .call = "EXEC Sp_Get_AR_Tax_Rpt :partner, :salesMan, :date",
                   .settle = ShowInvoiceIssue,
                   .bySalesMan = true})
{
}

TFrm_Payable_Rpt::TFrm_Payable_Rpt(QWidget *owner)
    : MonthReport(owner, "Frm_Payable_Rpt", "应付账款报表",
                  {.partners = suppliers,
                   .call = "EXEC Sp_Get_AP_Rpt :partner, :date",
                   .settle = showSupplierPayment,
                   .followsPartner = true})
{
}

} // namespace quvex::finance

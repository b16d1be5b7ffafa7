/*
 * Gathers what a customer's quotation needs and hands it to the print job as four datasets:
 * material prices, processing fees, heat-treatment fees and size allowances. For each, rulesOf()
 * completes a statement with the range columns and runs it, and setDataset() copies the rows into
 * a table with the ranges added as text. The list of ranges links the two steps, since the columns
 * that one selects are those that the other reads. The first dataset also carries the buyer and
 * the seller. Printing starts when all four are set.
 */
#include "basedata/pricing/price_quotation.h"

#include "basedata/pricing/ranges.h"
#include "shell/helpers/sql.h"

namespace quvex::basedata {

namespace {

/// A report field, and the stem of the columns of the range that it spells out.
struct RangeField
{
    const char *field;
    // "Thick" stands for three columns: IsThick, ThickStart and ThickEnd.
    QString stem;
};

// The field names on the left are those the report finds in the dataset.
const RangeField Thickness{"ThickRang", "Thick"};
const RangeField Width{"WidthRang", "Width"};
const RangeField Length{"LengthRang", "Length"};
const RangeField PieceWeight{"WtRang", "PieceWt"};

/// Hands the rows of `rules` to the job, each with `common` and the texts of its ranges.
void setDataset(PrintJob &job, const QString &name, const Rows &rules, const QList<RangeField> &ranges,
                const DataRow &common = {})
{
    // The fields are laid out as common, rule, ranges. Without `common` the first group is simply
    // absent.
    Fields fields = common ? common.table()->fields() : Fields();
    for (const Field &field : rules->fields())
        fields.push_back(field);
    for (const RangeField &range : ranges)
        fields.push_back({range.field, FieldType::Text});

    MemoryTable table(fields);
    for (const DataRow &rule : rules) {
        // The common values are repeated on each row. Without rules the table has its fields but
        // no row.
        NamedValues values = common ? common.values() + rule.values() : rule.values();
        // A rule with IsThick set, ThickStart 0 and ThickEnd 20 gets "≤20" in ThickRang.
        for (const auto &[field, stem] : ranges)
            values.emplace_back(
                field, RangeText(rule.flag("Is" + stem), rule.number(stem + "Start"), rule.number(stem + "End")));
        table.append(values);
    }
    job.setDataset(name, table);
}

/// Buyer and seller, each with a contact.
DataRow parties(qint64 customerId)
{
    // The address marked as default comes first, and another one serves if none is marked. The
    // contact is chosen likewise, by IsPoDefault and then IsPo. The joins are LEFT, so a customer
    // whose organisation, salesman or contact isn't found still gives a row, with those fields
    // empty. Organisation and salesman are matched by name, not by id.
    return queryRow(R"(
        SELECT A.CustName,
               (SELECT TOP 1 Province + City + County + Town + Detail FROM BS_Customer_Address
                WHERE HeadId = A.Id ORDER BY IsDefault DESC) CustAdd,
               P.Name CustMan, P.Mobile CustMobile, P.Tel CustTel, P.Fax CustFax, P.Email CustEmail,
               A.OrgName, B.OrgAddress OrgAdd,
               A.SalesMan SaleMan, C.Mobile SaleMobile, C.Tel SaleTel, C.Fax SaleFax, C.Email SaleEmail,
               A.PaymentType, A.DeliveryType
        FROM BS_Customer_List A
        LEFT JOIN BS_Org_List B ON B.OrgName = A.OrgName
        LEFT JOIN BS_Employee_List C ON C.EmpName = A.SalesMan
        LEFT JOIN BS_Customer_Contacts P ON P.Id = (
            SELECT TOP 1 Id FROM BS_Customer_Contacts WHERE HeadId = :customer ORDER BY IsPoDefault DESC, IsPo DESC)
        WHERE A.Id = :customer)",
                    {{"customer", customerId}});
}

// "All" becomes blank here, and printPriceQuotation() depends on that when it looks for a blank
// SalesType. Rules without a particular steel are left out by SteelId > 0. `:ranges` is filled in
// by rulesOf(), and the space at the end separates the ORDER BY that is appended.
constexpr char MaterialRules[] = R"(
    SELECT B.SteelCode, IIF(A.SalesType = 'All', '', A.SalesType) SalesType,
           IIF(Production = 'All', '', Production) Production, Price, PriceTax TaxPrice, Unit, A.Remark, :ranges
    FROM BS_Steel_Price A
    LEFT JOIN BS_Steel_List B ON B.Id = A.SteelId
    LEFT JOIN BS_Sales_Type C ON C.SalesType = A.SalesType
    WHERE A.SteelId > 0 AND CustId = :customer )";

// Templates in use read the price with tax invoice from PPrice here, unlike in the other datasets.
constexpr char ProcessingRules[] = R"(
    SELECT IIF(SalesType IN ('', 'All'), '不限', SalesType) SalesType, IIF(ProdType = 'All', '', ProdType) ProdType,
           PriceTax PPrice, Price TaxPPrice, Unit PUnit, :ranges
    FROM BS_Prod_Price
    WHERE CustId = :customer )";

// A rule that matches no steel prints 不限 in place of the code. Piece weight is the one range asked
// for with this statement.
constexpr char HeatRules[] = R"(
    SELECT HotType, ISNULL(B.SteelCode, '不限') SteelCode, Price HPrice, PriceTax TaxHPrice, Unit HUnit, :ranges
    FROM BS_Hot_Price A LEFT JOIN BS_Steel_List B ON B.Id = A.SteelId
    WHERE CustId = :customer )";

// Here "All" prints as 不限, not as a blank as in the material prices.
constexpr char MarginRules[] = R"(
    SELECT IIF(SalesType = 'All', '不限', SalesType) SalesType, Shape, ThickAdd, WidthAdd, LengthAdd, :ranges
    FROM BS_Steel_Margin
    WHERE CustId = :customer )";

// Thickness and width, for example, give "IsThick, ThickStart, ThickEnd, IsWidth, WidthStart,
// WidthEnd". They go in as SQL, while the customer is a bound value. The names carry no table
// alias, so they must be unambiguous in each joined statement.
Rows rulesOf(qint64 customerId, const QString &statement, const QList<RangeField> &ranges)
{
    QList<Sql> columns;
    for (const RangeField &range : ranges)
        columns << QString("Is%1, %1Start, %1End").arg(range.stem);
    return query(statement, {{"customer", customerId}, {"ranges", Sql::join(columns, ", ")}});
}

} // namespace

void printPriceQuotation(PrintJob &job, qint64 customerId)
{
    // Passes the same ranges to the query and to the dataset. If they differed, setDataset() would
    // read columns that were not selected. The rows are returned for the caller that still has to
    // look at them.
    const auto handOver = [&](const QString &name, const QString &statement, const QList<RangeField> &ranges,
                              const DataRow &common = {}) {
        const Rows rules = rulesOf(customerId, statement, ranges);
        setDataset(job, name, rules, ranges, common);
        return rules;
    };
    const QList<RangeField> sizes{Thickness, Width, Length};
    const QList<RangeField> sizesAndWeight{Thickness, Width, Length, PieceWeight};

    // Ordering by A.Id needs the alias, as the joined steel table has an Id too. The statements on
    // a single table use plain Id.
    const Rows materials = handOver("frxDBDatasetM", MaterialRules + job.orderBy("Steel", "ORDER BY A.Id"),
                                    sizesAndWeight, parties(customerId));
    handOver("frxDBDatasetP", ProcessingRules + job.orderBy("Prod", "ORDER BY Id"), sizesAndWeight);
    handOver("frxDBDatasetH", HeatRules + job.orderBy("Hot", "ORDER BY A.Id"), {PieceWeight});
    handOver("frxDBDatasetS", MarginRules + QString("ORDER BY Id"), sizes);

    // One material rule for all sales types is enough to set the keyword to "All".
    const bool isForAllSalesTypes = bool(materials->find("SalesType", ""));
    job.print({.customerId = customerId, .keywords = isForAllSalesTypes ? "All" : ""}, {.exportName = "报价单"});
}

} // namespace quvex::basedata

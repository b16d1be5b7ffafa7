/*
 * Fills the print dataset of customer and supplier statements. The template's name selects one of
 * two layouts, a row for each ledger entry or a row for each line of its notes, and the layout's
 * query is combined with the rows given by the scope. The result is copied into a memory table
 * with a fixed set of fields, and contact, sender, period and totals are repeated on each row. The
 * job therefore needs its template before it is filled.
 */
#include "finance/statement/statement_table.h"

#include "shell/helpers/sql.h"
#include "shell/print/print_job.h"
#include "shell/session/session.h"

namespace quvex::finance {

namespace {

/// One of the two layouts of a statement. Its query takes :partnerId and :rows.
struct Layout
{
    // Runs as a subquery, so it has to give each column a distinct name and cannot carry the order
    // itself.
    const char *query;
    // Applied outside the subquery, so it may name only columns of the result.
    const char *order;
};

// Splits at single blanks, so a doubled blank would add a field with an empty name.
Fields fieldsOf(const QString &names, FieldType type)
{
    Fields fields;
    for (const QString &name : names.split(' '))
        fields.append({name, type});
    return fields;
}

/// Both statements have these.
Fields commonFields()
{
    // Adjacent literals are joined without a gap, so the blank at the end of each line matters:
    // without it MUnit and PUnit would become one field, MUnitPUnit.
    return fieldsOf("OrgName OrgTel OrgFax OrgAddress Name Mobile Fax PrintBy PaymentType Unit SteelCode Size MUnit "
                    "PUnit HotType HUnit Remark",
                    FieldType::Text)
           + fieldsOf("BookDate DateBegin DateEnd", FieldType::Date)
           + fieldsOf("Amt rcAmt nrcAmt Weight MPrice MAmt PPrice PAmt HPrice HAmt", FieldType::Decimal)
           + Fields{{"Qty", FieldType::Integer}, {"IsTax", FieldType::Boolean}};
}

// Covers both customer layouts at once, so some fields stay unfilled in either; the layout by
// heads, for example, returns no Thick or MPrice.
Fields customerFields()
{
    return commonFields()
           + fieldsOf(
               "OrgMobile CustName DeliveryNo CustDeliveryNo CustPo Size2 MouldNo SalesType Attribute1 Attribute2 "
               "Attribute3 Attribute4 Attribute5 Attribute6 Attribute7 QuoNumber ProdRemark SaleMan SaleTel "
               "SaleFax SaleMobile SaleEmail Production",
               FieldType::Text)
           + fieldsOf("Thick Width Length nrcAmtBefore nicAmtBefore rcAmtCurMonth icAmtCurMonth", FieldType::Decimal)
           + fieldsOf("QuoBookDate", FieldType::Date);
}

// Credits are no deliveries, and an opening entry for invoices is nothing that the customer owes.
constexpr Layout customerHeads{R"(
    SELECT A.OrgName, A.BookDate, A.DeliveryNo, H.CustDeliveryNo, A.Qty, A.Weight, A.Amt, A.rcAmt, A.nrcAmt, A.IsTax,
           'Kg' AS Unit,
           (SELECT SUM(PAmt) FROM DV_Delivery_Line WHERE HeadId = H.Id) AS PAmt,
           (SELECT STRING_AGG(CustPo, '/')
            FROM (SELECT DISTINCT CustPo FROM DV_Delivery_Line WHERE HeadId = H.Id AND CustPo <> '') P) AS CustPo,
           (SELECT STRING_AGG(QuoNumber, '/')
            FROM (SELECT DISTINCT QuoNumber FROM DV_Delivery_Line WHERE HeadId = H.Id AND QuoNumber <> '') Q)
               AS QuoNumber,
           (SELECT STRING_AGG(MouldNo, '/')
            FROM (SELECT DISTINCT MouldNo FROM DV_Delivery_Line WHERE HeadId = H.Id AND MouldNo <> '') M) AS MouldNo
    FROM AR_Account_List A
    LEFT JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
    WHERE A.CustId = :partnerId AND A.DeliveryNo NOT LIKE 'YF%' AND A.QuoNumber <> '发票期初' AND :rows)",
                               "ORDER BY OrgName, BookDate, DeliveryNo"};

// A line layout lists the lines of its notes, and the note's received and open amounts stand on its first line, so
// that their sums are those of the notes.
constexpr Layout customerLines{R"(
    SELECT A.OrgName, A.BookDate, A.DeliveryNo, A.IsTax, H.CustDeliveryNo, L.SortNo, L.LineNo, L.CustPo, L.MouldNo,
           L.SteelCode, L.Production, L.QuoNumber, L.Thick, L.Width, L.Length, L.Qty, L.Weight,
           L.MPrice, L.MUnit, L.MAmt, L.PPrice, L.PUnit, L.PAmt, L.HotType, L.HPrice, L.HUnit, L.HAmt, L.SalesType,
           L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
           L.LineAmt AS Amt, IIF(L.Id = F.FirstId, A.rcAmt, 0) AS rcAmt, IIF(L.Id = F.FirstId, A.nrcAmt, 0) AS nrcAmt,
           dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 0, 0) AS Size,
           dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 0, 1) AS Size2,
           QL.Remark, QL.ProdRemark, CAST(QH.BookTime AS DATE) AS QuoBookDate
    FROM AR_Account_List A
    JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
    JOIN DV_Delivery_Line L ON L.HeadId = H.Id
    JOIN (SELECT HeadId, MIN(Id) AS FirstId FROM DV_Delivery_Line GROUP BY HeadId) F ON F.HeadId = H.Id
    LEFT JOIN OP_Quotation_Line QL ON QL.Id = L.LineId
    LEFT JOIN OP_Quotation_Head QH ON QH.Id = L.QuoId
    WHERE A.CustId = :partnerId AND :rows)",
                               "ORDER BY BookDate, DeliveryNo, SortNo"};

// The bill's type is returned as Remark, a field that the line layout fills with the remark of the
// line.
constexpr Layout supplierHeads{R"(
    SELECT A.OrgName, A.BookDate, A.BillNo AS BillNumber, A.BillType AS Remark, A.Qty, A.Weight, A.Amt, A.rcAmt,
           A.nrcAmt, A.IsTax, 'Kg' AS Unit
    FROM AP_Account_List A
    WHERE A.SupId = :partnerId AND :rows)",
                               "ORDER BY OrgName, BookDate, BillNumber"};

constexpr Layout supplierLines{R"(
    SELECT A.OrgName, A.BookDate, A.BillNo AS BillNumber, A.IsTax, L.SortNo, L.SteelCode, L.Size, L.Qty, L.Weight,
           L.MPrice, L.MUnit, L.MAmt, L.PPrice, L.PUnit, L.PAmt, L.HotType, L.HPrice, L.HUnit, L.HAmt, L.Amt, L.Remark,
           IIF(L.First = 1, A.rcAmt, 0) AS rcAmt, IIF(L.First = 1, A.nrcAmt, 0) AS nrcAmt
    FROM AP_Account_List A
    JOIN (SELECT *, ROW_NUMBER() OVER (PARTITION BY BookId ORDER BY SortNo) AS First
          FROM dbo.Fn_Payable_Lines(:partnerId)) L ON L.BookId = A.Id
    WHERE :rows)",
                               "ORDER BY BookDate, BillNumber, SortNo"};

Rows statementRows(const PrintJob &job, const StatementScope &scope, const Layout &heads, const Layout &lines)
{
    // "明细" in the template's name asks for lines; any other name gives heads.
    const bool byLine = job.templateName().contains("明细");
    const Layout &layout = byLine ? lines : heads;
    const Sql rows(layout.query, {{"partnerId", scope.partnerId}, {"rows", scope.rows}});

    // A configured order may name any column of the result, under whatever table alias.
    QStringList columns;
    // The condition 1 = 0 returns no rows but still describes the columns, which orderBy needs.
    // The result is held in the loop's initialiser so that it lives as long as its fields are
    // being read.
    for (const Rows nothing = query("SELECT * FROM (" + rows + ") S WHERE 1 = 0");
         const Field &field : nothing->fields())
        columns << field.name;
    static const QRegularExpression alias(R"(\w+\.)");
    // The outer query knows only the alias S, so prefixes from the inner query have to go:
    // "A.BookDate, L.SortNo" becomes "BookDate, SortNo". The default orders have no prefix and
    // pass unchanged.
    const QString order = job.orderBy(byLine ? "ByLine" : "ByHead", layout.order, columns).remove(alias);
    return query("SELECT * FROM (" + rows + ") S " + order);
}

void fill(PrintJob &job, const Fields &fields, const Rows &rows, const StatementScope &scope,
          const NamedValues &heading)
{
    // These values are the same for the whole statement, but they are written to each row because
    // the job receives them in the same dataset as the rows.
    const NamedValues everywhere =
        heading + scope.totals
        + NamedValues{{"PrintBy", session().empName}, {"DateBegin", scope.begin}, {"DateEnd", scope.end}};
    MemoryTable FDMemList(fields);
    // The shared values are set after the copy, so they win over a column of the same name.
    // Without rows the table stays empty and holds no heading either.
    for (const DataRow &row : rows)
        FDMemList.appendCopy(row).set(everywhere);
    job.setDataset("frxDBDataset1", FDMemList);
}

} // namespace

void fillCustomerStatement(PrintJob &job, const StatementScope &scope)
{
    // The aliases have to match names in customerFields, since the row's values are set by name.
    // The LEFT JOINs keep a customer who has no contact or whose salesman is not among the
    // employees. Several contacts would give several rows, and the order puts the one with the
    // lowest Id first.
    const DataRow contact = queryRow(R"(
        SELECT C.CustName, C.PaymentType, C.SalesMan AS SaleMan, P.Name, P.Mobile, P.Fax,
               E.Mobile AS SaleMobile, E.Tel AS SaleTel, E.Fax AS SaleFax, E.Email AS SaleEmail
        FROM BS_Customer_List C
        LEFT JOIN BS_Customer_Contacts P ON P.HeadId = C.Id
        LEFT JOIN BS_Employee_List E ON E.EmpName = C.SalesMan
        WHERE C.Id = :id
        ORDER BY P.Id)",
                                     {{"id", scope.partnerId}});
    // Telephone, fax and mobile are those of the user who prints, while the address is the
    // organisation's.
    const NamedValues sender{{"OrgTel", session().userTel},
                             {"OrgFax", session().userFax},
                             {"OrgMobile", session().userMobile},
                             {"OrgAddress", session().orgCAdd}};
    fill(job, customerFields(), statementRows(job, scope, customerHeads, customerLines), scope,
         contact.values() + sender);
}

void fillSupplierStatement(PrintJob &job, const StatementScope &scope)
{
    // ContactPerson and ContactTel are renamed to Name and Mobile, so that both kinds of statement
    // share these fields.
    const DataRow contact = queryRow("SELECT SupName, ContactPerson AS Name, ContactTel AS Mobile, Fax, PaymentType "
                                     "FROM BS_Supplier_List WHERE Id = :id",
                                     {{"id", scope.partnerId}});
    // Just two fields are added to the common ones: the supplier's name from the contact row and
    // BillNumber from the layouts.
    fill(job, commonFields() + fieldsOf("SupName BillNumber", FieldType::Text),
         statementRows(job, scope, supplierHeads, supplierLines), scope, contact.values());
}

} // namespace quvex::finance

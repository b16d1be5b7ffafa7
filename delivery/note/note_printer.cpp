/*
 * Reads a note with its lines into one table, picks a template for it and hands both to the print
 * job. printRpt() serves stored notes and, through a callback that runs after printing, stamps the
 * note and makes receivables; previewLogged() shows a logged state and records nothing. Both end
 * in show(), which sets the job up afresh for each note, since m_job is reused. Changes to the
 * rows, such as sorting and blanking, stay in memory.
 */
#include "delivery/note/note_printer.h"

#include "delivery/note/note_rules.h"
#include "delivery/note/note_store.h"
#include "platform/ui/messages.h"

#include <QRegularExpression>

namespace quvex::delivery {

namespace {

/// A row for each line, with the head's fields too. Templates know these names, so they stay as they are.
Rows reportRows(Version version, const Sql &which, bool isRePrint)
{
    // The suffix must go on heads, lines and fees alike, or a logged note would be shown with
    // present lines or fees.
    const QString log = version == Version::Logged ? "_Log" : "";
    // The outer join gives a note without lines one row, so an empty result means that no head
    // matched. Fees are summed in subqueries because joining them would repeat a line for each of
    // its fees. PrintBy and PrintTime fall back to the present user and time, as a first print is
    // stamped only after the paper is out.
    return query(R"(
        SELECT H.Id, H.OrgName, H.DeliveryNo, H.CustDeliveryNo, H.BillType, H.CreateTime, H.CreateBy,
               CONVERT(CHAR(10), H.CreateTime, 120) AS CreateDate, H.DeliveryDate, H.Route, H.DeliveryType, H.Driver,
               H.CustId, H.CustNumber, H.CustName, H.CustAliasName, H.CustAdd AS CustAddress, H.CustMan, H.CustTel,
               H.DeliveryRemark, H.PaymentType, H.SalesMan, H.IsTax, H.IsFromCust, CAST(:isRePrint AS BIT) AS IsRePrint,
               IIF(H.PrintBy <> '', H.PrintBy, :myEmpName) AS PrintBy, ISNULL(H.PrintTime, GETDATE()) AS PrintTime,
               L.SortNo, L.LineNo, L.SteelCode, L.SteelDesc, L.Production, L.SalesType, L.ProdType, L.HotType, L.WtType,
               L.Thick, L.Width, L.Length, L.MouldNo, L.Chamfer, L.Qty, L.Weight, L.NetWeight,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 0, 0) AS Size,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size2,
               L.MPrice, L.MUnit, L.MAmt, L.PPrice, L.PUnit, L.PAmt, L.HPrice, L.HUnit, L.HAmt, L.LineAmt,
               (SELECT ISNULL(SUM(Amt), 0) FROM :fees WHERE LineId = L.Id) AS OtherAmt,
               L.IsMerge, L.MergeTag, L.MergeWeight, L.MergeAmt,
               (SELECT ISNULL(SUM(F.Amt), 0) FROM :lines M JOIN :fees F ON F.LineId = M.Id
                WHERE M.HeadId = H.Id AND M.IsMerge = 1 AND M.MergeTag = L.MergeTag) AS MergeOtherAmt,
               L.CustPo, L.QuoNumber, L.BookTime, L.Remark, L.Remark2, L.ProdRemark, L.KLRemark,
               L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
               '' AS Item, '' AS ItemDesc, CAST(NULL AS FLOAT) AS OtherPrice, '' AS OtherUnit,
               (SELECT MAX(ParentType) FROM BS_Sales_Type WHERE SalesType = L.SalesType) AS ParentType
        FROM :heads H
        LEFT JOIN :lines L ON L.HeadId = H.Id
        WHERE :which
        ORDER BY L.SortNo, L.Id)",
                 {{"heads", Sql("DV_Delivery_Head" + log)},
                  {"lines", Sql("DV_Delivery_Line" + log)},
                  {"fees", Sql("DV_Delivery_Line_Item" + log)},
                  {"which", which},
                  {"isRePrint", isRePrint}});
}

DataRow customerOf(const MemoryTable &lines)
{
    return queryRow(R"(
        SELECT IsNoMoney, Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7
        FROM BS_Customer_List
        WHERE Id = :id)",
                    {{"id", lines.id("CustId")}});
}

// Sets prices and amounts to 0 and leaves quantities and weights as they are. It works on the rows
// read for the report, so nothing stored changes.
void blankAmounts(const MemoryTable &lines)
{
    for (const DataRow &line : lines) {
        for (const char *field :
             {"MPrice", "MAmt", "PPrice", "PAmt", "HPrice", "HAmt", "LineAmt", "OtherAmt", "MergeAmt", "MergeOtherAmt"})
            line.set(field, 0);
    }
}

} // namespace

bool NotePrinter::printRpt(const QString &deliveryNo, const NotePrint &how)
{
    const Rows lines = reportRows(Version::Present, {"H.DeliveryNo = :no", {{"no", deliveryNo}}}, how.isRePrint);
    if (lines.isEmpty())
        refuseWithInfo("送货单不存在，请刷新重试 ...");
    // Must come before show(), which passes the rows on in the order they have here.
    sortAsConfigured(lines.table(), PrintJob("delivery"));
    if (how.withoutAmounts)
        blankAmounts(lines.table());

    bool booked = false;
    // Captures `booked` by reference, which holds because show() returns after the preview is
    // closed. The flag is set last, so a refused booking never counts as done.
    const auto record = [&] {
        if (how.isRePrint)
            return;
        stampFirstPrint(lines->id());
        makeReceivables().orRefuse();
        booked = true;
    };
    // This argument chooses the template, while blankAmounts() changes the figures. With
    // isFromMake set, a customer with IsNoMoney gets the template without amounts even if
    // withoutAmounts is false, and the figures then stay in the data.
    show(lines.table(), how.isFromMake ? customerOf(lines.table()).flag("IsNoMoney") : how.withoutAmounts,
         {.viewOnly = how.isPreview, .afterPrint = record, .closeAfterPrint = true});
    return booked;
}

void NotePrinter::previewLogged(qint64 logId)
{
    show(reportRows(Version::Logged, {"H.Id = :id", {{"id", logId}}}, false).table(), false, {.viewOnly = true});
}

// The template is found by customer, line count and keywords. A note with a "加工" line that is to
// show no amounts asks for "加工;无金额".
void NotePrinter::show(const MemoryTable &lines, bool wantsNoAmounts, report::PreviewOptions options)
{
    QStringList keywords;
    if (lines.find("ParentType", "加工"))
        keywords << "加工";
    if (wantsNoAmounts)
        keywords << "无金额";

    const DataRow customer = customerOf(lines);
    // Every caption is assigned, empty ones too, so none of the previous customer's remains in the
    // job.
    for (const QString &attribute : attributeFields())
        m_job.variables[attribute] = customer.text(attribute);
    m_job.setDataset("frxDBDataset1", lines);
    m_job.setKind(isFromProduction(lines.text("DeliveryNo")) ? "delivery" : "delivery2");
    options.exportName = lines.text("DeliveryNo");
    m_job.print({.customerId = lines.id("CustId"), .lineCount = lines.rowCount(), .keywords = keywords.join(';')},
                options);
}

// Turns an ORDER BY clause into the sort keys of the table. "ORDER BY L.SortNo, H.CreateTime DESC"
// gives "SortNo;CreateTime:D": the alias is dropped and a descending term gets ":D". ASC is not
// captured, as ascending needs no mark.
void sortAsConfigured(MemoryTable &rows, const PrintJob &job, const QString &type)
{
    QStringList columns;
    for (const Field &field : rows.fields())
        columns << field.name;

    // Sorting the result, not the statement, lets the clause name the tables by whatever aliases it likes.
    static const QRegularExpression term(R"((?:^\s*ORDER\s+BY|,)\s*(?:\w+\.)?(\w+)(\s+DESC)?)",
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList keys;
    for (const QRegularExpressionMatch &match : term.globalMatch(job.orderBy(type, {}, columns)))
        keys << match.captured(1) + (match.hasCaptured(2) ? ":D" : "");
    rows.setSort(keys.join(';'));
}

} // namespace quvex::delivery

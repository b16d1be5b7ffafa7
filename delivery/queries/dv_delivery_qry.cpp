/*
 * Queries delivery notes by creation date and customer, on one page with a row per note and on
 * another with a row per line. Both queries take their conditions from filter(), so the pages
 * answer the same question at different depth. The detail page is also the base of the printed
 * list, the remark editor and the analysis. Changing a field name in detail() therefore reaches
 * the grid columns, the report and the analysis as well.
 */
#include "delivery/queries/dv_delivery_qry.h"

#include "delivery/note/note_rules.h"
#include "sales/fees/fees.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

// Adds up the lines in the subquery S, one row per note, and then joins the head again, so that
// the head's columns need not be grouped. The LEFT JOIN to the lines keeps a note without lines,
// with NULL sums. A note without a row in AR_Account_List shows IsChk 0; a second such row would
// list the note, and count its sums, twice.
Sql summary(const Conditions &filter)
{
    // A number that begins with H shows its BillType in the contract column; others show
    // QuoNumber. :filter stands inside the subquery, where only H and L can be named.
    return {R"(
        SELECT H.Id, IIF(H.ReceiveBy <> '', '已回单', '未回单') AS Status, H.CustNumber, H.CustAliasName, H.CustName,
               H.SalesMan, H.IsTax, H.PrintTime, H.CustDeliveryNo, H.DeliveryNo, H.Driver, H.PrintBy, H.SourceBill,
               IIF(H.DeliveryNo LIKE 'H%', H.BillType, H.QuoNumber) AS QuoNumber, S.tQty, S.tWeight, S.tAmt,
               CAST(ISNULL(A.IsChk, 0) AS BIT) AS IsChk
        FROM (SELECT H.Id, SUM(L.Qty) AS tQty, SUM(L.Weight) AS tWeight, SUM(L.LineAmt) AS tAmt
              FROM DV_Delivery_Head H
              LEFT JOIN DV_Delivery_Line L ON L.HeadId = H.Id
              WHERE :filter
              GROUP BY H.Id) S
        JOIN DV_Delivery_Head H ON H.Id = S.Id
        LEFT JOIN AR_Account_List A ON A.DeliveryId = H.Id
        ORDER BY H.CreateTime, H.Id)",
            {{"filter", filter}}};
}

// Gives one row per line, so a note without lines appears in the summary but not here. The note's
// Id comes as HeadId and the line's as LineId; there is no plain Id.
Sql detail(const Conditions &filter)
{
    // Shape tests IsRing first, so a ring stays a ring even with Width 0. Otherwise Width 0 means
    // round and a Width of 120 means flat; a NULL Width also falls to the ELSE branch. For a print
    // on 2024-03-15, PrintDate is 2024-03-15 and PrintMonth is 2024-03. BookDate is NULL if the
    // line's QuoId finds no quotation.
    return {R"(
        SELECT IIF(H.ReceiveBy <> '', '已回单', '未回单') AS Status, H.CustNumber, H.CustName, H.CustAliasName, H.SalesMan,
               H.IsFromCust, H.IsTax, H.PrintBy, H.PrintTime, CONVERT(CHAR(10), H.PrintTime, 120) AS PrintDate,
               CONVERT(CHAR(7), H.PrintTime, 120) AS PrintMonth, H.CustDeliveryNo, H.DeliveryNo, H.Driver, H.SourceBill,
               L.HeadId, L.Id AS LineId, L.SalesType, L.ProdType, L.SteelId, L.SteelCode, L.Remark, L.Remark2,
               CASE WHEN L.IsRing = 1 THEN '圆环' WHEN L.Width = 0 THEN '圆料' ELSE '方料' END AS Shape,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size,
               L.Thick, L.Width, L.Length, L.Qty, L.WtType, L.Weight, L.LLWeight, L.NetWeight,
               L.MPrice, L.MUnit, L.MAmt, L.PPrice, L.PUnit, L.PAmt, L.HotType, L.HPrice, L.HUnit, L.HAmt,
               L.OtherAmt, L.LineAmt, L.IsMerge, L.MergeTag, L.MergeWeight, L.MergeAmt,
               L.CustPo, L.MouldNo, L.QuoNumber, L.LineNo, CONVERT(CHAR(10), Q.BookTime, 120) AS BookDate,
               L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7
        FROM DV_Delivery_Head H
        JOIN DV_Delivery_Line L ON L.HeadId = H.Id
        LEFT JOIN OP_Quotation_Head Q ON Q.Id = L.QuoId
        WHERE :filter
        ORDER BY H.CreateTime, H.Id, L.SortNo)",
            {{"filter", filter}}};
}

// The names must match the aliases in summary(), where the sums are called tQty, tWeight and tAmt
// rather than by their names in the detail.
GridColumns summaryColumns()
{
    return {col("Status", "状态"),
            col("DeliveryNo", "送货单号").count("共0单"),
            col("CustDeliveryNo", "客户单号").hidden(),
            col("CustNumber", "客户编码"),
            col("CustAliasName", "客户简称"),
            col("CustName", "客户名称").hidden(),
            col("QuoNumber", "合同编号"),
            col("SalesMan", "销售员"),
            col("IsTax", "有表头"),
            col("tQty", "件数").sum(),
            col("tWeight", "重量").format("0.###").sum(),
            col("tAmt", "金额").money().sum(),
            col("Driver", "司机"),
            col("PrintBy", "列印人"),
            col("PrintTime", "列印时间"),
            col("SourceBill", "原单号"),
            col("IsChk", "对账")};
}

GridColumns detailColumns()
{
    GridColumns columns{col("Status", "状态"),
                        col("DeliveryNo", "送货单号").count("共0行"),
                        col("CustNumber", "客户编码"),
                        col("CustAliasName", "客户简称"),
                        col("CustName", "客户名称").hidden(),
                        col("QuoNumber", "合同编号"),
                        col("LineNo", "行"),
                        col("SalesType", "销售类型"),
                        col("SteelCode", "钢种编码"),
                        col("Shape", "形状"),
                        col("Size", "尺寸"),
                        col("Qty", "件数").sum(),
                        col("Weight", "重量").format("0.###").sum(),
                        col("LineAmt", "金额").money().sum(),
                        col("WtType", "计重"),
                        col("LLWeight", "理论重量").format("0.###").sum(),
                        col("NetWeight", "净理论重").format("0.###").sum(),
                        col("MPrice", "材料单价").price(),
                        col("MUnit", "单位"),
                        col("MAmt", "材料金额").money().sum(),
                        col("ProdType", "生产工艺"),
                        col("PPrice", "加工费单价").price(),
                        col("PUnit", "单位"),
                        col("PAmt", "加工费金额").money().sum(),
                        col("HotType", "热处理工艺"),
                        col("HPrice", "热处理单价").price(),
                        col("HUnit", "单位"),
                        col("HAmt", "热处理金额").money().sum(),
                        col("OtherAmt", "其它费用").money().blankZero().link().sum(),
                        col("IsMerge", "合磅"),
                        col("MergeTag", "合磅标识").hidden(),
                        col("MouldNo", "模号"),
                        col("CustPo", "客户PO"),
                        col("IsTax", "有表头"),
                        col("IsFromCust", "来料加工"),
                        col("SalesMan", "销售员"),
                        col("Driver", "司机"),
                        col("BookDate", "下单日期"),
                        col("PrintBy", "列印人"),
                        col("PrintDate", "打单日期"),
                        col("SourceBill", "原单号"),
                        col("Remark", "备注"),
                        col("Remark2", "送货单备注")};
    // The title takes the last character of the field name: Attribute3 becomes 属性3. That suits
    // one-digit numbers, such as the 1 to 7 selected by detail().
    for (const QString &field : attributeFields())
        columns.push_back(col(field, "属性" + field.right(1)).hidden());
    return columns;
}

} // namespace

// m_summary and m_detail are references, so they must be bound here in the initialiser list. The
// lambdas call filter() only when a list is queried, and so see the current input. The detail
// needs keyedBy because its rows carry LineId instead of Id.
TFrm_Delivery_Qry::TFrm_Delivery_Qry(QWidget *owner)
    : QueryWindow(owner, "Frm_Delivery_Qry", "送货单查询"),
      m_summary(addList("cxGridH", summaryColumns(), [this] { return summary(filter()); }).titled("汇总")),
      m_detail(
          addList("cxGridL", detailColumns(), [this] { return detail(filter()); }).titled("明细").keyedBy("LineId"))
{
    m_summary.grid->onDoubleClick([this](const DataRow &note) { preview(note); });
    m_detail.grid->column("OtherAmt").onDoubleClick([this](const DataRow &line) {
        // A zero or negative amount opens nothing. The fees are opened for viewing only.
        if (line.number("OtherAmt") > 0)
            sales::ShowLineFees(this, line.id("LineId"), sales::FeeKind::Delivery, sales::FeeMode::View);
    });

    Button *btnPreview = button("btnPreview", "报表(&P)");
    btnPreview->withMenu({action("N4", "送货单预览", withFocusedRow([this](const DataRow &row) { preview(row); })),
                          action("N6", "送货单明细", [this] { printDetail(); }),
                          action("N1", "送货单备注", [this] { editRemark(); }),
                          action("N3", "统计报表", [this] { showAnalysis(); })});
    m_detailReport.designOn(btnPreview);
    arrange({m_created, btnCust, queryButton()}, {btnPreview, exportButton("Button2"), closeButton("Button3")});
    // The detail is queried when its page comes up empty; once it has rows, switching pages does
    // not repeat the query. A search that found no lines is run again at the next switch.
    on(pages(), &QTabWidget::currentChanged, [this] {
        if (&shownList() == &m_detail && m_detail.data.isEmpty())
            runQuery();
    });
}

// Both conditions name the head as H, the alias that summary() and detail() have in common. A
// condition on a line would have to work inside the summary's subquery too, where it would also
// narrow the sums.
Conditions TFrm_Delivery_Qry::filter() const
{
    return Conditions()
        .days("H.CreateTime", m_created.first(), m_created.last())
        .equals("H.CustNumber", btnCust->text());
}

// Serves rows of either list, which is why it goes by DeliveryNo, a field that both queries
// select.
void TFrm_Delivery_Qry::preview(const DataRow &row)
{
    NotePrinter().printRpt(row.text("DeliveryNo"), {.isPreview = true});
}

void TFrm_Delivery_Qry::printDetail()
{
    // Queries afresh with the current input instead of taking the grid's rows, so it also works
    // while the detail page has not been loaded. The rows are put in the report's order before
    // they are handed over.
    const Rows lines = query(detail(filter()));
    sortAsConfigured(lines.table(), m_detailReport, "ByLine");
    m_detailReport.setDataset("frxDBDataset1", lines.table());
    m_detailReport.variables = {
        {"OrgName", session().orgCName}, {"BeginDate", m_created.begin->text()}, {"EndDate", m_created.end->text()}};
    m_detailReport.print({.lineCount = lines.size()}, {.exportName = "送货单明细"});
}

// Edits Remark2 of the focused line, or of its whole note at once.
void TFrm_Delivery_Qry::editRemark()
{
    // The detail's focused row means nothing to a user who is looking at the summary.
    if (&shownList() != &m_detail)
        refuseWithInfo("请在“明细”页选择一行 ...");
    const DataRow line = m_detail.row();
    if (!line)
        return;

    Form dialog(this, "Frm_Delivery_Remark", "送货单备注");
    Memo *remark = dialog.memo("mmoRemark2")->maxChars(200)->initially(line.text("Remark2"));
    Check *wholeNote = dialog.check("chkAll", "对此送货单有效");
    // Ticked, the text replaces Remark2 on every line with the same HeadId: for a note of five
    // lines, all five, whatever they held before. Unticked, only the row with this LineId changes.
    // The captures by reference hold because the dialog runs modally within this method.
    const auto save = [&] {
        const Sql noteLines{"HeadId = :id", {{"id", line.id("HeadId")}}};
        execute(updateSql("DV_Delivery_Line", {{"Remark2", remark->text()}},
                          wholeNote->isChecked() ? noteLines : byId(line.id("LineId"))));
    };
    dialog.setDesignedSize(440, 200);
    dialog.setContent(Column{
        remark, Row{wholeNote, Stretch{}, dialog.okButton("Button4", "确 定(&D)", save), dialog.cancelButton()}});
    if (dialog.showModal())
        refresh();
}

void TFrm_Delivery_Qry::showAnalysis()
{
    // The fields are names from detail(). PrintMonth is selected there for this analysis and has
    // no column in the grid.
    analyse(m_detail, {.rows = {{"PrintDate", "打单日期"}},
                       .data = {{"Qty", "件数"}, {"Weight", "重量"}, {"LineAmt", "金额"}},
                       .offered = {{"PrintMonth", "打单月份"},
                                   {"SalesType", "销售类型"},
                                   {"CustNumber", "客户编码"},
                                   {"CustName", "客户名称"},
                                   {"CustAliasName", "客户简称"},
                                   {"SteelCode", "钢种编码"},
                                   {"SalesMan", "销售员"},
                                   {"Shape", "钢材形状"},
                                   {"LLWeight", "理论重量"},
                                   {"NetWeight", "净理论重"}}});
}

} // namespace quvex::delivery

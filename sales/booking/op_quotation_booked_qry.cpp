/*
 * Reports on the lines of booked contracts: a filtered grid, an analysis of the same list, and a
 * printed sales report that a stored procedure computes. statement() joins each contract head to
 * its lines, and columns() names the fields of that result which the grid shows. A row is
 * therefore one line, yet editing and deleting from it concern the contract it belongs to. Both
 * reload the list when they have changed something.
 */
#include "sales/booking/op_quotation_booked_qry.h"

#include "admin/bills/bill_state.h"
#include "sales/booking/booked_change.h"
#include "sales/fees/fees.h"
#include "shell/session/lookups.h"

namespace quvex::sales {

TFrm_Quotation_Booked_Qry::TFrm_Quotation_Booked_Qry(QWidget *owner)
    : QueryWindow(owner, "Frm_Quotation_Booked_Qry", "下单统计报表"),
      cbbCust(lookup("cbbCust", "客户编码", LookupCustomer()))
{
    // The lines of one contract share the Id that A.* brings, so only LineId can tell the rows
    // apart.
    addList("cxGrid1DBTableView1", columns(), [this] { return statement(); }).keyedBy("LineId");

    Button *operations = button("Button2", "操作(&M)")
                             ->withMenu({action("muExport", "导 出(&O)", [this] { exportList(); }),
                                         action("muAnalyse", "分 析(&R)", [this] { showAnalysis(); }),
                                         action("muReport", "报 表(&P)", [this] { printSalesReport(); })});
    m_job.designOn(operations);
    // Deletion sits in the menu of the edit button but has a right of its own to check.
    btnEdit->checksOwnRight()->withMenu({muDelete->checksOwnRight()});
    arrange({m_booked, cbbCust, edtOrder, queryButton()}, {operations, btnEdit, closeButton("Button4")});
}

GridColumns TFrm_Quotation_Booked_Qry::columns()
{
    // Up to two decimals without trailing zeros: 12.50 shows as 12.5, and 12 as 12.
    const auto size = [](const QString &field, const QString &caption) { return col(field, caption).format("0.##"); };
    const auto amount = [](const QString &field, const QString &caption) {
        return col(field, caption).money().sum("0.##");
    };
    const auto showFees = [this](const DataRow &line) {
        // A line without other fees shows a blank cell, and a double click on it does nothing.
        if (line.number("OtherAmt") > 0)
            ShowLineFees(this, line.id("LineId"), FeeKind::Quotation, FeeMode::View);
    };
    // Each field name must occur in the result of statement(). Remark is the head's own text; the
    // line's remarks come as Remark2. LQuoStatus is likewise the status of the line and not of the
    // contract.
    return {col("QuoNumber", "合同编号"),
            col("CustNumber", "客户编码"),
            col("CustName", "客户名称"),
            col("PaymentType", "结算方式"),
            col("CustPo", "客户PO"),
            col("DeliveryType", "送货方式"),
            col("SalesMan", "销售员"),
            col("DeliveryDate", "合同交期"),
            col("Remark", "备注"),
            col("IsFromCust", "来料加工"),
            col("IsFree", "免费单"),
            col("IsTax", "有表头"),
            col("IsUrgent", "紧急"),
            col("CreateBy", "创建人"),
            col("CreateTime", "创建时间"),
            col("BookBy", "下单人"),
            col("BookTime", "下单时间"),
            col("LQuoStatus", "生产状态"),
            col("LineNo", "行号"),
            col("SteelCode", "钢种编码"),
            col("SalesType", "销售类型"),
            size("Thick", "厚度"),
            size("ThickAdd", "厚度+"),
            size("Width", "宽度"),
            size("WidthAdd", "宽度+"),
            size("Length", "长度"),
            size("LengthAdd", "长度+"),
            col("MarginType", "余量模式"),
            col("IsRing", "圆环"),
            col("MouldNo", "模具编号"),
            col("Qty", "件数").sum("0"),
            col("WtType", "计重方式"),
            col("IsHandWt", "手重"),
            col("Weight", "重量").format("0.###").sum("0.##"),
            col("NetWeight", "净重量").format("0.###"),
            col("MPrice", "材料单价").money(),
            col("MUnit", "材料单位"),
            amount("MAmt", "材料金额"),
            col("ProdType", "加工工艺"),
            col("PPrice", "加工单价").money(),
            col("PUnit", "加工单位"),
            amount("PAmt", "加工金额"),
            col("HotType", "热处理工艺"),
            col("HPrice", "热处理单价").money(),
            col("HUnit", "热处理单位"),
            amount("HAmt", "热处理金额"),
            col("OtherAmt", "其它费用").money().link().blankZero().onDoubleClick(showFees),
            amount("LineAmt", "行金额"),
            col("Tolerance", "加工公差"),
            col("Chamfer", "倒角"),
            col("KLRemark", "开料备注"),
            col("Remark2", "备注2"),
            col("HotProd", "热处理加工"),
            col("Attribute1", "客户属性1"),
            col("Attribute2", "客户属性2"),
            col("Attribute3", "客户属性3"),
            col("Attribute4", "客户属性4"),
            col("Attribute5", "客户属性5"),
            col("Attribute6", "客户属性6"),
            col("Attribute7", "客户属性7")};
}

// Contracts of the user's organisation count as booked when they are approved and BookBy is
// filled. The filter adds the booking dates, the customer and part of the contract number.
Sql TFrm_Quotation_Booked_Qry::statement() const
{
    // Style 20 writes a time as yyyy-mm-dd hh:mi:ss, so its first 10 characters are the day and
    // its first 7 the month. Remark2 joins the line's two remarks: 'a' and 'b' give 'a;b', while
    // an empty first one gives just 'b'. ISNULL lets through lines whose status is NULL, and also
    // a contract that has no lines, which the LEFT JOIN returns as one row with an empty line
    // part.
    return {R"(
        SELECT A.*, CONVERT(CHAR(10), A.BookTime, 20) AS BookDate, CONVERT(CHAR(7), A.BookTime, 20) AS BookMonth,
               B.Id AS LineId, B.QuoStatus AS LQuoStatus, B.LineNo, B.SteelCode, B.SteelDesc, B.SalesType, B.Hardness,
               B.Thick, B.ThickAdd, B.Width, B.WidthAdd, B.Length, B.LengthAdd, B.IsRing, B.MarginType, B.MouldNo,
               B.Qty, B.WtType, B.IsHandWt, B.Weight, B.NetWeight, B.MPrice, B.MUnit, B.MAmt,
               B.ProdType, B.PPrice, B.PUnit, B.PAmt, B.HotType, B.HPrice, B.HUnit, B.HAmt, B.OtherAmt, B.LineAmt,
               B.Tolerance, B.Chamfer, B.KLRemark, B.HotProd, B.Remark AS lineRemark,
               B.Remark + IIF(B.Remark = '', '', ';') + B.ProdRemark AS Remark2,
               B.Attribute1, B.Attribute2, B.Attribute3, B.Attribute4, B.Attribute5, B.Attribute6, B.Attribute7
        FROM OP_Quotation_Head A
        LEFT JOIN OP_Quotation_Line B ON B.HeadId = A.Id
        WHERE A.OrgId = :myOrgId AND A.ApproveStatus = :approved AND A.BookBy <> ''
          AND ISNULL(B.QuoStatus, '') <> '已取消' AND :filter
        ORDER BY A.BookTime, A.Id, B.LineNo)",
            {{"approved", admin::state::Approved},
             {"filter", Conditions()
                            .days("A.BookTime", m_booked.first(), m_booked.last())
                            .equals("A.CustNumber", cbbCust->text())
                            .contains("A.QuoNumber", edtOrder->trimmed())}}};
}

void TFrm_Quotation_Booked_Qry::showAnalysis()
{
    // BookDate and BookMonth exist in statement() for this analysis and have no grid column, so
    // they must not be dropped there as unused. The analysis starts with one row per booking day;
    // the offered fields are there for other groupings.
    analyse(shownList(), {.rows = {{"BookDate", "下单日期"}},
                          .data = {{"Qty", "件数"}, {"Weight", "重量"}, {"LineAmt", "金额"}},
                          .offered = {{"CustNumber", "客户编码"},
                                      {"CustName", "客户名称"},
                                      {"CustAliasName", "客户简称"},
                                      {"SteelCode", "钢种编码"},
                                      {"SalesMan", "销售员"},
                                      {"BookMonth", "下单月份"}}});
}

void TFrm_Quotation_Booked_Qry::printSalesReport()
{
    // The procedure and the heading of the report get the same ISO texts, so the printed period is
    // the one that was queried.
    const QString first = m_booked.first().toString(Qt::ISODate);
    const QString last = m_booked.last().toString(Qt::ISODate);
    // Only the dates are passed on. The customer and the contract number chosen for the grid do
    // not narrow the report, so its totals can exceed those of the grid.
    const Rows rows = query("EXEC Sp_Sales_Report :first, :last", {{"first", first}, {"last", last}});
    m_job.setDataset("frxDBDataset1", rows.table());
    m_job.variables = {{"DateBegin", first}, {"DateEnd", last}};
    m_job.print({.lineCount = rows.size()}, {.exportName = caption()});
}

void TFrm_Quotation_Booked_Qry::reopen(const DataRow &line)
{
    // The row is a line, but its Id is the head's, because statement() renames the line's own to
    // LineId.
    if (editBookedContract(btnEdit, line))
        refresh();
}

void TFrm_Quotation_Booked_Qry::remove(const DataRow &line)
{
    // The whole contract is meant, so several rows of the list can go at once; the reload takes
    // them all away.
    if (deleteBookedContract(muDelete, line))
        refresh();
}

} // namespace quvex::sales

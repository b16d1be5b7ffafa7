/*
 * Lists contracts for the inspection report and prints the chosen lines of one of them. The
 * constructor hands the base list its columns and the field that tells who printed; the base then
 * calls back for the extra condition and for the printing. After a first print the contract is
 * stamped, while a reprint leaves the stamp as it was.
 */
#include "delivery/inspection/qc_check_report.h"

#include "production/sheets/sheet_store.h"

namespace quvex::delivery {

TFrm_Check_Report::TFrm_Check_Report(QWidget *owner) : SheetList(owner, "Frm_Check_Report", "品质检测报告")
{
    m_report.designOn(btnPrint);
    start({.printedBy = "FQCPrintBy",
           .contracts = {col("QuoNumber", "合同编号"), col("CustNumber", "客户编码"), col("CustName", "客户名称"),
                         col("CustPo", "客户PO"), col("SalesMan", "销售员"), col("DeliveryDate", "交货日期"),
                         col("IsUrgent", "急单"), col("Remark", "备注"), col("BookTime", "下单时间"),
                         col("FQCPrintBy", "列印人"), col("FQCPrintTime", "列印时间")},
           .lines = {col("LineNo", "行号"), col("SalesType", "销售类型"), col("SteelCode", "钢种编码"),
                     col("Thick", "厚度").format("0.##"), col("Width", "宽度").format("0.##"),
                     col("Length", "长度").format("0.##"), col("Qty", "件数").sum(),
                     col("Weight", "重量").format("0.###").sum(), col("Tolerance", "公差"), col("Chamfer", "倒角"),
                     col("HotType", "热处理"), col("Hardness", "要求硬度"), col("MouldNo", "模号"),
                     col("Remark", "备注")}});
}

Sql TFrm_Check_Report::kindCondition() const
{
    // The alias A is the contract head in the base list's query. The customer's flag is read at
    // query time, so switching IsFQC off takes the customer's contracts out of the list at the
    // next query, printed or not.
    return "EXISTS (SELECT 1 FROM BS_Customer_List C WHERE C.Id = A.CustId AND C.IsFQC = 1)";
}

bool TFrm_Check_Report::print(const DataRow &contract, const QVariantList &lineIds)
{
    // Outsourced lines stay in, unlike on a sheet that sets withoutOutsourced.
    const production::ContractLines wanted{
        .quoId = contract.id(), .lineIds = lineIds, .isReprint = isReprint(), .withoutOutsourced = false};
    const Rows lines = readContractSheet(production::Sheet::Inspection, wanted, "ORDER BY B.LineNo");
    m_report.setDataset("frxDBDataset1", lines.table());
    return m_report.print({.customerId = contract.id("CustId"), .lineCount = lines.size()},
                          {.exportName = contract.text("QuoNumber"), .afterPrint = [&wanted] {
                               // Stamping belongs in afterPrint and not after print(), so that it
                               // is tied to the printing itself. The prefix FQCPrint matches the
                               // FQCPrintBy and FQCPrintTime columns of the list.
                               if (!wanted.isReprint)
                                   updateRow("OP_Quotation_Head", wanted.quoId, stamped("FQCPrint"));
                           }});
}

} // namespace quvex::delivery

/*
 * Shows one contract in a read-only form. readHead fetches the head once, and from that row come
 * the caption, the fields above the grid and the captions of the customer's attribute columns.
 * readLines then fills a memory table with the contract's fees, renamed to line fields, followed
 * by its lines, and the grid shows that table. ShowQuotationDetail builds the form, sets up its
 * actions and blocks until it is closed.
 */
#include "sales/dialogs/op_quotation_detail.h"

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "sales/fees/fee_store.h"
#include "shell/main/windows.h"

namespace quvex::sales {

namespace {

// Must match the Attribute1 to Attribute7 columns that readHead selects, because lineColumns asks
// the head for each of them by name.
constexpr int AttributeCount = 7;

DataRow readHead(qint64 quoId)
{
    // The left join keeps a contract whose customer row is missing; the attributes are then null.
    return queryRow(R"(
        SELECT H.*, C.Attribute1, C.Attribute2, C.Attribute3, C.Attribute4, C.Attribute5, C.Attribute6, C.Attribute7
        FROM OP_Quotation_Head H
        LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
        WHERE H.Id = :id)",
                    {{"id", quoId}});
}

/// The contract's own fees come first.
void readLines(qint64 quoId, MemoryTable &table)
{
    const Rows lines = query("SELECT * FROM OP_Quotation_Line WHERE HeadId = :id ORDER BY LineNo", {{"id", quoId}});
    // Held in a variable so that it spans the create, both loops and the move to the first row.
    const auto batch = table.batchUpdate();
    // The table takes its fields from the line query, so a fee has to be renamed by feeAsLine
    // before it fits: its Item goes to SalesType and its Price to MPrice.
    table.create(lines->fields());
    for (const DataRow &fee : readContractFees(quoId))
        table.append(feeAsLine(fee));
    for (const DataRow &line : lines)
        table.appendCopy(line);
    table.first();
}

GridColumns lineColumns(const DataRow &head)
{
    const auto size = [](const QString &field, const QString &caption) { return col(field, caption).format("0.##"); };
    const auto amount = [](const QString &field, const QString &caption) {
        return col(field, caption).money().sum("0.##;-0.##");
    };
    GridColumns columns{col("LineNo", "行").count(),
                        col("SalesType", "销售类型"),
                        col("SteelCode", "钢种编码"),
                        col("SteelDesc", "通用牌号"),
                        col("ProdType", "加工工艺"),
                        col("WtType", "计重"),
                        col("MarginType", "余量模式"),
                        size("Thick", "厚度"),
                        size("ThickAdd", "+厚度"),
                        size("Width", "宽度"),
                        size("WidthAdd", "+宽度"),
                        size("Length", "长度"),
                        size("LengthAdd", "+长度"),
                        col("IsRing", "圆环"),
                        col("Qty", "件数").sum("0"),
                        col("IsHandWt", "手重"),
                        col("Weight", "重量").format("0.###").sum("#.###"),
                        col("NetWeight", "净重").format("0.###").hidden(),
                        col("MPrice", "材料单价").money(),
                        col("MUnit", "材料单位"),
                        amount("MAmt", "材料金额"),
                        col("PPrice", "加工单价").money(),
                        col("PUnit", "加工单位"),
                        amount("PAmt", "加工金额"),
                        col("Tolerance", "加工公差"),
                        col("Chamfer", "倒角"),
                        col("Hardness", "要求硬度"),
                        col("HotType", "热处理工艺"),
                        col("HPrice", "热处理单价").money(),
                        col("HUnit", "热处理单位"),
                        amount("HAmt", "热处理金额"),
                        amount("OtherAmt", "其它费用"),
                        amount("LineAmt", "行金额"),
                        col("MouldNo", "模具编号"),
                        col("Remark", "备注")};
    // The customer's text for an attribute is the caption, and the cells show the line's own field
    // of that name. If Attribute1 is "Colour" and the others are blank, one column headed Colour
    // is added, and the other six are left out.
    for (int n = 1; n <= AttributeCount; ++n) {
        const QString field = QString("Attribute%1").arg(n);
        if (!head.text(field).isEmpty())
            columns.push_back(col(field, head.text(field)));
    }
    columns.push_back(col("Id").hidden());
    columns.push_back(col("ProdRemark", "生产备注"));
    return columns;
}

class TFrm_Quotation_Detail : public Form
{
public:
    TFrm_Quotation_Detail(QWidget *owner, qint64 quoId)
        : Form(owner, "Frm_Quotation_Detail", "销售合同详情"), m_head(readHead(quoId))
    {
        // A contract without an ApproveTime keeps the plain caption given to the base class.
        if (!m_head.isNull("ApproveTime"))
            setCaption("报价合同详情【合同日期:" + m_head.date("ApproveTime").toString(Qt::ISODate) + "】");
        // Filled before the grid is created on it, so the grid finds fields and rows in place.
        readLines(quoId, m_lines);
        auto *tbLine = add(new DataGrid("tbLine", &m_lines, lineColumns(m_head)), "tbLine");

        setContent(
            Column{FieldGrid{Row{text("edtQuoNumber", "合同编号"), text("cbbCustNumber", "客户编码"),
                                 Span{2, text("edtCustName", "客户名称")}, text("edtCustAliasName", "客户简称")},
                             Row{text("cbbPaymentType", "结算方式"), text("edtCustPo", "客户PO"),
                                 text("cbbCustLevel", "客户等级"), text("cbbWeightDigit", "重量小数"),
                                 text("cbbSalesMan", "销售员")},
                             Row{text("cbbSalesArea", "销售组别"), text("dtpDeliveryDate", "交货日期"),
                                 text("cbbDeliveryType", "送货方式"), text("edtRoute", "送货路线", "DeliveryRoute"),
                                 text("edtDeliveryRemark", "送货说明")},
                             Row{Span{3, text("edtRemark", "备注信息")}, Span{2, text("cbbOrgName", "所属公司")}}},
                   Row{flag("chkQc", "质量证明书"), flag("chkUrgent", "紧急单"), flag("chkFromCust", "来料加工"),
                       flag("chkFree", "免费单"), flag("chkLabel", "需送货贴纸"), flag("chkTax", "有表头"), Stretch{}},
                   tbLine, Row{Stretch{}, closeButton()}});
        setDesignedSize(1240, 620);
        tbLine->setFocus();
    }

private:
    // The value is looked up under the finished edit's fieldName() and not under `field`, since
    // nearly all callers leave `field` empty. The route passes DeliveryRoute because the head's
    // column is not called after the control.
    Edit *text(const QString &name, const QString &caption, const QString &field = {})
    {
        Edit *shown = edit(name, caption)->field(field)->readOnly();
        return shown->initially(m_head.text(shown->fieldName()));
    }

    // The head's flags carry the prefix "Is", which the control's field name lacks: a field name
    // of Urgent reads IsUrgent.
    Check *flag(const QString &name, const QString &caption)
    {
        Check *shown = check(name, caption)->readOnly();
        return shown->initially(m_head.flag("Is" + shown->fieldName()));
    }

    // Read in the initialiser list, so it is complete before the constructor body calls text(),
    // flag() and lineColumns(), which all depend on it.
    const DataRow m_head;
    MemoryTable m_lines;
};

} // namespace

void ShowQuotationDetail(QWidget *owner, qint64 quoId)
{
    // The form owns the table behind its grid and lives on the stack; showModal returns after it
    // is closed, so both last as long as the window.
    TFrm_Quotation_Detail dialog(owner, quoId);
    initActionOfForm(&dialog);
    dialog.showModal();
}

} // namespace quvex::sales

/*
 * Reports the lines of booked contracts and offers changes to them. The filters become conditions
 * for bookedLinesSql, and the result fills a grid keyed by line. Editing or deleting a contract is
 * left to the sales functions, while CorrectionDialog changes a few free texts of a single line
 * through storeCorrections. The list is refreshed only when one of these reports success. Printing
 * takes the rows as the grid shows them, without a new query.
 */
#include "production/progress/oe_order_qry.h"

#include "production/progress/list_print.h"
#include "production/progress/progress_store.h"
#include "sales/booking/booked_change.h"
#include "shell/session/lookups.h"

namespace quvex::production {

namespace {

// Ties together the grid columns, the edits and the layout of CorrectionDialog, which names the
// positions 0 to 6 one by one. A smaller count would make that layout read past the end of the
// list; a larger one would leave edits without a place.
constexpr int AttributeCount = 7;

// Joins a stem and a number: "Attr" and 3 give "Attr3".
QString numbered(const char *stem, int number)
{
    return stem + QString::number(number);
}

GridColumns columns()
{
    GridColumns columns{col("QuoNumber", "合同编号"),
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
                        col("BookBy", "下单人"),
                        col("BookTime2", "下单时间"),
                        col("LQuoStatus", "生产状态"),
                        col("DeliveryNo", "送货单号"),
                        col("LineNo", "行号"),
                        col("SteelCode", "钢种编码"),
                        col("SalesType", "销售类型"),
                        col("Size", "尺寸"),
                        col("MarginType", "余量模式"),
                        col("IsRing", "圆环"),
                        col("MouldNo", "模具编号"),
                        col("Qty", "件数").sum("0"),
                        col("WtType", "计重方式"),
                        col("IsHandWt", "手重"),
                        col("Weight", "重量").format("0.###").sum("0.##"),
                        col("NetWeight", "净重量").format("0.###"),
                        col("ProdType", "加工工艺"),
                        col("HotType", "热处理工艺"),
                        col("Hardness", "硬度"),
                        col("Tolerance", "加工公差"),
                        col("Chamfer", "倒角"),
                        col("Remark2", "备注2"),
                        col("ExQty", "外发件数").sum("0"),
                        col("ExComQty", "回收件数").sum("0"),
                        col("SupAliasName", "供应商"),
                        col("curProcess", "最新进度"),
                        col("DeliveryFlag", "发运标识").hidden(),
                        col("HotProd", "热处理加工"),
                        col("SizeFlag", "大小件").hidden()};
    // Adds Attribute1 to Attribute7 with numbered captions. The customer's own names for them can
    // differ from row to row, so they cannot serve as headings here.
    for (int number = 1; number <= AttributeCount; ++number)
        columns.push_back(col(numbered("Attribute", number), numbered("客户属性", number)));
    // Hidden from the start; the visible Size column already gives the dimensions as one text.
    for (GridColumn side : {col("Thick", "厚度"), col("Width", "宽度"), col("Length", "长度")})
        columns.push_back(side.format("0.##").hidden());
    return columns;
}

/// Corrects the free texts of a line. Of its attributes only those can be filled that the customer has named.
class CorrectionDialog : public Form
{
public:
    CorrectionDialog(QWidget *owner, const DataRow &line) : Form(owner, "pnlEdit", "杂项修改"), m_line(line)
    {
        // Attr1 to Attr7 hold the names the customer gave, and the edit's own field holds the
        // value. If Attr2 reads "Batch", the second edit gets that caption and the line's value;
        // if Attr2 is empty, it gets the general caption and is disabled.
        for (int number = 1; number <= AttributeCount; ++number) {
            const QString name = line.text(numbered("Attr", number));
            Edit *box = edit(numbered("edtAttribute", number), name.isEmpty() ? "客户属性" : name)->maxChars(200);
            m_attributes << (name.isEmpty() ? box->disabled() : box->initially(line.text(box->fieldName())));
        }
        // A short alias for the layout. The edits are numbered from 1 but indexed from 0, so a[0]
        // is edtAttribute1.
        const QList<Edit *> &a = m_attributes;
        setContent(Column{FieldGrid{Row{edtCustPo, edtMouldNo}, Row{edtDeliveryFlag, a[0]}, Row{a[1], a[2]},
                                    Row{a[3], a[4]}, Row{a[5], a[6]}, Row{Span{2, mmoRemark}}},
                          Row{Stretch{}, okButton("btnOK", "确 定(&D)", [this] { save(); })}});
    }

private:
    void save()
    {
        NamedValues texts{
            {"MouldNo", edtMouldNo->text()}, {"Remark", mmoRemark->text()}, {"DeliveryFlag", edtDeliveryFlag->text()}};
        // A disabled edit was never filled from the line, so it is left out. Saving its blank text
        // would overwrite whatever the line has stored for that attribute.
        for (const Edit *attribute : m_attributes) {
            if (attribute->isEnabled())
                texts = texts + NamedValues{{attribute->fieldName(), attribute->text()}};
        }
        // The customer PO goes separately from the other texts, which are passed as pairs of
        // column and value.
        storeCorrections(m_line, edtCustPo->text(), texts);
    }

    // Must stay the first member, because the initialisers of the edits below read their texts
    // from it.
    const DataRow m_line;
    Edit *edtCustPo = edit("edtCustPo", "客户PO")->maxChars(100)->chars(24)->initially(m_line.text("CustPo"));
    Edit *edtMouldNo = edit("edtMouldNo", "模具编号")->maxChars(200)->chars(24)->initially(m_line.text("MouldNo"));
    Edit *edtDeliveryFlag = edit("edtDeliveryFlag", "发运标识")->maxChars(50)->initially(m_line.text("DeliveryFlag"));
    // The text is read from LineRemark but saved as Remark. In the query's result, Remark is a
    // different column from LineRemark, so the two names must not be swapped.
    Memo *mmoRemark = memo("mmoRemark", "备注信息")->lines(3)->maxChars(200)->initially(m_line.text("LineRemark"));
    QList<Edit *> m_attributes;
};

} // namespace

TFrm_Order_Qry::TFrm_Order_Qry(QWidget *owner)
    : QueryWindow(owner, "Frm_Order_Qry", "订单统计报表"), cbbCust(lookup("cbbCust", "客户编码", LookupCustomer()))
{
    // The SQL is built when the list asks for it, so it follows the filters as they stand then.
    // Rows are identified by LineId because a contract number repeats for each of its lines.
    addList("cxGridList", columns(), [this] { return statement(); }).keyedBy("LineId");

    // Acts on the whole contract to which the focused line belongs, unlike the correction further
    // down, which is for the line.
    btnEdit->onClick(withFocusedRow([this](const DataRow &line) {
        if (sales::editBookedContract(btnEdit, line))
            refresh();
    }));
    muDelete->onClick(withFocusedRow([this](const DataRow &line) {
        if (sales::deleteBookedContract(muDelete, line))
            refresh();
    }));
    Action *muCorrect =
        action("muCorrect", "杂项修改(&W)", withFocusedRow([this](const DataRow &line) { correct(line); }));
    btnEdit->withMenu({muDelete, nullptr, muCorrect});

    // The same m_job serves for printing and, through designOn, for designing, so both work on one
    // layout.
    Button *btnPrint = button("btnPrint", "对料单(&P)", [this] {
                           printShownRows(m_job, shownList().grid, "对料单");
                       })->withIcon("print");
    m_job.designOn(btnPrint);
    arrange({m_booked, cbbCust, edtOrder->chars(13), queryButton()},
            {btnPrint, exportButton("Button2"), btnEdit, closeButton("Button4")});
}

Sql TFrm_Order_Qry::statement() const
{
    // The customer must match exactly, whereas a part of the contract number is enough. The time
    // of booking limits the list, not the delivery date.
    return bookedLinesSql(Conditions()
                              .days("H.BookTime", m_booked.first(), m_booked.last())
                              .equals("H.CustNumber", cbbCust->text())
                              .contains("H.QuoNumber", edtOrder->trimmed()));
}

void TFrm_Order_Qry::correct(const DataRow &line)
{
    // Checked before the dialog opens, so nobody types corrections for a line that has been
    // delivered. The refusal must not return, or the dialog would follow.
    if (hasDelivery(line))
        refuseWithWarning(LineIsDelivered);
    // Saving happens inside the dialog, by its OK button; all that remains here is to show the new
    // texts.
    if (CorrectionDialog(this, line).showModal())
        refresh();
}

} // namespace quvex::production

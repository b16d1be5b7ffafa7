/*
 * Extends the common completion window with a filter on the mould number, hidden columns for
 * details of the line, and label printing. The constructor prepares the grid and then hands its
 * own controls to start. When lines have been booked, afterBooking collects labels in a
 * ShippingLabels table, asks the user and passes the table to a PrintJob. Focusing a row renames
 * the attribute columns to suit that line.
 */
#include "production/completion/oe_order_complete.h"

#include "production/completion/shipping_labels.h"
#include "shell/print/print_job.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"

namespace quvex::production {

namespace {

// Bounds the loop that adds the columns as well as the one that renames them; the second looks up
// by name what the first has added.
constexpr int AttributeColumns = 4;

QString unnamedAttribute(int number)
{
    return QString("客户属性%1").arg(number);
}

} // namespace

TFrm_Order_Complete::TFrm_Order_Complete(QWidget *owner)
    : CompletionWindow(owner, "Frm_Order_Complete", "订单完工核销", Stage::Finishing)
{
    GetFile(session().orgFolder(QString("reports\\") + ShippingLabels::ReportKind));

    for (GridColumn column : {col("ProdType", "加工工艺"), col("Thick", "厚度"), col("Width", "宽度"),
                              col("Length", "长度"), col("Chamfer", "倒角")})
        grid()->addColumn(column.hidden());
    for (int number = 1; number <= AttributeColumns; ++number)
        grid()->addColumn(col(QString("Attribute%1").arg(number), unnamedAttribute(number)).hidden());
    grid()->onRowFocused([this](const DataRow &line) { nameAttributes(line); });

    // Runs in this constructor's body, when both controls exist and virtual calls reach the
    // overrides of this class.
    start(Row{edtMouldNo}, Row{chkLabel});
}

Conditions TFrm_Order_Complete::filter() const
{
    return CompletionWindow::filter().contains("L.MouldNo", edtMouldNo->trimmed());
}

void TFrm_Order_Complete::afterBooking(const std::vector<DataRow> &lines)
{
    if (!chkLabel->isChecked())
        return;
    ShippingLabels labels;
    // Taken once, so that the labels of one booking carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    for (const DataRow &line : lines) {
        if (line.flag("IsLabel"))
            labels.addSingles(line, line.integer("Qty2"), now);
    }
    // Without labels the user is not even asked. Past this point there is at least one line, which
    // lines.front() needs.
    if (labels.isEmpty() || !confirm("是否打印标签？请选择 ..."))
        return;

    PrintJob job(ShippingLabels::ReportKind);
    labels.handTo(job);
    if (job.choose({.customerId = lines.front().id("CustId")}))
        job.printUnasked();
}

/// Each customer has its own names for the free attributes of a line.
void TFrm_Order_Complete::nameAttributes(const DataRow &line)
{
    for (int number = 1; number <= AttributeColumns; ++number) {
        GridColumn &column = grid()->column(QString("Attribute%1").arg(number));
        const QString name = line.text(QString("AttriLabel%1").arg(number));
        // A hidden column keeps its caption; once shown, it is renamed when a row is next focused.
        if (column.isVisible())
            column.caption(name.isEmpty() ? unnamedAttribute(number) : name);
    }
}

} // namespace quvex::production

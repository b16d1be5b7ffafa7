/*
 * The window that lists certificates, shows the lines and the composition of the focused one, and
 * starts all that can be done with it. The list's statement comes either from the query bar or
 * from a search by lines, and m_passesOverBar tells which of them counts. Changes go through the
 * dialogs, after which the window reads again when they report a change. Printing gathers the
 * certificate, its lines, the tabulated composition and a local copy of the scan, and marks the
 * certificate as printed afterwards.
 */
#include "delivery/certificates/qc_certificate_report.h"

#include "delivery/certificates/certificate_dialogs.h"
#include "delivery/certificates/composition.h"
#include "delivery/certificates/mill_files.h"
#include "shell/session/lookups.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace quvex::delivery {

namespace {

GridColumns certificateColumns()
{
    return {col("BillNo", "证书编号"),
            col("CustNumber", "客户编码"),
            col("CustName", "客户名称"),
            col("OrderNo", "合同编号"),
            col("FileName", "原厂文件").link(),
            col("fSteelCode", "原厂牌号"),
            col("fStove", "炉号"),
            col("fDeliveryStatus", "交货状态"),
            col("fHardness", "硬度"),
            col("fThick", "厚度"),
            col("fWidth", "宽度"),
            col("fLength", "长度"),
            col("fQty", "件数"),
            col("CreateBy", "制单人"),
            col("CreateTime", "制单时间"),
            col("PrintBy", "列印人"),
            col("PrintTime", "列印时间"),
            col("LastPrintBy", "最后列印人"),
            col("LastPrintTime", "最后列印时间"),
            col("OrgName", "所属公司"),
            col("CustAdd", "客户地址").hidden()};
}

GridColumns lineColumns()
{
    GridColumns columns = {
        col("DeliveryNo", "送货单号"), col("CustPo", "客户PO"), col("OrderNo", "合同编号"), col("LineNo", "行号"),
        col("SteelCode", "钢种"),      col("Size", "规格"),     col("Qty", "件数"),         col("MouldNo", "模号")};
    // All seven attributes become columns, but only the first two are shown at the start.
    for (int number = 1; number <= 7; ++number)
        columns.push_back(col(QString("Attribute%1").arg(number), QString("属性%1").arg(number)).visible(number <= 2));
    return columns;
}

// The columns that do not depend on the certificate. showElementColumns adds the elements once
// they are known.
GridColumns steelColumns()
{
    return {col("SteelCode", "钢种"), col("硬度")};
}

} // namespace

// The details are attached to m_certificates during initialisation, so the class must declare that
// member before m_lines and m_composition.
TFrm_Certificate_Report::TFrm_Certificate_Report(QWidget *owner)
    : QueryWindow(owner, "Frm_Certificate_Report", "材质证明书"),
      m_certificates(addList("cxGrid1DBTableView1", certificateColumns(), [this] { return statement(); })),
      m_lines(addDetail(m_certificates, "tbLine", lineColumns(), certificateLines)),
      m_composition(addDetail(m_certificates, "tbElement", steelColumns(), certificateComposition)),
      cbbCust(lookup("cbbCust", "客户编码", LookupCustomer())->onChange(requery()))
{
    // Which elements there are is known only from the data, so the columns are laid out after
    // loading.
    m_composition.onLoaded([this] { showElementColumns(); });
    m_certificates.grid->column("FileName").onDoubleClick([this](const DataRow &row) { manageMillFile(row); });
    addMenu();

    Button *btnQry =
        button("btnQry", "查 询(&Q)", [this] { queryOrSearch(); })->primary()->hint("按住 Shift 单击：高级查询");
    Button *btnNew = button("Button3", "新 增(&N)", [this] { showMade(ShowNewCertificate(this)); });
    Button *btnPrint = button("Button2", "列 印(&P)", withFocusedRow([this](const DataRow &row) { print(row); }));
    m_report.designOn(btnPrint);
    setContent(
        Column{bar({m_made, edtBillNo, cbbCust, chkReprint, btnQry}, {btnNew, btnPrint, closeButton("Button4")}),
               Grow{SplitColumn{Grow{m_certificates.grid, 3}, Grow{m_lines.grid, 3}, Grow{m_composition.grid, 2}}}});
}

void TFrm_Certificate_Report::addMenu()
{
    // Makes a menu action from a dialog that returns whether the certificate has changed, and
    // reads again only then. Splitting does not fit this form, because it returns a number to go
    // to.
    const auto changedBy = [this](bool (*dialog)(QWidget *, const DataRow &)) {
        return withFocusedRow([this, dialog](const DataRow &certificate) {
            if (dialog(this, certificate))
                reread();
        });
    };
    m_certificates.grid->contextMenu()->addActions(
        {action("N1", "修改原厂信息", changedBy(ShowMillData)),
         action("N3", "拆分材质证书", withFocusedRow([this](const DataRow &row) { split(row); })),
         action("N5", "刷新成分信息", changedBy(ShowCompositionRefresh))});
}

// Shared by the bar's query and the search by lines, so the search too finds only certificates
// made in the chosen period.
Conditions TFrm_Certificate_Report::madeInPeriod() const
{
    return Conditions().days("A.CreateTime", m_made.first(), m_made.last());
}

Sql TFrm_Certificate_Report::statement()
{
    // During showOnly, m_shown already holds the filter to use and must not be overwritten from
    // the bar. Otherwise it is built from what the bar says now.
    if (!m_passesOverBar) {
        m_shown = madeInPeriod()
                      .contains("A.BillNo", edtBillNo->trimmed())
                      .contains("A.CustNumber", cbbCust->text())
                      .add(chkReprint->isChecked() ? "A.PrintBy <> ''" : "ISNULL(A.PrintBy, '') = ''");
    }
    return certificates(m_shown);
}

void TFrm_Certificate_Report::queryOrSearch()
{
    // The Shift key is looked at when the button is clicked. The search dialog may then call
    // showOnly several times while it stays open.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
        ShowLineSearch(this, [this](const LineSearch &search) { showOnly(madeInPeriod().add(hasLines(search))); });
    else
        runQuery();
}

void TFrm_Certificate_Report::showOnly(const Conditions &filter)
{
    // The flag falls back when the function ends, even by an exception, so the next ordinary query
    // reads the bar again.
    const QScopedValueRollback passing(m_passesOverBar, true);
    m_shown = filter;
    refresh();
}

void TFrm_Certificate_Report::showMade(const QString &number)
{
    if (number.isEmpty())
        return;
    // The list is read first, because the new row is not in it yet. The bar still filters, so the
    // certificate is found only if it meets what is set there.
    runQuery();
    m_certificates.data.locate("BillNo", number);
}

void TFrm_Certificate_Report::showElementColumns()
{
    // Starts from the steel columns each time, so that the elements of the certificate shown
    // before do not remain.
    GridColumns columns = steelColumns();
    for (const QString &element : elementsOf(m_composition.data)) {
        // The first steel decides: an element that is blank there gets no column.
        if (!m_composition.data.row(0).text(element).isEmpty())
            columns.push_back(col(element).centered().leastWidth(60));
    }
    m_composition.grid->setColumns(columns);
}

void TFrm_Certificate_Report::split(const DataRow &certificate)
{
    // The number is empty when nothing was split. Then no message appears, and showMade leaves the
    // list alone.
    const QString number = ShowCertificateSplit(this, certificate);
    if (!number.isEmpty())
        showInfo("产生新的证书编号【" + number + "】。");
    showMade(number);
}

void TFrm_Certificate_Report::manageMillFile(const DataRow &certificate)
{
    // With a file on record its dialog opens. Without one the user goes straight to choosing a
    // picture, and cancelling that changes nothing.
    if (!certificate.text("FileName").isEmpty()) {
        if (ShowMillFile(this, certificate))
            reread();
    } else if (const QString path = chooseMillFile(); !path.isEmpty()) {
        attachMillFile(certificate, path);
        reread();
    }
}

void TFrm_Certificate_Report::print(const DataRow &certificate)
{
    // A search by lines lists printed and unprinted certificates alike, so the box "重印*" cannot tell.
    bool isReprint = !certificate.text("PrintBy").isEmpty();
    // Printing again needs the right to the box "重印*", while a first print does not ask for it.
    if (isReprint && !isActionAllowed(chkReprint))
        return;

    QString millFile;
    if (!certificate.text("FileName").isEmpty()) {
        // The report needs the picture as a local file, so it is fetched before printing. A failed
        // download stops the print, so no certificate comes out without its scan. With no file on
        // record the path stays empty.
        millFile = fetchMillFile(certificate);
        if (millFile.isEmpty())
            refuseWithWarning("图片下载失败，请联系管理员 ...", nullptr, "提示");
    }
    MemoryTable elements;
    // The template reads fixed columns, so it gets this table instead of the composition as
    // loaded. It is a local variable and has to last until print returns.
    tabulateComposition(m_composition.data, elements);
    m_report.setDataset("frxDBDataset1", certificate);
    m_report.setDataset("frxDBDataset2", m_lines.data);
    m_report.setDataset("frxDBDataset3", elements);
    m_report.variables["FileName"] = millFile;

    // The Id is copied into the callback, so marking does not depend on the row, which the refresh
    // may replace. isReprint is shared by reference, so a change made in one call is seen by the
    // next.
    m_report.print({.customerId = certificate.id("CustId")},
                   {.exportName = certificate.text("BillNo"), .afterPrint = [&, id = certificate.id()] {
                        markCertificatePrinted(id, isReprint);
                        // The exchange returns the old value and leaves true. After a first print
                        // the list is therefore refreshed once, and if the callback runs again, it
                        // marks a reprint and does not refresh.
                        if (!std::exchange(isReprint, true))
                            refresh();
                    }});
}

} // namespace quvex::delivery

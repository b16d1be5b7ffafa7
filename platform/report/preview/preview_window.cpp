/*
 * Shows a laid-out report with outline, zoom and search, and prints, exports or saves it. The
 * constructor lays out the template with its data and hands the pages to the view through display;
 * page setup repeats that path with a changed template, and opening a saved report feeds in a
 * file's pages instead. The view owns the shown document, and document() reads it back for output.
 * Its moved signal leads to showPosition, which keeps the page and zoom fields in step.
 */
#include "platform/report/preview/preview_window.h"

#include "platform/report/output/exports.h"
#include "platform/report/preview/page_setup.h"
#include "platform/report/preview/page_view.h"

#include <QClipboard>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace quvex::report {

namespace {

/// Document numbers and customer names may hold what a file name cannot.
QString asFileName(QString name)
{
    static const QRegularExpression forbidden(R"([\\/:*?"<>|\x00-\x1f])");
    // Each forbidden character becomes one underscore: "A/B:1" gives "A_B_1".
    return name.replace(forbidden, "_");
}

} // namespace

PreviewWindow::PreviewWindow(QWidget *owner, Template source, ReportData data, PreviewOptions options,
                             MissingNames missing)
    : Form(owner, "Frm_Report_Preview", "打印预览"), m_source(std::move(source)), m_data(std::move(data)),
      m_options(std::move(options)), m_missing(missing), m_view(add(new PageView, "pageView"))
{
    const QString templateName = QFileInfo(m_source.path).completeBaseName();
    if (m_options.exportName.isEmpty())
        m_options.exportName = templateName.isEmpty() ? "报表" : templateName;
    // Comes second, because the workbook name falls back to the export name settled above.
    if (m_options.xlsxName.isEmpty())
        m_options.xlsxName = m_options.exportName;
    setCaption("打印预览 - " + m_options.exportName);

    setContent(Column{ToolBar{fileButtons(), Separator{}, viewButtons(), Stretch{}, edtFind, closeButton()},
                      Grow{Row{Sized{170, lstOutline}, Grow{m_view}}}});
    const QSize size = roomyWindowSize(*this, 1240);
    setDesignedSize(size.width(), size.height());

    on(m_view, &PageView::moved, [this] { showPosition(); });
    lstOutline->onChange([this] { m_view->showPage(lstOutline->currentData().toInt()); });
    edtPage->onEnter([this] { m_view->showPage(edtPage->text().toInt() - 1); });
    cbbZoom->onEnter([this] { chooseZoom(); });
    on(cbbZoom, &QComboBox::activated, [this] { chooseZoom(); });
    shortcut(QKeySequence::Find, [this] { edtFind->setFocus(); });
    shortcut(Qt::Key_F3, [this] { find(); });

    // Comes last: the new document makes the view emit moved, and the handler connected above then
    // fills the page and zoom fields.
    display(layOutReport(m_source, m_data, m_missing));
}

const Document &PreviewWindow::document() const
{
    return m_view->document();
}

void PreviewWindow::FormShow()
{
    m_view->setFocus();
    // Fits the page to the width, but goes no further than 125%. This waits for the window to be
    // shown, because zoomForWidth needs the viewport's real width.
    m_view->setZoom(std::min(1.25, m_view->zoomForWidth()));
}

LayoutItem PreviewWindow::fileButtons()
{
    // The path comes from askForFile, whose Abort on cancel leaves before anything is written or
    // opened.
    const auto exportAndOpen = [this](void (*write)(const Document &, const QString &), const QString &path) {
        write(document(), path);
        openWithDesktop(path);
    };
    const auto copy = [this] { QGuiApplication::clipboard()->setText(m_view->textToCopy()); };
    shortcut(QKeySequence::Copy, copy, m_view);

    Button *btnPrint = button("btnPrint", "打 印(&P)", [this] { printDocument(); })->primary();
    shortcut(QKeySequence::Print, [btnPrint] { btnPrint->click(); });
    Button *btnExport =
        button("btnExport", "导 出(&O)")
            ->withMenu({
                // The local exportAndOpen is captured by copy, because the handler outlives this
                // method.
                action("muPdf", "PDF文件",
                       [=, this] { exportAndOpen(exportPdf, askForFile("PDF文件", "pdf", m_options.exportName)); }),
                action(
                    "muXlsx", "Excel电子表格",
                    [=, this] { exportAndOpen(exportXlsx, askForFile("Excel电子表格", "xlsx", m_options.xlsxName)); }),
                action("muJpeg", "JPEG图片",
                       [this] { exportJpeg(document(), askForFile("JPEG图片", "jpg", m_options.exportName)); }),
            });
    Action *muSave = action("muSave", "保存报表",
                            [this] { document().save(askForFile("已保存的报表", "fp3", m_options.exportName)); });
    Button *btnMore = button("btnMore", "操作(&M)")
                          ->withMenu({
                              action("muOutline", "大纲", [this] { lstOutline->setVisible(lstOutline->isHidden()); })
                                  ->withIcon("list"),
                              action("muCopy", "复制文字", copy),
                              nullptr,
                              action("muLoad", "打开报表", [this] { loadPrepared(); }),
                              muSave,
                          });
    if (!m_options.viewOnly)
        return Row{btnPrint, btnExport, btnPageSetup, btnMore};
    // A view-only window creates these too, but disables them and leaves the buttons out of the
    // row. The save action must also be hidden, because its menu stays.
    enableAll({btnPrint, btnExport, muSave}, false);
    muSave->setVisible(false);
    return Row{btnPageSetup, btnMore};
}

LayoutItem PreviewWindow::viewButtons()
{
    const auto iconButton = [this](const QString &name, const QString &icon, const QString &hint, Handler handler) {
        return button(name, {}, std::move(handler))->withIcon(icon)->hint(hint);
    };
    const auto turn = [this](int pages) { return [=, this] { m_view->showPage(m_view->currentPage() + pages); }; };
    // Relies on showPage to clamp the target: from index 2 of 10 pages, one way ends at 9 and the
    // other at 0.
    constexpr int AllTheWay = 1'000'000;
    return Row{iconButton("btnZoomOut", "zoom-out", "缩小", [this] { m_view->setZoom(m_view->zoom() - 0.25); }),
               cbbZoom,
               iconButton("btnZoomIn", "zoom-in", "放大", [this] { m_view->setZoom(m_view->zoom() + 0.25); }),
               Separator{},
               iconButton("btnFirst", "first", "第一页", turn(-AllTheWay)),
               iconButton("btnPrior", "chevron-left", "上一页", turn(-1)),
               edtPage,
               lblPages,
               iconButton("btnNext", "chevron-right", "下一页", turn(1)),
               iconButton("btnLast", "last", "最后一页", turn(AllTheWay))};
}

void PreviewWindow::display(Document document)
{
    QStringList entries;
    QVariantList pageNumbers;
    for (int index = 0; const Page &page : document.pages) {
        entries << QString("第 %1 页").arg(index + 1);
        for (const QString &group : page.groups)
            entries << "　　" + group;
        // Fills only the new slots: a first page with two groups gives three entries that all hold
        // 0, and the entries of the next page hold 1. Choosing a group thus leads to its page.
        pageNumbers.resize(entries.size(), index++);
    }
    lstOutline->setItems(entries, pageNumbers);
    m_view->setDocument(std::move(document));
}

void PreviewWindow::showPosition()
{
    edtPage->setValue(m_view->currentPage() + 1);
    lblPages->setText(QString("/ %1").arg(document().pages.size()));
    cbbZoom->setText(QString("%1%").arg(qRound(m_view->zoom() * 100)));
}

void PreviewWindow::printDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(asFileName(m_options.exportName));
    preparePrinter(printer, document());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(document().pages.size()));
    if (execModal(dialog) != QDialog::Accepted)
        return;
    print(document(), printer);

    // Once a saved report was opened, a print neither runs the callback nor closes the window,
    // since the printed pages are not those of the window's own data.
    if (m_showsLoadedReport)
        return;
    if (m_options.afterPrint)
        m_options.afterPrint();
    // Reached only when afterPrint returns; an exception from it leaves the window open.
    if (m_options.closeAfterPrint)
        close();
}

void PreviewWindow::setUpPage()
{
    // The template must have a page element, as child gives null without one. The margins come
    // from its first page element, the size from the page in view.
    Paper current = Paper::of(*m_source.root.child("page"));
    current.size = document().pages[size_t(m_view->currentPage())].size;
    const std::optional<Paper> paper = askForPaper(this, current);
    if (!paper)
        return;
    Template changed = m_source;
    for (Node &page : changed.root.children) {
        if (page.tag == "page")
            paper->writeTo(page);
    }
    // Laid out before m_source changes: if this throws, the window keeps its old template and
    // pages.
    display(layOutReport(changed, m_data, m_missing));
    m_source = changed;
}

void PreviewWindow::find()
{
    if (!edtFind->isBlank() && !m_view->findNext(edtFind->trimmed()))
        showInfo(QString("未找到【%1】。").arg(edtFind->trimmed()));
}

void PreviewWindow::chooseZoom()
{
    const QString choice = cbbZoom->trimmed();
    // "125%" gives 125 and so zoom 1.25. Text that is no number gives 0 and keeps the zoom;
    // setZoom still runs, and its moved signal puts the real percentage back into the box.
    const double percent = QString(choice).remove('%').toDouble();
    m_view->setZoom(choice == "页宽"   ? m_view->zoomForWidth()
                    : choice == "整页" ? m_view->zoomForPage()
                    : percent > 0      ? percent / 100
                                       : m_view->zoom());
}

QString PreviewWindow::askForFile(const QString &kind, const QString &suffix, const QString &name)
{
    const QString path = chooseFileToSave(QString("%1(*.%2)|*.%2").arg(kind, suffix), asFileName(name) + '.' + suffix);
    if (path.isEmpty())
        throw Abort();
    // For the suffix pdf, "a.PDF" stays as it is and "a.v2" becomes "a.v2.pdf".
    return path.endsWith('.' + suffix, Qt::CaseInsensitive) ? path : path + '.' + suffix;
}

void PreviewWindow::loadPrepared()
{
    const QString path = chooseFileToOpen("已保存的报表(*.fp3)|*.fp3");
    if (path.isEmpty())
        return;
    // Loading comes first, so that a failure leaves the flag, the names and the caption as they
    // were.
    display(Document::load(path));
    m_showsLoadedReport = true;
    m_options.exportName = m_options.xlsxName = QFileInfo(path).completeBaseName();
    setCaption("打印预览 - " + m_options.exportName);
    // A loaded report brings finished pages, but no template that could be laid out again for
    // other paper.
    btnPageSetup->setEnabled(false);
}

QSize roomyWindowSize(const QWidget &window, int widest)
{
    const QSize screen = window.screen()->availableSize();
    // An available area of 1920 × 1040 with a widest of 1240 gives 1240 × 970; a screen 1024 wide
    // gives a width of 984.
    return {std::min(widest, screen.width() - 40), screen.height() - 70};
}

} // namespace quvex::report

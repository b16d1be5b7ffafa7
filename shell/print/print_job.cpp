/*
 * Takes a window's data to a preview, a printer, a picture or the designer by way of one template
 * file. choose() and useBuiltIn() set m_templatePath; preview(), printUnasked() and exportJpeg()
 * load from that path and need it set beforehand, while print() does both steps. The data travels
 * as the ReportData base of the job, passed along as *this. The path outlives a print, which lets
 * design() open the same template again.
 */
#include "shell/print/print_job.h"

#include "platform/core/paths.h"
#include "platform/data/value.h"
#include "platform/report/designer/designer_window.h"
#include "platform/report/output/exports.h"
#include "platform/report/preview/preview_window.h"
#include "shell/helpers/amounts.h"
#include "shell/print/template_choice.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"

#include <QPrinterInfo>

namespace quvex {

namespace {

// The functions that a template's expressions can call besides the report engine's own. The number
// after each name is its count of arguments, and the lambda reads exactly that many from the list.
QList<report::Function> ownFunctions()
{
    const QString category = "自定义函数";
    return {
        {"SmallToBig", 1, [](const QVariantList &v) { return AmountInChinese(asNumber(v[0])); },
         "function SmallToBig(SMoney: real): string;", "转换为大写金额", category},
        {"IsMatch", 2, [](const QVariantList &v) { return asText(v[0]).contains(QRegularExpression(asText(v[1]))); },
         "function IsMatch(const Input, Pattern: string): boolean;", "正则表达式", category},
        {"GetMax", 4,
         [](const QVariantList &v) {
             // The script passes the index last, but PickOfThree() takes it first.
             return PickOfThree(int(asInteger(v[3])), asNumber(v[0]), asNumber(v[1]), asNumber(v[2]));
         },
         "function GetMax(const Thick, Width, Length: Real; const Index: Integer): Real;", "取尺寸中第几大的",
         category},
    };
}

/// -1 when the user closes the list.
int askForTemplate(const QStringList &names, int proposed)
{
    Form dialog(QApplication::activeWindow(), "pnlRpt", "选择报表文件");
    ListBox *lstRpt = dialog.listBox("lstRpt", names)->onDoubleClick([&] { dialog.accept(); });
    lstRpt->setItemIndex(proposed);
    dialog.setContent(Column{lstRpt, Row{Stretch{}, dialog.okButton("btnOK", "确 定")}});
    dialog.setDesignedSize(340, 280);
    return dialog.showModal() ? lstRpt->itemIndex() : -1;
}

// Finds the file whatever the case of its name on disk. Where there is no match, the result is
// still a path, spelled as asked.
QString templatePath(const QString &folder, const QString &name)
{
    return findIgnoringCase(folder, name + ".fr3").value_or(QDir(folder).filePath(name + ".fr3"));
}

} // namespace

PrintJob::PrintJob(const QString &kind) : m_kind(kind)
{
    functions = ownFunctions();
}

QString PrintJob::folder() const
{
    return session().localOrgPath("reports/" + m_kind);
}

QString PrintJob::orderBy(const QString &type, const QString &fallback, const QStringList &columns) const
{
    const QString configured = configuredOrderBy(folder(), type, columns);
    return configured.isEmpty() ? fallback : configured;
}

bool PrintJob::choose(const TemplateChoice &choice)
{
    QStringList names;
    // SelectReportTemplate() sets this to the proposal. Pick::Proposed keeps it, and so does
    // Pick::Ask when there is just one name.
    int index = 0;
    if (!SelectReportTemplate(folder(), choice.customerId, choice.lineCount, choice.keywords, names, index))
        return false;
    if (choice.pick == TemplateChoice::Pick::First)
        index = 0;
    else if (choice.pick == TemplateChoice::Pick::Ask && names.size() > 1)
        index = askForTemplate(names, index);
    // Closing the list gives -1. Leaving here keeps the template of the previous print in
    // m_templatePath.
    if (index < 0)
        return false;
    m_templatePath = templatePath(folder(), names[index]);
    return true;
}

void PrintJob::useBuiltIn(const QString &name)
{
    m_templatePath = templatePath(sharedDataDirectory() + "/resources/reports", name);
}

QString PrintJob::templateName() const
{
    // Cuts off the last suffix only, so "a.v2.fr3" gives "a.v2".
    return QFileInfo(m_templatePath).completeBaseName();
}

void PrintJob::preview(const report::PreviewOptions &options)
{
    // The template is read from disk each time, so a change saved in the designer shows in the
    // next preview.
    report::PreviewWindow(QApplication::activeWindow(), report::Template::load(m_templatePath), *this, options)
        .showModal();
}

bool PrintJob::print(const TemplateChoice &choice, const report::PreviewOptions &options)
{
    if (!choose(choice))
        return false;
    preview(options);
    return true;
}

void PrintJob::printUnasked()
{
    const report::Template source = report::Template::load(m_templatePath);
    // The printer's name is kept in the template itself. A name that this computer does not know
    // gives a null device, as does a missing default printer, and both lead to the preview.
    const QString name = source.root.get("printer");
    const QPrinterInfo device = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (device.isNull())
        return preview();

    // The layout comes first because the printer is prepared from the finished document.
    const report::Document document = report::layOutReport(source, *this);
    QPrinter printer(device, QPrinter::HighResolution);
    printer.setDocName(templateName());
    report::preparePrinter(printer, document);
    report::print(document, printer);
}

void PrintJob::exportJpeg(const QString &path) const
{
    report::exportJpeg(report::layOutReport(report::Template::load(m_templatePath), *this), path);
}

void PrintJob::designOn(QWidget *control)
{
    // Key presses go to the widget with the focus, so a control that normally takes none, such as
    // a label, would never pass Shift+D to the filter.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(this);
}

bool PrintJob::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The modifier is tested as one bit, so Ctrl+Shift+D opens the designer too. For other users
    // the key goes on to the control as usual.
    if (key->key() != Qt::Key_D || !(key->modifiers() & Qt::ShiftModifier) || !session().isBuiltInAdmin())
        return false;
    guarded([this] { design(); });
    return true;
}

void PrintJob::design()
{
    // Before the first print the designer starts from a template of the folder, if there is one.
    const QStringList names = m_templatePath.isEmpty() ? ListFileNames(folder(), "fr3") : QStringList();
    if (!names.isEmpty()) {
        // A single template opens without a question; only a choice among several can be
        // cancelled.
        const int index = names.size() > 1 ? askForTemplate(names, 0) : 0;
        if (index < 0)
            return;
        m_templatePath = templatePath(folder(), names[index]);
    }
    // With no template chosen and none in the folder, the designer starts on an empty page.
    const report::Template source =
        m_templatePath.isEmpty() ? report::Template::blank() : report::Template::load(m_templatePath);
    report::DesignerWindow designer(QApplication::activeWindow(), source, *this);
    // Runs for a save while the designer is still open, since showModal() returns only when it
    // closes.
    designer.onSaved = [this](const QString &path) { offerUpload(path); };
    designer.showModal();
}

/// The folder holds copies: at the next login the server's version would replace the changed one.
void PrintJob::offerUpload(const QString &path) const
{
    const QFileInfo file(path);
    // Only a file saved directly in this job's folder is offered. One saved under another
    // directory ends here without a question.
    if (file.dir() != QDir(folder())
        || !askYesNo(
            "报表已保存在本机，下次登录时将以服务器上的文件为准。\n是否上传到服务器，供所有用户使用？请选择 ..."))
        return;
    if (!fileUpload(path, "reports\\" + m_kind, file.fileName()))
        showError("报表上传失败，请联系管理员！");
}

} // namespace quvex

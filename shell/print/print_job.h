#pragma once

#include "platform/report/preview/preview_options.h"
#include "platform/report/report_data.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace quvex {

/// What decides which template of a folder serves a document.
struct TemplateChoice
{
    enum class Pick {
        Ask,      ///< Among several the user chooses.
        Proposed, ///< The one that the user would be offered first, without asking.
        First,
    };

    qint64 customerId = 0;
    int lineCount = 0; ///< 0 when the page size does not matter.
    QString keywords;  ///< Separated by ";".
    Pick pick = Pick::Ask;
};

/// The one way from a window's data to paper. A window keeps one for each of its printouts, so that the designer
/// finds the template and the data of the last print. See docs/reports.md.
///
///     m_job.setDataset("frxDBDataset1", lines);
///     m_job.print({.customerId = customerId}, {.exportName = billNo, .afterPrint = [=] { markPrinted(id); }});
class PrintJob : public QObject, public report::ReportData
{
public:
    /// `kind` is the folder below the organisation's "reports"; empty for a job with a template of the program's own.
    explicit PrintJob(const QString &kind = {});

    void setKind(const QString &kind) { m_kind = kind; }
    QString folder() const;

    /// The folder's checked ORDER BY clause of that type (see configuredOrderBy), or `fallback`.
    QString orderBy(const QString &type, const QString &fallback, const QStringList &columns = {}) const;

    /// False when there is no template, which has been said, or when the user has closed the list.
    bool choose(const TemplateChoice &choice = {});
    /// Takes a template that belongs to the program: `resources/reports/<name>.fr3`.
    void useBuiltIn(const QString &name);
    /// Of the template that was chosen, without ".fr3".
    QString templateName() const;

    /// Shows the chosen template with the data, and returns when the user has closed the preview.
    void preview(const report::PreviewOptions &options = {});
    /// choose() and preview(). True when the preview was shown.
    bool print(const TemplateChoice &choice = {}, const report::PreviewOptions &options = {});
    /// Prints the chosen template at once, on the printer that it names or else on the default one. Where there is no
    /// such printer, the preview opens instead.
    void printUnasked();
    /// Writes all pages of the chosen template into one picture, without showing anything.
    void exportJpeg(const QString &path) const;

    /// Shift+D on that control opens the designer, for the role "Admin".
    void designOn(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void design();
    void offerUpload(const QString &path) const;

    QString m_kind;
    QString m_templatePath;
};

} // namespace quvex

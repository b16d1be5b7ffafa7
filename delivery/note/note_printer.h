#pragma once

#include "shell/print/print_job.h"

namespace quvex::delivery {

struct NotePrint
{
    bool isPreview = false;  ///< To be looked at only.
    bool isFromMake = false; ///< The customer's own wish decides on a template without amounts.
    bool isRePrint = false;  ///< Nothing is recorded.
    bool withoutAmounts = false;
};

/// Puts delivery notes on paper, with the templates of "delivery" or, for hand-made ones, "delivery2".
class NotePrinter
{
public:
    /// Returns when the preview has been closed. True when this was the note's first print, which stamps it and books
    /// its receivable.
    bool printRpt(const QString &deliveryNo, const NotePrint &how);
    /// Shows a row of the change log, to be looked at only.
    void previewLogged(qint64 logId);

    void designOn(QWidget *control) { m_job.designOn(control); }

private:
    void show(const MemoryTable &lines, bool wantsNoAmounts, report::PreviewOptions options);

    PrintJob m_job{"delivery"};
};

/// Orders the rows of a report as the "config.json" of the job's folder says under `type`, if it says anything valid.
void sortAsConfigured(MemoryTable &rows, const PrintJob &job, const QString &type = {});

} // namespace quvex::delivery

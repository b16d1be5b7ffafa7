#pragma once

#include <QString>

#include <functional>

namespace quvex::report {

struct PreviewOptions
{
    /// The file name that the exports propose, without extension.
    QString exportName;
    /// For a workbook, where it differs.
    QString xlsxName;
    /// Leaves out the buttons that print, save and export.
    bool viewOnly = false;
    /// Runs after each real print, on paper or into a file; never after a look or an export.
    std::function<void()> afterPrint;
    /// Closes the preview after a print, unless `afterPrint` fails or refuses.
    bool closeAfterPrint = false;
};

} // namespace quvex::report

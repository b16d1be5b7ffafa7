#pragma once

#include "platform/report/document.h"

class QPrinter;

/// Each of these throws Error when it fails, and then leaves an existing file as it was.
namespace quvex::report {

/// With the fonts embedded.
void exportPdf(const Document &document, const QString &path);
/// One sheet that looks like the pages, with numbers as numbers.
void exportXlsx(const Document &document, const QString &path);
/// All pages in one picture, one below the other.
void exportJpeg(const Document &document, const QString &path, double dotsPerInch = 120);

/// Presets the paper of the document's first page, for the print dialog.
void preparePrinter(QPrinter &printer, const Document &document);
/// Prints the pages and copies that the printer is set to, on paper or into its file.
void print(const Document &document, QPrinter &printer);

} // namespace quvex::report

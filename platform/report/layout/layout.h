#pragma once

#include "platform/report/document.h"
#include "platform/report/report_data.h"
#include "platform/report/template/template.h"

namespace quvex::report {

enum class MissingNames { AreErrors, AreEmpty };

/// Fills the template with the data. The document has at least one page.
/// Throws Error for a template that is faulty or asks for something that the data do not have.
Document layOutReport(const Template &source, const ReportData &data, MissingNames missing = MissingNames::AreErrors);

} // namespace quvex::report

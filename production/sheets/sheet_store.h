#pragma once

#include "shell/helpers/sql.h"

namespace quvex::production {

/// The lines whose material is sawn, those that are machined, and for the final inspection all.
enum class Sheet { Cutting, Processing, Inspection };

struct ContractLines
{
    qint64 quoId = 0;
    QVariantList lineIds = {}; ///< Empty for all.
    bool isReprint = false;
    bool withoutOutsourced = true;
};

/// `orderBy` is a checked clause over A (head), B (line), C (sales type), M (steel) and N (steel type).
Rows readContractSheet(Sheet sheet, const ContractLines &lines, const QString &orderBy);
/// The same fields for the rejected pieces of a defect report.
Rows readReworkSheet(Sheet sheet, qint64 defectId);

void markContractPrinted(qint64 quoId);
void markReworkPrinted(qint64 defectId);

} // namespace quvex::production

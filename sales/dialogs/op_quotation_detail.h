#pragma once

#include <QtGlobal>

class QWidget;

namespace quvex::sales {

/// One contract with all its lines and fees, read-only.
void ShowQuotationDetail(QWidget *owner, qint64 quoId);

} // namespace quvex::sales

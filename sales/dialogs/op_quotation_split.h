#pragma once

#include <QString>

class QWidget;

namespace quvex::sales {

/// Lets the user move lines of an approved contract into a new one. Its number; empty when there was no split.
QString ShowQuotationSplit(QWidget *owner, qint64 quoId);

} // namespace quvex::sales

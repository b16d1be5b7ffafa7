#pragma once

#include "platform/data/data_row.h"

#include <QStringList>

namespace quvex::delivery {

/// What becomes of the defective pieces: the values of NGResult.
namespace treatment {
inline const QString Release = QStringLiteral("放行");
inline const QString Replace = QStringLiteral("换料");
inline const QString Rework = QStringLiteral("返修");
inline const QStringList All = {Release, Replace, Rework};
} // namespace treatment

/// An inspection is entered within two days of its date.
bool isTimelyInspection(QDate inspected, QDate today);
/// An approved bill can be re-opened for thirty days from its making.
bool canReopenDefect(QDate created, QDate today);

/// A defect line as the notice lists it: customer, steel, size and pieces.
QString noticeLine(const DataRow &line);

} // namespace quvex::delivery

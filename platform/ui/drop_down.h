#pragma once

#include <QRect>

class QWidget;

namespace quvex {

/// Shows `content` as a pop-up under `anchor`, or above it when the screen ends there. It is deleted when it closes.
void dropDown(QWidget *content, QWidget *anchor);

/// Where on the screen a pop-up of that size goes for `part` of `anchor`.
QRect dropDownPlace(QSize size, const QWidget *anchor, const QRect &part);

} // namespace quvex

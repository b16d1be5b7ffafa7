#pragma once

class QWidget;

namespace quvex {

/// Shows `content` as a pop-up under `anchor`, or above it when the screen ends there. It is deleted when it closes.
void dropDown(QWidget *content, QWidget *anchor);

} // namespace quvex

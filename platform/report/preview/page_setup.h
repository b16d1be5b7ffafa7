#pragma once

#include "platform/report/layout/paper.h"

#include <optional>

class QWidget;

namespace quvex::report {

/// Lets the user change the paper, its direction and its margins. Nothing when the dialog is cancelled.
std::optional<Paper> askForPaper(QWidget *owner, const Paper &current);

} // namespace quvex::report

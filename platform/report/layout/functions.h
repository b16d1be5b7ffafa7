#pragma once

#include "platform/report/report_data.h"

namespace quvex::report {

/// The functions that every template can call, other than the sums, which the compiler knows itself.
const QList<Function> &builtInFunctions();

/// False for NULL, false, zero and an empty text.
bool isTrue(const QVariant &value);

} // namespace quvex::report

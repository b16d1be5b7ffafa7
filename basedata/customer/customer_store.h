#pragma once

#include "shell/helpers/sql.h"

namespace quvex::basedata {

/// "number name" of up to five customers, other than `exceptId`, whose names hold the key word of `custName`.
QStringList similarCustomers(const QString &custName, qint64 exceptId);

/// Its output CustNumber is the next free number of the series; nothing is used up.
ProcedureResult nextCustomerNumber(const QString &prefix);

/// In whatever state.
bool hasContracts(qint64 custId);

/// Changes columns of the customer and replaces its weighing methods (SalesType, WtType), all or nothing.
void saveWeighing(qint64 custId, const NamedValues &settings, const std::vector<NamedValues> &methods);

} // namespace quvex::basedata

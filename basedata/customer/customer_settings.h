#pragma once

#include <QtGlobal>

class QWidget;

namespace quvex::basedata {

/// Lets the user set how a customer's steel is weighed and charged. True when the settings were stored.
bool ShowCustomerSettings(QWidget *owner, qint64 custId);

} // namespace quvex::basedata

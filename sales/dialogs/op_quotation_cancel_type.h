#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quvex::sales {

struct CancelReason
{
    QString type;
    QString description;
};

/// Asks why a contract is cancelled. Nothing when the user thinks better of it.
std::optional<CancelReason> ShowCancelType(QWidget *owner);

} // namespace quvex::sales

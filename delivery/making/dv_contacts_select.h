#pragma once

#include <QtGlobal>

#include <optional>

namespace quvex::delivery {

/// Whom and where a note goes to: rows of the customer's contacts and addresses, 0 where it has none.
struct DeliveryContact
{
    qint64 contactId = 0;
    qint64 addressId = 0;
};

/// Lets the user choose among the customer's delivery contacts and addresses. Nothing when the user cancels.
std::optional<DeliveryContact> SelectDeliveryContact(qint64 customerId);

/// The contact and the address of a customer that has at most one of each. Nothing when there is a choice to make.
std::optional<DeliveryContact> onlyDeliveryContact(qint64 customerId);

} // namespace quvex::delivery

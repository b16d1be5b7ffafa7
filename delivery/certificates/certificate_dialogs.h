#pragma once

#include "delivery/certificates/certificate_store.h"

#include <functional>

class QWidget;

/// The dialogs of the certificate window. Each stores what it is for, and stays open when that is refused.
namespace quvex::delivery {

// These return the new certificate's number; empty when none was made.

QString ShowNewCertificate(QWidget *owner);
QString ShowCertificateSplit(QWidget *owner, const DataRow &certificate);

// These are true when the certificate has changed.

bool ShowMillData(QWidget *owner, const DataRow &certificate);
bool ShowMillFile(QWidget *owner, const DataRow &certificate);
bool ShowCompositionRefresh(QWidget *owner, const DataRow &certificate);

/// Stays open, so that the user can refine the search and `run` it again.
void ShowLineSearch(QWidget *owner, const std::function<void(const LineSearch &)> &run);

} // namespace quvex::delivery

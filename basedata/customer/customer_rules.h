#pragma once

#include <QString>

namespace quvex::basedata {

/// The series that a customer number belongs to: "K-" of "K-0123".
QString numberPrefix(const QString &custNumber);

/// "0" is no limit; any other way of writing nothing is taken for a slip.
bool isCreditLimit(const QString &text);

/// What is wrong with a short name; empty when nothing is. Only Chinese names have a length to keep to.
QString aliasFault(const QString &alias);

bool isMobileNumber(const QString &text);
bool isEmailAddress(const QString &text);

} // namespace quvex::basedata

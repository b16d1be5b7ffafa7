#pragma once

#include <QString>

namespace quvex::finance {

/// How many invoices a text names: one number, a range "a-b" or a list "a/b/c". 0 for anything else.
qint64 invoiceCount(const QString &numbers);

} // namespace quvex::finance

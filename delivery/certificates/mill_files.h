#pragma once

#include "platform/data/data_row.h"

/// The scan of the steel mill's own certificate, which lies in the server's file area under the name in the
/// certificate's FileName. The desktop opens these files, so each function refuses any name but a picture's.
namespace quvex::delivery {

/// Empty when the user cancels.
QString chooseMillFile();
/// Refuses a file that is too large or cannot be uploaded.
void attachMillFile(const DataRow &certificate, const QString &path);
/// The path of a copy in the temporary folder; empty when the download fails.
QString fetchMillFile(const DataRow &certificate);
/// False, and no change, when the server does not delete it.
bool removeMillFile(const DataRow &certificate);

} // namespace quvex::delivery

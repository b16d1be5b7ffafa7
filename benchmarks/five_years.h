#pragma once

#include <QStringList>

namespace quvex::bench {

/// The folder of an installation with five years of trade: the demo company, and on top of it what the scripts in
/// five_years/ make. It is kept in the build folder, and made anew when its tables or scripts change or it is no longer
/// today's. Serve a copy of it.
QString fiveYearsInstallation();

/// The scripts that make the five years, in the order in which they run.
QStringList fiveYearsScripts();

} // namespace quvex::bench

#pragma once

#include <QStringList>

namespace quvex {

/// What follows a program's name in its file name: ".exe" on Windows.
inline constexpr char ProgramSuffix[] = "";

/// The file of the embedded browser, which lies beside the client.
inline constexpr char BrowserPluginFile[] = "quvex-browser.so";

/// Starts a program that outlives this one, in its own folder. It does not inherit an elevation.
bool startDetached(const QString &program, const QStringList &arguments = {});

/// Starts the calculator of the desktop; false when it has none.
bool startCalculator();

/// Starts a program so that it may change the files of its own folder: plainly when the user may, else through the
/// desktop's authorisation dialog.
bool startElevated(const QString &program, const QStringList &arguments = {});

/// Has the C library read the machine's time zone once. Left alone, it looks at the zone's file again for every local
/// date and time that is made. Call it before any thread starts.
void rememberTimeZone();

} // namespace quvex

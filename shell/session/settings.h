#pragma once

#include <QString>

namespace quvex {

/// The keys of "QUVEX.ini".
namespace ini {
inline constexpr auto Section = "APPLICATION";
inline constexpr auto HostIP = "HostIP";
inline constexpr auto Port = "Port";
inline constexpr auto ConnectionDefName = "ConnectionDefName";
inline constexpr auto SecureKey = "SecureKey";
inline constexpr auto UserName = "UserName";
inline constexpr auto Scaling = "Scaling";
inline constexpr auto SkinName = "SkinName";
inline constexpr auto FormShowType = "FormShowType";
inline constexpr auto HideMenu = "HideMenu";
} // namespace ini

inline constexpr auto DefaultPort = "9981";
inline constexpr auto DefaultAccountSet = "QUVEX";

/// The values of `Session::formShowType`.
inline constexpr auto ShowAsPage = "fpage";
inline constexpr auto ShowAsMdiChild = "fMDI";

/// The values of `Session::hideMenu`: how commands without a grant look.
inline constexpr auto UngrantedHidden = "True";
inline constexpr auto UngrantedDisabled = "Enabled";
inline constexpr auto UngrantedShown = "False";

/// The values of the key "Scaling".
inline constexpr auto ScalingAuto = "Auto";
inline constexpr auto Scaling100 = "fs100";
inline constexpr auto Scaling125 = "fs125";

/// "QUVEX.ini" in the program's folder. The program never creates it.
QString iniFilePath();

/// A value of the ini file, or `fallback` for a missing key. Without the file: a warning, and an empty text.
QString readIniFile(const QString &key, const QString &fallback = {});
/// Stores a value in the ini file. Without the file: a warning.
void writeIniFile(const QString &key, const QString &value);

/// "http://address:port" of the application server, from the ini file.
QString serverUrl();

/// The pixels per inch that the setting `scaling` asks for on a screen.
int scaledPixelsPerInch(const QString &scaling, int screenPixelsPerInch, int screenWidth);

} // namespace quvex

/*
 * Reads and writes single values of the program's ini file, and derives from such settings the
 * server's address and the pixels per inch. Each access loads the file afresh, so a stored value
 * is seen by the next read.
 */
#include "shell/session/settings.h"

#include "platform/core/ini_file.h"
#include "platform/ui/messages.h"
#include "shell/session/session.h"

#include <QFile>

namespace quvex {

QString iniFilePath()
{
    return session().appPath + "QUVEX.ini";
}

QString readIniFile(const QString &key, const QString &fallback)
{
    if (!QFile::exists(iniFilePath())) {
        showWarning("未找到系统配置文件，无法读取 ...", "");
        return {};
    }
    return IniFile::load(iniFilePath()).value(ini::Section, key, fallback);
}

void writeIniFile(const QString &key, const QString &value)
{
    if (!QFile::exists(iniFilePath())) {
        showWarning("未找到系统配置文件，无法写入 ...", "提示");
        return;
    }
    IniFile file = IniFile::load(iniFilePath());
    // Comparing the content before and after spares the disk a write when the value is already
    // stored.
    const QByteArray before = file.content();
    file.setValue(ini::Section, key, value);
    if (file.content() != before)
        file.save(iniFilePath());
}

QString serverUrl()
{
    return "http://" + readIniFile(ini::HostIP) + u':' + readIniFile(ini::Port);
}

int scaledPixelsPerInch(const QString &scaling, int screenPixelsPerInch, int screenWidth)
{
    constexpr int normal = 96;
    constexpr int enlarged = 120;
    constexpr int wideScreen = 1920;

    // Auto enlarges only a 96 ppi screen at least 1920 wide: 96 at 1920 gives 120, 96 at 1366
    // stays 96, and 144 stays 144.
    if (scaling.isEmpty() || scaling == ScalingAuto)
        return screenPixelsPerInch == normal && screenWidth >= wideScreen ? enlarged : screenPixelsPerInch;
    return scaling == Scaling125 ? enlarged : normal;
}

} // namespace quvex

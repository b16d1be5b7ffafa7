/*
 * Gives an installation its paths, settings and signature, and makes its folder. Reading the
 * settings checks the numbers against their bounds and throws at the first that breaks them, so a
 * Settings that comes back is within range. Writing uses the same section and key names, which
 * must stay in step between the two. Creation checks the folder, arms an undo, makes the
 * subfolders and only then lets the caller fill them.
 */
#include "server/installation/installation.h"

#include "middleware/system/update_info.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/core/signature.h"

#include <QDir>
#include <QScopeGuard>

namespace quvex::server {

namespace {

constexpr char AccountSetSuffix[] = ".db";
constexpr int ShortestKey = 16;
constexpr int Week = 7 * 24 * 3600;

// Both bounds are allowed values. Text that is no integer, or one too large for an int, fails the
// conversion and throws just like a value out of range.
int number(const IniFile &ini, const QString &key, qint64 fallback, int least, int most)
{
    bool isNumber = false;
    const int value = ini.value(Settings::Section, key, QString::number(fallback)).toInt(&isNumber);
    if (!isNumber || value < least || value > most)
        throw Error(QString("server.ini: %1 must be a number from %2 to %3").arg(key).arg(least).arg(most));
    return value;
}

} // namespace

// Made absolute at once, so that a later change of the working directory does not move the paths
// built on it.
Installation::Installation(const QString &directory) : m_directory(QDir(directory).absolutePath()) {}

QString Installation::descriptionFile() const
{
    return fileArea() + '/' + DescriptionFile;
}

void Installation::signDescription() const
{
    // The signature covers the file's exact bytes, so a later edit of the description calls for
    // signing it again.
    const QByteArray signature = signatureOf(readFile(descriptionFile()), readFile(signingKeyFile()));
    writeFile(descriptionFile() + SignatureSuffix, signature + '\n');
}

QString Installation::accountSetFile(const QString &name) const
{
    return dataDirectory() + '/' + name + AccountSetSuffix;
}

QStringList Installation::accountSetNames() const
{
    QStringList names;
    // Dropping only the last suffix undoes accountSetFile(): "A.B.db" gives back "A.B".
    for (const QFileInfo &file : QDir(dataDirectory()).entryInfoList({QString('*') + AccountSetSuffix}, QDir::Files))
        names << file.completeBaseName();
    return names;
}

Settings Installation::readSettings() const
{
    if (!QFile::exists(settingsFile()))
        throw Error(m_directory + " is not an installation: it has no server.ini. \"quvex-server init\" makes one.");
    const IniFile ini = IniFile::parse(readFile(settingsFile()));

    Settings settings;
    if (const QString address = ini.value(Settings::Section, "Address"); !address.isEmpty())
        settings.address = address;
    settings.port = number(ini, "Port", settings.port, 0, 65535);
    settings.secureKey = ini.value(Settings::Section, "SecureKey");
    if (settings.secureKey.size() < ShortestKey)
        throw Error(QString("server.ini: SecureKey must have at least %1 characters").arg(ShortestKey));
    settings.uploadLimitMb = number(ini, "UploadFileMaxSize", settings.uploadLimitMb, 1, 512);
    settings.maxClients = number(ini, "MaxClients", settings.maxClients, 1, 10'000);
    settings.tokenIdleTime =
        std::chrono::seconds(number(ini, "TokenIdleSeconds", settings.tokenIdleTime.count(), 1, Week));
    settings.statementTimeLimit =
        std::chrono::seconds(number(ini, "StatementSeconds", settings.statementTimeLimit.count(), 1, Week));
    return settings;
}

void Installation::writeSettings(const Settings &settings) const
{
    // The first arg() fills %1 and %2 together. Each later call fills the lowest marker left, so
    // the calls must keep the order of the markers.
    const QString text = QString(R"([%1]
; 127.0.0.1 serves this computer only, 0.0.0.0 every network it is on.
Address=%2
Port=%3
; Every client needs the same key. Whoever holds it can run any statement.
SecureKey=%4
; In megabytes.
UploadFileMaxSize=%5
MaxClients=%6
TokenIdleSeconds=%7
StatementSeconds=%8
)")
                             .arg(Settings::Section, settings.address)
                             .arg(settings.port)
                             .arg(settings.secureKey)
                             .arg(settings.uploadLimitMb)
                             .arg(settings.maxClients)
                             .arg(settings.tokenIdleTime.count())
                             .arg(settings.statementTimeLimit.count());
    // The text holds the key, hence the access for the owner alone.
    writeFile(settingsFile(), text.toUtf8(), FileAccess::OwnerOnly);
}

void Installation::create(const std::function<void()> &fill) const
{
    QDir root(m_directory);
    const bool existed = QFileInfo::exists(m_directory);
    // A plain file at this path exists but is no directory, and is refused as well. Hidden and
    // system entries count as content.
    if (existed
        && !(root.exists() && root.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)))
        throw Error(m_directory + " is not an empty folder; nothing was changed");

    // Armed after the check above, so that it can only remove a folder that was absent or empty.
    // The removal takes the folder itself along, which is why one that was there before is made
    // again.
    auto undo = qScopeGuard([&] {
        root.removeRecursively();
        if (existed)
            root.mkpath(m_directory);
    });
    for (const QString &folder : {dataDirectory(), fileArea()}) {
        if (!root.mkpath(folder)
            || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw Error("Cannot make the folder " + folder);
    }
    // An exception from here leaves the guard armed, and the folders go with all that was filled
    // in.
    fill();
    undo.dismiss();
}

} // namespace quvex::server

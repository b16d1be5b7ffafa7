#pragma once

#include "platform/rpc/settings.h"

#include <QStringList>

#include <chrono>

namespace quvex::server {

/// The account set that "init" makes and "sql" works in.
inline constexpr char MainAccountSet[] = "QUVEX";

/// The keys of server.ini; docs/server.md explains them.
struct Settings
{
    static constexpr char Section[] = "SERVER";

    QString address = "127.0.0.1";
    int port = rpc::DefaultPort;
    QString secureKey;
    int uploadLimitMb = 32;
    int maxClients = 200;
    std::chrono::seconds tokenIdleTime = std::chrono::hours(8);
    std::chrono::seconds statementTimeLimit = std::chrono::seconds(60);
};

/// The folder that holds a server's settings, account sets and file area.
class Installation
{
public:
    explicit Installation(const QString &directory);

    const QString &directory() const { return m_directory; }
    QString settingsFile() const { return m_directory + "/server.ini"; }
    /// Signs updates. It lies outside the file area, where no client can reach it.
    QString signingKeyFile() const { return m_directory + "/signing.key"; }
    QString dataDirectory() const { return m_directory + "/data"; }
    QString fileArea() const { return m_directory + "/files"; }
    /// What is copied to a workplace.
    QString clientDirectory() const { return m_directory + "/client"; }
    /// The description of the release on offer, which the workplaces read.
    QString descriptionFile() const;
    /// Signs the description as it stands, so that the workplaces take what it offers.
    void signDescription() const;

    QString accountSetFile(const QString &name) const;
    QStringList accountSetNames() const;

    /// Throws when the folder is no installation or a setting makes no sense.
    Settings readSettings() const;
    void writeSettings(const Settings &settings) const;

    /// Makes the folders and has `fill` fill them; when that throws, nothing is left. Refuses a folder that holds
    /// anything.
    void create(const std::function<void()> &fill) const;

private:
    QString m_directory;
};

} // namespace quvex::server

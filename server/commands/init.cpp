#include "platform/core/files.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "server/commands/commands.h"
#include "server/installation/account_set.h"
#include "server/installation/scripts.h"

namespace quvex::server {

namespace {

constexpr int KeyBytes = 16;

void makeAccountSet(const Installation &installation, const Settings &settings, bool demo)
{
    AccountSet accountSet(installation, MainAccountSet, settings, AccountSet::Opening::New);
    const AccountSet::Lease session = accountSet.session();
    session->transaction([&] {
        runScripts(*session, seedScripts());
        if (demo)
            runScripts(*session, demoScripts());
    });
}

void fillFileArea(const Installation &installation, bool demo)
{
    const QString resources = sharedDataDirectory() + "/resources";
    copyTree(resources + "/files", installation.fileArea());
    if (demo)
        copyTree(resources + "/demo", installation.fileArea());
}

} // namespace

void init(const Installation &installation, bool demo)
{
    const Settings settings{.secureKey = randomSecret(KeyBytes)};
    installation.create([&] {
        makeAccountSet(installation, settings, demo);
        fillFileArea(installation, demo);
        // Last, as this file is what marks the folder as an installation.
        installation.writeSettings(settings);
    });
}

} // namespace quvex::server

/*
 * Builds a new installation. The password is settled first, then everything on disk is made inside
 * installation.create(), and the messages follow once that has returned. One Settings value, with
 * its fresh key, goes to the account set, the workplace and the settings file, so all three work
 * from the same one.
 */
#include "middleware/system/update_info.h"
#include "platform/core/files.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "platform/core/signature.h"
#include "server/commands/commands.h"
#include "server/commands/first_password.h"
#include "server/installation/account_set.h"
#include "server/installation/scripts.h"
#include "server/installation/workplace.h"

#include <iostream>

namespace quvex::server {

namespace {

constexpr int KeyBytes = 16;

void makeAccountSet(const Installation &installation, const Settings &settings, bool demo, const QString &password)
{
    AccountSet accountSet(installation, MainAccountSet, settings, AccountSet::Opening::New);
    fillAccountSet(*accountSet.session(), demo, hashPassword(password));
}

void fillFileArea(const Installation &installation, bool demo)
{
    const QString resources = sharedDataDirectory() + "/resources";
    copyTree(resources + "/files", installation.fileArea());
    if (demo)
        copyTree(resources + "/demo", installation.fileArea());
}

void makeUpdateKeys(const Installation &installation)
{
    const SigningKeys keys = makeSigningKeys();
    // The secret half is for the owner only and is what publish() signs with; the public half goes
    // into the client folder.
    writeFile(installation.signingKeyFile(), keys.secretKey + '\n', FileAccess::OwnerOnly);
    writeFile(installation.clientDirectory() + '/' + UpdateKeyFile, keys.publicKey + '\n');
}

} // namespace

void init(const Installation &installation, bool demo)
{
    const Settings settings{.secureKey = randomSecret(KeyBytes)};
    // Asked before create(), so that two differing answers throw while nothing has been made yet.
    const FirstPassword password = chooseFirstPassword();
    QStringList missingPrograms;
    installation.create([&] {
        makeAccountSet(installation, settings, demo, password.text);
        fillFileArea(installation, demo);
        // Programs not found do not stop the work; their names are carried out of the lambda for
        // the warning below.
        missingPrograms = layOutWorkplace(installation.clientDirectory(), settings);
        makeUpdateKeys(installation);
        // Last, as this file is what marks the folder as an installation.
        installation.writeSettings(settings);
    });

    // A password that the administrator chose is not echoed.
    if (password.isRandom)
        std::cout << "The password of the user admin, shown only this once: " << qPrintable(password.text) << '\n';
    if (!missingPrograms.isEmpty())
        std::cerr << "Not found beside the server, and so missing from client/: "
                  << qPrintable(missingPrograms.join(", ")) << '\n';
}

} // namespace quvex::server

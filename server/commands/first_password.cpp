/*
 * Falls through from one source of the password to the next as long as the text is empty, so a
 * variable set to nothing counts as unset.
 */
#include "server/commands/first_password.h"

#include "platform/core/errors.h"
#include "platform/core/password.h"

#include <unistd.h>

namespace quvex::server {
namespace {

constexpr int RandomBytes = 6;

QString prompt(const char *question)
{
    // getpass() reuses one static buffer, so this copy is what lets two answers be compared.
    return QString::fromLocal8Bit(getpass(question));
}

} // namespace

FirstPassword chooseFirstPassword()
{
    QString password = qEnvironmentVariable("QUVEX_ADMIN_PASSWORD");
    if (password.isEmpty() && isatty(STDIN_FILENO)) {
        password = prompt("Password for the user admin (empty for a random one): ");
        if (!password.isEmpty() && prompt("The same again: ") != password)
            throw Error("The two passwords differ; nothing was made");
    }
    if (password.isEmpty())
        return {randomSecret(RandomBytes), true};
    return {password};
}

} // namespace quvex::server

/*
 * Nothing runs until standard input has ended, since the script is read whole; its results leave
 * as lines of tab-separated texts.
 */
#include "server/commands/commands.h"
#include "server/installation/account_set.h"
#include "server/installation/text_rows.h"

#include <QTextStream>

namespace quvex::server {

void sql(const Installation &installation)
{
    AccountSet accountSet(installation, MainAccountSet, installation.readSettings());
    QTextStream output(stdout);
    const auto print = [&](const QStringList &texts) { output << texts.join('\t') << '\n'; };
    TextRows rows(print, print);
    accountSet.session()->executeScript(QTextStream(stdin).readAll(), &rows);
}

} // namespace quvex::server

#include "server/installation/account_set.h"

#include "server/installation/arithmetic.h"
#include "server/installation/pinyin.h"
#include "server/installation/scripts.h"

#include <QFile>

namespace quvex::server {

namespace {

QString fileToOpen(const QString &file, AccountSet::Opening opening)
{
    if (opening == AccountSet::Opening::Existing && !QFile::exists(file))
        throw Error("The account set " + file + " is missing");
    return file;
}

/// The functions that scripts call and T-SQL cannot express.
std::vector<tsql::NativeFunction> nativeFunctions()
{
    const auto initial = [](const QVariantList &text) { return QVariant(pinyinInitial(text[0].toString())); };
    const auto arithmetic = [](const QVariantList &texts) {
        const std::optional<double> value =
            evaluateArithmetic(texts[0].toString(), parseVariables(texts[1].toString()));
        return value ? QVariant(*value) : QVariant();
    };
    using enum tsql::DataType;
    return {{"Fn_UppercaseFirstWord", {Text}, Text, initial}, {"Fn_Arithmetic", {Text, Text}, Float, arithmetic}};
}

} // namespace

AccountSet::AccountSet(const Installation &installation, const QString &name, const Settings &settings, Opening opening)
    : m_name(name), m_database(fileToOpen(installation.accountSetFile(name), opening))
{
    m_database.setTimeLimit(settings.statementTimeLimit);
    for (tsql::NativeFunction &function : nativeFunctions())
        m_database.registerFunction(std::move(function));

    const Lease loader = session();
    if (opening == Opening::New) {
        loader->transaction([&] { runScripts(*loader, tableScripts()); });
        loader->setSchemaVersion(tablesVersion());
    } else if (loader->schemaVersion() != tablesVersion()) {
        throw Error(QString("The tables of the account set %1 are of another version (%2) than this server's (%3). "
                            "Use the release that made them, or make a new installation with \"quvex-server init\".")
                        .arg(name)
                        .arg(loader->schemaVersion())
                        .arg(tablesVersion()));
    }
    runScripts(*loader, routineScripts());
}

AccountSet::Lease AccountSet::session()
{
    std::unique_ptr<tsql::Session> session;
    if (const std::lock_guard lock(m_mutex); !m_idle.empty()) {
        // The one used last has the warmest caches.
        session = std::move(m_idle.back());
        m_idle.pop_back();
    }
    if (!session)
        session = std::make_unique<tsql::Session>(m_database);
    return Lease(session.release(), [this](tsql::Session *used) {
        const std::lock_guard lock(m_mutex);
        m_idle.emplace_back(used);
    });
}

} // namespace quvex::server

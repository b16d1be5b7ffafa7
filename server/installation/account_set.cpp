#include "server/installation/account_set.h"

#include "platform/core/files.h"
#include "server/installation/arithmetic.h"
#include "server/installation/pinyin.h"
#include "server/installation/scripts.h"
#include "server/installation/steps.h"
#include "server/installation/text_rows.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <iostream>

namespace quvex::server {

namespace {

QString fileToOpen(const QString &file, AccountSet::Opening opening)
{
    if (opening == AccountSet::Opening::Existing && !QFile::exists(file))
        throw Error("The account set " + file + " is missing");
    return file;
}

} // namespace

void registerNativeFunctions(tsql::Database &database)
{
    const auto initial = [](const QVariantList &text) { return QVariant(pinyinInitial(text[0].toString())); };
    const auto arithmetic = [](const QVariantList &texts) {
        const std::optional<double> value =
            evaluateArithmetic(texts[0].toString(), parseVariables(texts[1].toString()));
        return value ? QVariant(*value) : QVariant();
    };
    using enum tsql::DataType;
    database.registerFunction({"Fn_UppercaseFirstWord", {Text}, Text, initial});
    database.registerFunction({"Fn_Arithmetic", {Text, Text}, Float, arithmetic});
}

namespace {

/// What the checks of database/checks.sql name, as "breach: item". Where `asFarAsTheyGo`, each check runs on its own
/// and one that does not fit these tables names nothing, as the tables of an earlier step may not hold what it checks.
QSet<QString> breaches(tsql::Session &session, bool asFarAsTheyGo)
{
    static const QRegularExpression between("^UNION ALL$", QRegularExpression::MultilineOption);
    const QString checks = QString::fromUtf8(readFile(sharedDataDirectory() + "/database/checks.sql"));
    QSet<QString> named;
    TextRows rows([&](const QStringList &texts) { named << texts.join(": "); });
    if (!asFarAsTheyGo) {
        session.executeScript(checks, &rows);
        return named;
    }
    for (const QString &check : checks.split(between)) {
        try {
            session.executeScript(check, &rows);
        } catch (const tsql::SqlError &) {
        }
    }
    return named;
}

/// Thrown to undo a transaction.
struct Undo
{
};

/// What the checks name of the books as they are, with this release's routines, which are then taken back.
QSet<QString> breachesBefore(tsql::Session &session)
{
    QSet<QString> named;
    try {
        session.transaction([&] {
            // A routine of a table that the books do not have yet cannot be loaded, and checks nothing.
            for (const QString &file : routineScripts()) {
                try {
                    runScripts(session, {file});
                } catch (const Error &) {
                }
            }
            named = breaches(session, true);
            throw Undo{};
        });
    } catch (const Undo &) {
    }
    return named;
}

void say(const QString &name, const QString &text)
{
    std::cerr << qPrintable(name) << ": " << qPrintable(text) << std::endl;
}

} // namespace

AccountSet::AccountSet(const Installation &installation, const QString &name, const Settings &settings, Opening opening)
    : m_name(name), m_database(fileToOpen(installation.accountSetFile(name), opening))
{
    m_database.setTimeLimit(settings.statementTimeLimit);
    registerNativeFunctions(m_database);

    const Lease loader = session();
    const int latest = latestStep();
    if (opening == Opening::New) {
        loader->transaction([&] { runScripts(*loader, tableScripts()); });
        loader->setSchemaVersion(latest);
    } else {
        const int recorded = loader->schemaVersion();
        const std::optional<int> step = recordedStep(recorded);
        if (!step || *step > latest)
            throw Error(QString("The tables of the account set %1 are of another version (%2) than this server's "
                                "(step %3). Use the release that made them, or make a new installation with "
                                "\"quvex-server init\".")
                            .arg(name, step ? QString("step %1").arg(*step) : QString::number(recorded))
                            .arg(latest));
        if (*step < latest)
            bringAlong(*loader, installation.accountSetFile(name), *step, latest, settings);
    }
    runScripts(*loader, routineScripts());
}

void AccountSet::bringAlong(tsql::Session &session, const QString &file, int from, int to, const Settings &settings)
{
    const QString copy = QString("%1.step-%2-before-%3").arg(file).arg(from).arg(to);
    say(m_name, QString("bringing the tables from step %1 to step %2; the file as it was is kept as %3")
                    .arg(from)
                    .arg(to)
                    .arg(copy));
    auto removeCopy = qScopeGuard([&] { QFile::remove(copy); });
    m_database.copyTo(copy);
    // Five years of books take longer than any clerk's statement may.
    m_database.setTimeLimit(std::chrono::hours(24));
    const auto limit = qScopeGuard([&] { m_database.setTimeLimit(settings.statementTimeLimit); });

    // The checks are run on the books as they were only when they name something once the steps are done: the
    // steps are then undone and done again.
    std::optional<QSet<QString>> before;
    QString doing;
    for (bool done = false; !done;) {
        try {
            session.transaction([&] {
                // A step's first batch changes the tables. Its later ones fill what it made, with the procedures that
                // keep it, and so wait until every table is as this release has it and its routines are loaded.
                QList<std::pair<TableStep, QList<tsql::ScriptBatch>>> fills;
                for (const TableStep &step : tableSteps().mid(from - 1)) {
                    doing = QString("step %1").arg(step.number);
                    say(m_name, QString("step %1 of %2: %3").arg(step.number).arg(to).arg(shortName(step.file)));
                    const QList<tsql::ScriptBatch> batches = tsql::splitScript(QString::fromUtf8(readFile(step.file)));
                    runBatches(session, step.file, batches.mid(0, 1));
                    if (batches.size() > 1)
                        fills.append({step, batches.mid(1)});
                }
                doing = "loading the routines";
                say(m_name, doing);
                runScripts(session, routineScripts());
                for (const auto &[step, batches] : fills) {
                    doing = QString("step %1").arg(step.number);
                    say(m_name, QString("step %1: filling what it keeps").arg(step.number));
                    runBatches(session, step.file, batches);
                }

                doing = "the checks";
                say(m_name, "checking the books");
                if (const QSet<QString> after = breaches(session, false); !after.isEmpty()) {
                    if (!before)
                        throw Undo{};
                    // Those that the books named before are the office's to mend, and no reason to stay behind.
                    if (const QStringList added = (after - *before).values(); !added.isEmpty())
                        throw Error("database/checks.sql names what it did not name before: "
                                    + added.mid(0, 5).join("; "));
                }
                session.setSchemaVersion(to);
            });
            done = true;
        } catch (const Undo &) {
            say(m_name, "the checks name breaches; checking the books as they were");
            before = breachesBefore(session);
        } catch (const std::exception &error) {
            throw Error(QString("The account set %1 cannot be brought from step %2 to step %3: %4 failed: %5. The "
                                "file is as it was.")
                            .arg(m_name)
                            .arg(from)
                            .arg(to)
                            .arg(doing, QString::fromUtf8(error.what())));
        }
    }
    removeCopy.dismiss();
    say(m_name, QString("the tables are at step %1").arg(to));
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
        used->limitTimeFromNow(false);
        const std::lock_guard lock(m_mutex);
        m_idle.emplace_back(used);
    });
}

AccountSet::Lease AccountSet::callSession()
{
    Lease lease = session();
    lease->limitTimeFromNow(true);
    return lease;
}

} // namespace quvex::server

/*
 * Numbers the changes of the tables and works out which step a recorded value stands for. Step 1
 * is the tables as they began and has no file, so the files count from 2 and the latest step is
 * their number plus one. A recorded value is either such a step or a hash from the fixed table,
 * and the two cannot be mixed up because the hashes listed lie above HighestStep.
 */
#include "server/installation/steps.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QtEndian>

#include <map>

namespace quvex::server {

namespace {

/// Every step lies below this; what an account set records above it is a hash.
constexpr int HighestStep = 1 << 20;

/// What the releases from the 26th to the 29th of December 2026 recorded, and the step that their tables are.
constexpr std::pair<int, int> RecordedHashes[] = {
    {1914628489, 1},  {76294641, 2},   {759248447, 4},   {1684460958, 5}, {2058853818, 6}, {225407123, 7},
    {1169737887, 8},  {1037496079, 9}, {1258878880, 10}, {713751191, 11}, {913269468, 12}, {906093730, 13},
    {1746971176, 14}, {733385612, 15}, {66616054, 16},   {356720440, 17}, {900361284, 18}, {1347189307, 19},
};

} // namespace

QList<TableStep> tableSteps(const QString &root)
{
    // Takes "2.sql" and "12_name.sql" but not "2a.sql".
    static const QRegularExpression name(R"(^(\d+)(_[^/]*)?\.sql$)");
    // Sorted by number across all modules. By name, 10 would come before 9.
    std::map<int, QString> found;
    const QDir database(root + "/database");
    for (const QString &module : database.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir steps(database.filePath(module + "/steps"));
        for (const QString &file : steps.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            const QRegularExpressionMatch match = name.match(file);
            if (!match.hasMatch())
                throw Error(steps.filePath(file) + ": the name of a step begins with its number");
            // A number too large for an int becomes 0 here, which the check of the sequence below
            // refuses.
            const int number = match.captured(1).toInt();
            if (const auto [other, added] = found.emplace(number, steps.filePath(file)); !added)
                throw Error(QString("Step %1 is given twice: %2 and %3").arg(number).arg(other->second, file));
        }
    }
    QList<TableStep> steps;
    for (const auto &[number, file] : found) {
        // With nothing appended yet the number must be 2, then 3 and so on, so a gap or a start at
        // 1 is refused.
        if (number != steps.size() + 2 || number >= HighestStep)
            throw Error(
                QString("The steps go on from step %1 with %2, %3").arg(steps.size() + 1).arg(number).arg(file));
        steps.append({number, file});
    }
    return steps;
}

int latestStep(const QString &root)
{
    return int(tableSteps(root).size()) + 1;
}

std::optional<int> recordedStep(int recorded)
{
    for (const auto &[hash, step] : RecordedHashes) {
        if (hash == recorded)
            return step;
    }
    if (recorded >= 1 && recorded < HighestStep)
        return recorded;
    return std::nullopt;
}

int tablesHash(const QStringList &tableFiles)
{
    static const QRegularExpression comment("--[^\n]*");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : tableFiles)
        hash.addData(QString::fromUtf8(readFile(file)).remove(comment).simplified().toUtf8());
    // Takes the first four bytes and drops the lowest bit, so that the value fits an int without
    // turning negative: 0xFFFFFFFF becomes 0x7FFFFFFF.
    return int(qFromBigEndian<quint32>(hash.resultView().data()) >> 1);
}

} // namespace quvex::server

/*
 * Reads a report folder's "config.json" and decides from it which templates fit a document and
 * which ORDER BY clause applies. SelectReportTemplate() turns the "Report" array into entries,
 * narrows them to one group of candidates and proposes one of these by its index. A folder without
 * the file offers all its templates, while a faulty file stops the choice with a message.
 * configuredOrderBy() reads the same file but answers a fault with an empty text.
 */
#include "shell/print/template_choice.h"

#include "platform/core/paths.h"
#include "platform/ui/messages.h"
#include "shell/helpers/texts.h"

namespace quvex {

namespace {

struct Entry
{
    // The customer ids as text. "0" together with empty keywords marks a general entry.
    QString customers;
    QString keywords;
    QString name;
    bool isDefault;
    // The number of lines that one page holds, compared with the document's line count.
    int pageSize;
};

QString configPath(const QString &folder)
{
    return QDir(nativePath(folder)).filePath("config.json");
}

/// Empty for a file that is missing or faulty.
QJsonObject readConfig(const QString &folder)
{
    QFile file(configPath(folder));
    // A parse error gives a null document, whose object is empty, so callers see a faulty file as
    // one without keys.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Nothing is returned unless "Report" is an array and each of its entries is complete: one bad
// entry rejects the whole list.
std::optional<QList<Entry>> readEntries(const QString &folder)
{
    const QJsonValue list = readConfig(folder).value("Report");
    if (!list.isArray())
        return std::nullopt;
    QList<Entry> entries;
    for (const QJsonValue &value : list.toArray()) {
        // May be a number or a text; 12 and "12" both end up as "12".
        const QJsonValue customers = value["CustId"];
        const bool isComplete = (customers.isString() || customers.isDouble()) && value["Keyword"].isString()
                                && value["IsDefault"].isBool() && value["PageSize"].isDouble()
                                && isBareFileName(value["ReportName"].toString());
        if (!isComplete)
            return std::nullopt;
        entries.append({customers.toVariant().toString(), value["Keyword"].toString(), value["ReportName"].toString(),
                        value["IsDefault"].toBool(), value["PageSize"].toInt()});
    }
    return entries;
}

QList<Entry> candidatesAmong(const QList<Entry> &entries, qint64 customerId, const QString &keywords)
{
    QList<Entry> ofCustomer, ofKeyword, general;
    for (const Entry &entry : entries) {
        // An entry goes into the first group that it fits, and the groups are never mixed. With
        // one entry for the customer and three for a keyword, the customer's is the only
        // candidate.
        if (ListContainsInt(entry.customers, customerId))
            ofCustomer << entry;
        else if (!keywords.isEmpty() && !entry.keywords.isEmpty() && ListsIntersect(entry.keywords, keywords))
            ofKeyword << entry;
        else if (entry.customers == "0" && entry.keywords.isEmpty())
            general << entry;
    }
    return !ofCustomer.isEmpty() ? ofCustomer : !ofKeyword.isEmpty() ? ofKeyword : general;
}

/// The default one, or else the one with the smallest page that holds all the lines, or else the first.
int proposalAmong(const QList<Entry> &candidates, int lineCount)
{
    auto proposed = std::ranges::find_if(candidates, &Entry::isDefault);
    if (proposed == candidates.end()) {
        // Entries that are too small count as the largest int. For 12 lines and pages of 10, 20
        // and 15 the keys are that maximum, 20 and 15, so index 2 wins. For 25 lines, or for 0,
        // all keys are equal and the first entry is taken.
        proposed = std::ranges::min_element(candidates, {}, [lineCount](const Entry &entry) {
            return lineCount > 0 && entry.pageSize >= lineCount ? entry.pageSize : std::numeric_limits<int>::max();
        });
    }
    return int(proposed - candidates.begin());
}

bool fail(const QString &message)
{
    showError(message);
    return false;
}

} // namespace

QStringList ListFileNames(const QString &folder, const QString &extension)
{
    QStringList names = QDir(nativePath(folder)).entryList({"*." + extension}, QDir::AllEntries, QDir::Name);
    // The extra character is the dot.
    for (QString &name : names)
        name.chop(extension.size() + 1);
    return names;
}

bool SelectReportTemplate(const QString &folder, qint64 customerId, int lineCount, const QString &keywords,
                          QStringList &names, int &defaultIndex)
{
    names.clear();
    defaultIndex = 0;
    const QStringList files = ListFileNames(folder, "fr3");
    if (files.isEmpty())
        return fail("未找到报表文件，请联系管理员！");
    // Without a configuration the customer, the line count and the keywords play no part, and the
    // first file by name is the proposal.
    if (!QFile::exists(configPath(folder))) {
        names = files;
        return true;
    }
    const std::optional<QList<Entry>> entries = readEntries(folder);
    if (!entries)
        return fail("配置文件错误，请联系管理员！");
    const QList<Entry> candidates = candidatesAmong(*entries, customerId, keywords);
    if (candidates.isEmpty())
        return fail("配置文件错误2，请联系管理员！");

    // The names keep the order of the configuration, and defaultIndex counts in that same order.
    for (const Entry &candidate : candidates)
        names << candidate.name;
    defaultIndex = proposalAmong(candidates, lineCount);
    return true;
}

bool isOrderByClause(const QString &text, const QStringList &columns)
{
    constexpr auto options = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression opening(R"(\A\s*ORDER\s+BY\s)", options);
    // One column: an optional alias, a plain or bracketed name, an optional direction. The branch
    // reset (?| puts the name into capture 1 in both forms. \p{L} is spelled out because \w
    // matches only ASCII here, which would refuse Chinese column names.
    static const QRegularExpression term(
        R"(\A\s*(?:\p{L}\w*\.)?(?|([\p{L}_][\p{L}\w]*)|\[([\p{L}\w]+)\])(?:\s+(?:ASC|DESC))?\s*\z)", options);

    const QRegularExpressionMatch start = opening.match(text);
    // "ORDER BY a.Code, [Name] DESC" is tested as "a.Code" and " [Name] DESC". A trailing comma
    // leaves an empty part, which fails, as do brackets of a function call or a second statement.
    return start.hasMatch() && std::ranges::all_of(text.mid(start.capturedEnd()).split(','), [&](const QString &part) {
               const QRegularExpressionMatch match = term.match(part);
               return match.hasMatch()
                      && (columns.isEmpty() || columns.contains(match.captured(1), Qt::CaseInsensitive));
           });
}

QString configuredOrderBy(const QString &folder, const QString &type, const QStringList &columns)
{
    const QJsonValue configured = readConfig(folder).value("OrderBy");
    QJsonValue entry;
    if (type.isEmpty())
        entry = configured.isArray() ? configured[0] : configured;
    // The loop does not stop at a match, so the last entry of the type wins. If "OrderBy" is a
    // single object, toArray() is empty and a named type finds nothing.
    for (const QJsonValue &candidate : configured.toArray()) {
        if (!type.isEmpty() && candidate["Type"].toString() == type)
            entry = candidate;
    }
    // A missing entry gives an empty text here, which the check below turns down as well.
    const QString clause = std::as_const(entry)["OrderStr"].toString().trimmed();
    return isOrderByClause(clause, columns) ? clause : QString();
}

} // namespace quvex

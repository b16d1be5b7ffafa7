/*
 * Checks which entry names archiveLayout accepts and what it says when it refuses. Names go in as
 * a list and come back as one string, either the places or the refusal's message, so a single
 * table covers both outcomes.
 */
#include "tests/support/printers.h"
#include "update/archive/layout.h"

namespace quvex {
namespace {

QList<ZipHeader> entriesNamed(const QStringList &names)
{
    QList<ZipHeader> entries;
    for (const QString &name : names)
        entries << ZipHeader{.name = name};
    return entries;
}

/// The places, as "/"-joined names, or why the archive is refused.
QString layoutOf(const QStringList &names)
{
    try {
        QStringList places;
        // The trailing "/" makes a folder differ from a file of the same name in the expected
        // text.
        for (const EntryPlace &place : archiveLayout(entriesNamed(names)))
            places << place.names.join(u'/') + (place.isFolder ? "/" : "");
        return places.join(u' ');
    } catch (const ArchiveRefusal &refusal) {
        return refusal.what();
    }
}

TEST(ArchiveLayout, TakesOnlyPlainNamesThatTakeNoOtherEntrysPlace)
{
    // In the first case the folder is named as "help" and "Help" without a refusal, and each place
    // keeps its own spelling.
    const std::pair<QStringList, QString> cases[] = {
        {{"QUVEX", "help\\", "Help\\新功能.txt", "./help//b.txt"}, "QUVEX help/ Help/新功能.txt help/b.txt"},
        {{"a/b", "A/B/"}, "文件与文件夹同名：A/B/"},
        {{"a\\b", "A/B"}, "文件名重复（不区分大小写）：A/B"},
        {{"a", "a"}, "文件名重复（不区分大小写）：a"},
        {{"a/b", "a"}, "文件与文件夹同名：a"},
        {{"../a"}, "不安全的文件名：../a"},
        {{"a/../../b"}, "不安全的文件名：a/../../b"},
        {{"/etc/passwd"}, "不安全的文件名：/etc/passwd"},
        {{"\\\\host\\share\\a"}, "不安全的文件名：\\\\host\\share\\a"},
        {{"C:\\evil"}, "不安全的文件名：C:\\evil"},
        {{"C:evil"}, "不安全的文件名：C:evil"},
        {{"a\nb"}, "不安全的文件名：a\nb"},
        {{"./"}, "不安全的文件名：./"},
        {{""}, "不安全的文件名："},
    };
    for (const auto &[names, expected] : cases)
        EXPECT_EQ(layoutOf(names), expected) << names.join(' ').toStdString();

    QList<ZipHeader> link = entriesNamed({"bin/QUVEX"});
    // The name is a plain one, so only the mode, that of a Unix symbolic link, can cause the
    // refusal.
    link[0].unixMode = 0120777;
    EXPECT_THROW(archiveLayout(link), ArchiveRefusal);
}

} // namespace
} // namespace quvex

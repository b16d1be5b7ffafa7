/*
 * Reads a version from the section table of a 64-bit ELF file, and ends processes found through
 * /proc. The file is read in small pieces at offsets it states itself, so recordAt() and textAt()
 * check each offset and yield zeros or empty text beyond the end.
 */
#include "platform/core/programs.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <elf.h>
#include <unistd.h>

namespace quvex {

namespace {

constexpr qint64 LongestText = 64;

/// All zeros where the file does not reach.
template <class Record>
Record recordAt(QFile &file, quint64 offset)
{
    Record record{};
    // The offset is compared unsigned before the cast, so a huge one from a damaged file cannot
    // turn into a negative position.
    const bool whole = offset < quint64(file.size()) && file.seek(qint64(offset))
                       && file.read(reinterpret_cast<char *>(&record), sizeof record) == sizeof record;
    return whole ? record : Record{};
}

// The text ends at its first zero byte, or after LongestText bytes when there is none.
QByteArray textAt(QFile &file, quint64 offset)
{
    return offset < quint64(file.size()) && file.seek(qint64(offset)) ? file.read(LongestText).split('\0').first()
                                                                      : QByteArray();
}

} // namespace

QString versionResourceOf(const QString &programFile)
{
    QFile file(programFile);
    if (!file.open(QIODevice::ReadOnly) || !file.peek(SELFMAG).startsWith(ELFMAG))
        return {};
    const auto header = recordAt<Elf64_Ehdr>(file, 0);
    const auto section = [&](int index) {
        return recordAt<Elf64_Shdr>(file, header.e_shoff + index * sizeof(Elf64_Shdr));
    };
    // Section names lie together in one section, whose index the header gives; each sh_name is an
    // offset into it.
    const quint64 names = section(header.e_shstrndx).sh_offset;
    for (int index = 0; index < header.e_shnum; ++index) {
        if (const Elf64_Shdr found = section(index); textAt(file, names + found.sh_name) == QUVEX_VERSION_SECTION)
            return textAt(file, found.sh_offset);
    }
    return {};
}

bool KillProcessByName(const QString &name)
{
    bool ended = false;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        const pid_t process = entry.toInt();
        // Entries that are not numbers, such as "self", convert to 0 and are skipped, and so is
        // this process.
        if (process <= 0 || process == getpid())
            continue;
        // The link says so when the file has been replaced since the process started.
        const QString program = QFile::symLinkTarget("/proc/" + entry + "/exe").section(u'/', -1).remove(" (deleted)");
        // The program is empty where the link cannot be read, as for kernel threads or, without
        // privileges, other users' processes.
        if (!program.isEmpty() && program.compare(name, Qt::CaseInsensitive) == 0)
            ended = kill(process, SIGKILL) == 0;
    }
    return ended;
}

} // namespace quvex

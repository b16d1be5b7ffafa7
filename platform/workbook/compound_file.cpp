/*
 * Finds one named stream in a compound file held in memory. The main sector table is gathered
 * first, because the directory and the larger streams are chains that can be followed only through
 * it. The directory is then searched for the name, and the stream's length decides whether its
 * chain runs through the main sectors or through the small ones. Damage shows as empty or short
 * bytes, never as an error from here.
 */
#include "platform/workbook/compound_file.h"

namespace quvex::workbook {

namespace {

// Offsets in the file's header.
constexpr int SectorShiftAt = 30;
constexpr int DirectoryStartAt = 48;
constexpr int SmallStreamLimitAt = 56;
constexpr int SmallTableStartAt = 60;
constexpr int MoreTableSectorsAt = 68;
constexpr int TableSectorsAt = 76;
constexpr int HeaderSize = 512;

// Offsets in an entry of its directory.
constexpr int EntryStartAt = 116;
constexpr int EntryLengthAt = 120;
constexpr int EntrySize = 128;

constexpr int SmallSectorSize = 64;

/// Equal sectors, and a table that gives each one's successor. A negative number ends a chain.
struct Sectors
{
    QByteArray bytes;
    qsizetype size;
    QByteArray table;

    QByteArray sector(qint32 number) const { return number < 0 ? QByteArray() : bytes.mid(number * size, size); }

    // A place past the end of the table reads as 0, which leads to sector 0 and not to an end, so
    // a cut table also relies on the count to stop.
    QByteArray chain(qint32 number) const
    {
        QByteArray stream;
        // The count ends a chain that runs in a circle.
        for (qsizetype left = bytes.size() / size + 1; number >= 0 && left > 0; --left) {
            stream += sector(number);
            number = numberAt<qint32>(table, qsizetype(number) * 4);
        }
        return stream;
    }
};

Sectors mainSectors(const QByteArray &file)
{
    const qsizetype size = numberAt<quint16>(file, SectorShiftAt) == 12 ? 4096 : HeaderSize;
    // The header fills the place of one sector, so sector 0 starts at byte 512 or 4096.
    Sectors sectors{file.mid(size), size};

    // Bytes 76 to 511 of the header hold the first 109 numbers of table sectors.
    QByteArray tableSectors = file.mid(TableSectorsAt, HeaderSize - TableSectorsAt);
    auto more = numberAt<qint32>(file, MoreTableSectorsAt);
    for (qsizetype left = file.size() / size; more >= 0 && left > 0; --left) {
        // The last four bytes of such a sector name the next one, so 512 bytes give 127 numbers.
        tableSectors += sectors.sector(more).left(size - 4);
        more = numberAt<qint32>(sectors.sector(more), size - 4);
    }
    for (qsizetype at = 0; at < tableSectors.size() && sectors.table.size() < file.size(); at += 4)
        sectors.table += sectors.sector(numberAt<qint32>(tableSectors, at));
    return sectors;
}

} // namespace

QByteArray compoundStream(const QByteArray &file, QStringView name)
{
    const Sectors sectors = mainSectors(file);
    const QByteArray directory = sectors.chain(numberAt<qint32>(file, DirectoryStartAt));
    QByteArray storedName;
    // Names are stored as UTF-16 with the low byte first.
    for (const QChar character : name)
        storedName.append(char(character.cell())).append(char(character.row()));
    // The closing zero makes the prefix test match whole names: "Book" does not find "Books".
    storedName.append(2, '\0');

    for (qsizetype at = 0; at < directory.size(); at += EntrySize) {
        const QByteArray entry = directory.mid(at, EntrySize);
        if (!entry.startsWith(storedName))
            continue;
        const auto start = numberAt<qint32>(entry, EntryStartAt);
        const auto length = numberAt<quint32>(entry, EntryLengthAt);
        if (length >= numberAt<quint32>(file, SmallStreamLimitAt))
            return sectors.chain(start).left(length);
        // Small streams are packed into the stream of the directory's first entry.
        const Sectors small{sectors.chain(numberAt<qint32>(directory, EntryStartAt)), SmallSectorSize,
                            sectors.chain(numberAt<qint32>(file, SmallTableStartAt))};
        return small.chain(start).left(length);
    }
    return {};
}

} // namespace quvex::workbook

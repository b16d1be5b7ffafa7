/*
 * Reads and writes zip archives held in memory. The object keeps the entries' headers and packed
 * data in one byte array and their directory as a list: open splits an archive into the two, add
 * appends to both, and bytes joins them again with a fresh directory. Content is deflated and then
 * encrypted on the way in, and goes through the reverse on the way out, where size and CRC decide
 * whether it is returned.
 */
#include "update/archive/zip_file.h"

#include "platform/core/encoding.h"
#include "update/archive/crypt_stream.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace quvex {

namespace {

constexpr quint32 LocalSignature = 0x04034b50;
constexpr quint32 CentralSignature = 0x02014b50;
constexpr quint32 EndSignature = 0x06054b50;
constexpr quint16 FormatVersion = 20;
constexpr quint16 MadeOnUnix = 3 << 8;
constexpr quint16 PlainFileMode = 0100644;
constexpr quint16 ProgramMode = 0100755;
// Negative window bits make zlib work on bare deflate data, without its own header and checksum,
// as zip entries hold it.
constexpr int RawDeflate = -MAX_WBITS;
constexpr int DefaultMemoryLevel = 8;
constexpr qsizetype Step = 1024 * 1024;
constexpr qint64 LargestArchive = 0x7fffffff;
// The count goes into a 16-bit field, in which 0xffff is the mark of a Zip64 archive.
constexpr qsizetype MostEntries = 0xfffe;

/// The little-endian records of the format.
class Records : public QDataStream
{
public:
    explicit Records(const QByteArray &source, qint64 position) : QDataStream(source)
    {
        // A bad position, such as the -1 of a failed search, only sets the status here; the next
        // require turns it into an exception.
        setByteOrder(LittleEndian);
        if (position < 0 || position > source.size() || !device()->seek(position))
            setStatus(ReadPastEnd);
    }
    explicit Records(QByteArray *target) : QDataStream(target, QIODevice::Append) { setByteOrder(LittleEndian); }

    template <class Number>
    Number next()
    {
        Number number = 0;
        *this >> number;
        return number;
    }

    void require(bool condition) const
    {
        // The stream keeps its first error, so one call also covers the typed reads made before
        // it.
        if (!condition || status() != Ok)
            throw ZipError("不是有效的压缩文件");
    }
};

quint32 crcOf(const QByteArray &data)
{
    return crc32_z(0, reinterpret_cast<const Bytef *>(data.constData()), data.size());
}

/// Has `step` turn all of `input` into output, a buffer at a time. Nothing when it fails or exceeds `limit`.
std::optional<QByteArray> pump(z_stream &zlib, int (*step)(z_streamp, int), int flush, const QByteArray &input,
                               qint64 limit)
{
    zlib.next_in = reinterpret_cast<const Bytef *>(input.constData());
    zlib.avail_in = uInt(input.size());
    QByteArray output;
    QByteArray buffer(Step, Qt::Uninitialized);
    int result = Z_OK;
    // The limit is tested between rounds, so output can exceed it by up to one Step, and callers
    // still have to compare the size. Equality must go on: content of exactly 1 MiB can fill the
    // buffer before zlib has reported the end. Input that breaks off ends the loop too, because
    // zlib returns an error once it can make no progress.
    while (result == Z_OK && output.size() <= limit) {
        zlib.next_out = reinterpret_cast<Bytef *>(buffer.data());
        zlib.avail_out = Step;
        result = step(&zlib, flush);
        output.append(buffer.constData(), Step - zlib.avail_out);
    }
    return result == Z_STREAM_END ? std::optional(output) : std::nullopt;
}

std::optional<QByteArray> deflated(const QByteArray &data)
{
    z_stream zlib{};
    deflateInit2(&zlib, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RawDeflate, DefaultMemoryLevel, Z_DEFAULT_STRATEGY);
    const auto end = qScopeGuard([&] { deflateEnd(&zlib); });
    return pump(zlib, deflate, Z_FINISH, data, LargestArchive);
}

std::optional<QByteArray> inflated(const QByteArray &data, qint64 size)
{
    z_stream zlib{};
    inflateInit2(&zlib, RawDeflate);
    const auto end = qScopeGuard([&] { inflateEnd(&zlib); });
    // The size from the directory is the limit, so data that unpacks to far more is given up early
    // instead of filling memory.
    return pump(zlib, inflate, Z_NO_FLUSH, data, size);
}

ZipHeader readCentralHeader(Records &in)
{
    in.require(in.next<quint32>() == CentralSignature);
    in.skipRawData(4); // versions
    ZipHeader entry;
    in >> entry.flags >> entry.method >> entry.dosTime >> entry.dosDate >> entry.crc32 >> entry.compressedSize
        >> entry.size;
    const int nameSize = in.next<quint16>();
    const int extraSize = in.next<quint16>();
    const int commentSize = in.next<quint16>();
    in.skipRawData(6); // disk, internal and DOS attributes
    in >> entry.unixMode >> entry.offset;
    entry.name = decodeText(in.device()->read(nameSize));
    // Skipping the extra field and the comment leaves the stream at the next record, where open's
    // loop goes on.
    in.require(in.skipRawData(extraSize + commentSize) == extraSize + commentSize);
    return entry;
}

/// The fields that an entry's own header and the directory have in common, up to the size of the extra field.
void writeCommonFields(Records &out, const ZipHeader &entry)
{
    // The name's length counts UTF-8 bytes, not characters: "说明.txt" has 6 characters but takes 10
    // bytes. Callers write the name itself after their remaining fields.
    out << FormatVersion << entry.flags << entry.method << entry.dosTime << entry.dosDate << entry.crc32
        << entry.compressedSize << entry.size << quint16(entry.name.toUtf8().size()) << quint16(0);
}

} // namespace

void TEncryptedZipFile::open(const QByteArray &archive)
{
    // An archive that fails below leaves the object empty, as the members are set only after the
    // whole directory has been read.
    close();
    // The end record stands last, so the search runs from the back.
    Records end(archive, archive.lastIndexOf("PK\5\6"));
    end.skipRawData(10); // signature and disks
    const int count = end.next<quint16>();
    end.skipRawData(4); // the directory's size
    const qint64 directoryOffset = end.next<quint32>();
    end.require(directoryOffset <= archive.size());

    Records directory(archive, directoryOffset);
    QList<ZipHeader> entries;
    while (entries.size() < count)
        entries << readCentralHeader(directory);
    m_entries = entries;
    // The old directory is left out, so that add can append right after the last entry and bytes
    // can write a new one.
    m_data = archive.first(directoryOffset);
}

void TEncryptedZipFile::close()
{
    m_data.clear();
    m_entries.clear();
}

QByteArray TEncryptedZipFile::read(const ZipHeader &entry) const
{
    if (entry.method != ZipHeader::Stored && entry.method != ZipHeader::Deflated)
        throw ZipError("不支持的压缩方式：" + entry.name);

    Records in(m_data, entry.offset);
    in.require(in.next<quint32>() == LocalSignature);
    in.skipRawData(22); // what the directory has said already
    const int nameSize = in.next<quint16>();
    // The lengths come from the entry's own header, as its extra field may differ in size from the
    // directory's. The second length is read before the skip starts, which then ends at the data.
    in.skipRawData(nameSize + in.next<quint16>());
    in.require(entry.compressedSize <= in.device()->bytesAvailable());

    std::optional<QByteArray> data;
    if (entry.flags & ZipHeader::Encrypted) {
        // The constructor consumes the twelve header bytes and throws if the password does not
        // match; size() has already left them out.
        TDecryptStream decrypted(*in.device(), entry, FPassword);
        data = decrypted.read(decrypted.size());
    } else {
        data = in.device()->read(entry.compressedSize);
    }
    if (entry.method == ZipHeader::Deflated)
        data = inflated(*data, entry.size);
    // The CRC is taken over the unpacked content, so it also catches a wrong password that
    // happened to match the single check byte.
    if (!data || data->size() != entry.size || crcOf(*data) != entry.crc32)
        throw ZipError("文件校验失败：" + entry.name);
    return *data;
}

void TEncryptedZipFile::add(const QString &name, const QByteArray &content, bool executable)
{
    if (m_data.size() + content.size() > LargestArchive || m_entries.size() >= MostEntries)
        throw ZipError("压缩文件过大：" + name);

    // Packing comes first because the header, which precedes the data, already states the packed
    // size and the CRC.
    const QByteArray packed = deflated(content).value();
    const QDate date = QDate::currentDate();
    const QTime time = QTime::currentTime();
    // With a password, 33 packed bytes are recorded as 45, the encryption header included. The
    // time is kept in steps of two seconds, so 13:45:30 is stored as 13, 45 and 15. The offset
    // must be taken before anything is appended to m_data.
    const ZipHeader entry{.name = name,
                          .flags = quint16(ZipHeader::Utf8Name | (HasPassword() ? ZipHeader::Encrypted : 0)),
                          .dosTime = quint16(time.hour() << 11 | time.minute() << 5 | time.second() / 2),
                          .dosDate = quint16((date.year() - 1980) << 9 | date.month() << 5 | date.day()),
                          .crc32 = crcOf(content),
                          .compressedSize = quint32(packed.size() + (HasPassword() ? TCryptStream::HeaderSize : 0)),
                          .size = quint32(content.size()),
                          .unixMode = executable ? ProgramMode : PlainFileMode,
                          .offset = quint32(m_data.size())};

    Records out(&m_data);
    out << LocalSignature;
    writeCommonFields(out, entry);
    out.device()->write(name.toUtf8());
    if (HasPassword())
        TEncryptStream(*out.device(), entry, FPassword).write(packed);
    else
        out.device()->write(packed);
    // Listed last, so an exception above leaves the entry out of the directory.
    m_entries << entry;
}

QByteArray TEncryptedZipFile::bytes() const
{
    constexpr quint16 none = 0;
    // Working on a copy leaves m_data without a directory, so more entries can be added
    // afterwards.
    QByteArray archive = m_data;
    Records out(&archive);
    for (const ZipHeader &entry : m_entries) {
        // The high byte names Unix as the maker, which tells readers to take the upper half of the
        // external attributes as a Unix mode.
        out << CentralSignature << quint16(MadeOnUnix | FormatVersion);
        writeCommonFields(out, entry);
        out << none << none << none << none; // comment, disk, internal and DOS attributes
        out << entry.unixMode << entry.offset;
        out.device()->write(entry.name.toUtf8());
    }
    const auto count = quint16(m_entries.size());
    // Taken after the loop and before the end record, when the directory is all that archive has
    // beyond m_data. With 74 bytes of entries and a directory of 51, archive holds 125 here, and
    // 74 is also the directory's offset.
    const auto directorySize = quint32(archive.size() - m_data.size());
    out << EndSignature << none << none << count << count << directorySize << quint32(m_data.size()) << none;
    return archive;
}

} // namespace quvex

/*
 * Finds the parts of an .xlsx archive by following its relationships, unpacks them under a size
 * limit and puts a changed first sheet back. Opening leads from the root relationships to the
 * workbook part, and from there to the sheet, strings and styles. Saving changes a temporary copy,
 * and the workbook itself is written in the last step. The helpers at the end convert between
 * references such as "B3" and positions that count from 0.
 */
#include "platform/workbook/xlsx_package.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/workbook/formats.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zip.h>

namespace quvex::workbook {

namespace {

/// Far more than any list that people import, and far less than a small archive can be made to unpack to.
constexpr qsizetype MaxPartBytes = 64 << 20;
// 1,048,576 rows and 16,384 columns, of which XFD is the last.
constexpr int MaxRows = 1 << 20;
constexpr int MaxColumns = 1 << 14;

struct Relationship
{
    QString id;
    QString type;
    QString part;
};

// For "xl/workbook.xml" this reads "xl/_rels/workbook.xml.rels", where the target "styles.xml"
// becomes "xl/styles.xml" and "/xl/styles.xml" only loses its slash. An empty source gives
// "_rels/.rels", the list of the package itself.
QList<Relationship> relationships(const XlsxPackage &package, const QString &source)
{
    const QString folder = source.left(source.lastIndexOf('/') + 1);
    QList<Relationship> found;
    package.forEachElement(folder + "_rels/" + source.mid(folder.size()) + ".rels", [&](QXmlStreamReader &xml) {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString target = attributes.value("Target").toString();
        found.append({attributes.value("Id").toString(), attributes.value("Type").toString().section('/', -1),
                      target.startsWith('/') ? target.mid(1) : QDir::cleanPath(folder + target)});
    });
    return found;
}

QString partOfType(const QList<Relationship> &all, const QString &type)
{
    const auto found = std::ranges::find(all, type, &Relationship::type);
    return found == all.end() ? QString() : found->part;
}

// Gives -1 when the archive has no such part.
zip_int64_t indexOf(zip *archive, const QString &part)
{
    return zip_name_locate(archive, part.toUtf8().constData(), ZIP_FL_NOCASE);
}

} // namespace

XlsxPackage::XlsxPackage(const QString &path)
    : m_path(path), m_archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr), zip_discard)
{
    if (!QFileInfo(path).isReadable())
        throwUnreadable(path, "文件不存在或无法打开");
    if (!m_archive)
        throwUnreadable(path);
    locateParts();
}

void XlsxPackage::locateParts()
{
    const QString book = partOfType(relationships(*this, {}), "officeDocument");
    const QList<Relationship> parts = relationships(*this, book);
    sharedStrings = partOfType(parts, "sharedStrings");
    styles = partOfType(parts, "styles");
    m_calculationChain = partOfType(parts, "calcChain");

    // A sheet names its part by relationship id, so the relationships had to be read first. The
    // comparison ignores the prefix: "r:id" matches, "sheetId" does not. The first sheet that
    // leads to a worksheet wins, which passes over chart sheets.
    forEachElement(book, [&](QXmlStreamReader &xml) {
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            if (attribute.name() == u"date1904")
                datesFrom1904 = attribute.value() == u"1" || attribute.value() == u"true";
            if (xml.name() != u"sheet" || attribute.name() != u"id" || !firstSheet.isEmpty())
                continue;
            const auto target = std::ranges::find(parts, attribute.value().toString(), &Relationship::id);
            if (target != parts.end() && target->type == u"worksheet")
                firstSheet = target->part;
        }
    });
}

QByteArray XlsxPackage::read(const QString &part) const
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(
        zip_fopen(m_archive.get(), part.toUtf8().constData(), ZIP_FL_NOCASE), zip_fclose);
    if (!file)
        throwUnreadable(m_path);

    // The size that the archive states may be a lie, so count what really comes out.
    QByteArray contents;
    char buffer[1 << 16];
    while (const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer)) {
        if (count < 0)
            throwUnreadable(m_path);
        // Checked before appending, so the contents never grow past the limit.
        if (contents.size() + count > MaxPartBytes)
            throwUnreadable(m_path, "文件内容过大");
        contents.append(buffer, count);
    }
    return contents;
}

void XlsxPackage::forEachElement(const QString &part, const std::function<void(QXmlStreamReader &)> &visit) const
{
    QXmlStreamReader xml(read(part));
    while (!xml.atEnd()) {
        // An error raised here or by the visitor ends the loop and is reported below as an
        // unreadable file.
        if (xml.readNext() == QXmlStreamReader::StartElement)
            visit(xml);
        else if (xml.isDTD())
            xml.raiseError();
    }
    if (xml.hasError())
        throwUnreadable(m_path);
}

void XlsxPackage::saveFirstSheet(const QByteArray &xml, bool formulasRemoved) const
{
    const Error failure("无法写入电子表格：临时文件夹不可写！");
    const QTemporaryDir folder;
    const QString draft = folder.filePath("draft.xlsx");
    if (!folder.isValid() || !QFile::copy(m_path, draft))
        throw failure;
    // The copy takes over the permissions of the workbook, which may be read-only.
    QFile::setPermissions(draft, QFile::ReadOwner | QFile::WriteOwner);

    // Until zip_close() succeeds, leaving this function discards the pending changes.
    std::unique_ptr<zip, void (*)(zip *)> archive(zip_open(QFile::encodeName(draft).constData(), 0, nullptr),
                                                  zip_discard);
    if (!archive)
        throw failure;
    // The 0 leaves the buffer with the caller: libzip reads it as late as zip_close(), so `xml`
    // must live until then.
    zip_source_t *source = zip_source_buffer(archive.get(), xml.constData(), zip_uint64_t(xml.size()), 0);
    // A sheet that is not found turns -1 into an index out of range, and the call fails. The
    // archive takes over the source only on success, hence the explicit free.
    if (zip_file_replace(archive.get(), zip_uint64_t(indexOf(archive.get(), firstSheet)), source, 0) < 0) {
        zip_source_free(source);
        throw failure;
    }
    // A chain that names a cell without a formula counts as damage; a missing chain is simply rebuilt.
    if (formulasRemoved && !m_calculationChain.isEmpty())
        zip_delete(archive.get(), zip_uint64_t(indexOf(archive.get(), m_calculationChain)));
    if (zip_close(archive.get()) < 0)
        throw failure;
    // A successful zip_close() has already freed the archive, so the deleter must not run on it.
    std::ignore = archive.release();
    writeFile(m_path, readFile(draft));
}

bool CellCursor::enterRow(QStringView reference)
{
    // "7" becomes row 6. Text that is no number reads as 0 and becomes -1, which is refused below.
    row = reference.isEmpty() ? row + 1 : int(reference.toUInt() - 1);
    column = -1;
    return row >= 0 && row < MaxRows;
}

bool CellCursor::enterCell(QStringView reference)
{
    int number = 0;
    // "AA10" gives 1, then 1 * 26 + 1 = 27, so column 26. Four letters are enough to exceed
    // MaxColumns and too few to overflow. The digits are ignored, as the row comes from
    // enterRow().
    for (const QChar letter : reference.left(4)) {
        if (letter < u'A' || letter > u'Z')
            break;
        number = number * 26 + letter.unicode() - u'A' + 1;
    }
    column = number > 0 ? number - 1 : column + 1;
    return row >= 0 && column < MaxColumns;
}

QString cellReference(int row, int column)
{
    QString letters;
    // The letters have no zero, hence the "- 1" in each step: column 27 starts as 28, gives "B",
    // goes on with 27 / 26 = 1 and ends as "AB".
    for (int number = column + 1; number > 0; number = (number - 1) / 26)
        letters.prepend(QChar(u'A' + (number - 1) % 26));
    return letters + QString::number(row + 1);
}

} // namespace quvex::workbook

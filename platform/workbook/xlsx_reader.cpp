/*
 * Turns the first sheet of a workbook into a Sheet of display texts. The style table and the
 * shared strings are loaded when the reader is built, since cells refer to both by index. read()
 * then walks the sheet once, letting a CellCursor follow the row and cell references, while
 * readCell() turns a stored value into text. The reader lives for a single call, so nothing is
 * kept between workbooks.
 */
#include "platform/workbook/formats.h"
#include "platform/workbook/xlsx_package.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace quvex::workbook {

namespace {

/// By the index that cells give as their style.
QList<Meaning> readStyles(const XlsxPackage &package)
{
    QList<Meaning> styles;
    if (package.styles.isEmpty())
        return styles;
    QHash<int, Meaning> customFormats;
    package.forEachElement(package.styles, [&](QXmlStreamReader &xml) {
        const auto formatId = [&] { return xml.attributes().value("numFmtId").toInt(); };
        if (xml.name() == u"numFmt") {
            customFormats.insert(formatId(), meaningOfFormat(xml.attributes().value("formatCode").toString()));
        } else if (xml.name() == u"cellXfs") {
            // Only cellXfs counts: cellStyleXfs holds xf elements too, and they would shift the
            // indexes. A format defined in the workbook goes before the built-in one of the same
            // number, so the numFmt elements must have been read by now.
            for (; xml.readNextStartElement(); xml.skipCurrentElement())
                styles.append(customFormats.value(formatId(), meaningOfBuiltInFormat(formatId())));
        }
    });
    return styles;
}

/// Characters that XML cannot hold are stored as "_x000D_".
QString unescaped(QString text)
{
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    if (!text.contains(u"_x"))
        return text;
    // The search resumes one character after the start of the match, so that a decoded underscore
    // cannot open a new escape: "_x005F_x000D_" becomes "_x000D_" and stays so.
    for (auto match = escape.match(text); match.hasMatch(); match = escape.match(text, match.capturedStart() + 1))
        text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

/// Joins the runs of a text, and leaves out its pronunciation guides.
QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    // A run opens one more level and an end tag closes one. The guides hold t elements of their
    // own, so they have to be skipped whole.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        if (!xml.readNextStartElement())
            --depth;
        else if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"r")
            ++depth;
        else
            xml.skipCurrentElement();
    }
    return unescaped(text);
}

class SheetReader
{
public:
    explicit SheetReader(const QString &path) : m_package(path), m_styles(readStyles(m_package))
    {
        if (m_package.sharedStrings.isEmpty())
            return;
        m_package.forEachElement(m_package.sharedStrings, [this](QXmlStreamReader &xml) {
            if (xml.name() == u"si")
                m_strings.append(readRichText(xml));
        });
    }

    Sheet read() const
    {
        Sheet sheet;
        CellCursor at;
        m_package.forEachElement(m_package.firstSheet, [&](QXmlStreamReader &xml) {
            // name() comes without a prefix, so only the namespace tells the row of a drawing
            // anchor from a row of cells.
            if (xml.name() == u"row" && !xml.namespaceUri().contains(u"drawing")) {
                if (!at.enterRow(xml.attributes().value("r")))
                    xml.raiseError();
            } else if (xml.name() == u"c") {
                if (at.enterCell(xml.attributes().value("r")))
                    sheet.setText(at.row, at.column, readCell(xml));
                else
                    xml.raiseError();
            }
        });
        return sheet;
    }

private:
    QString readCell(QXmlStreamReader &xml) const
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        QString stored;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                stored = unescaped(xml.readElementText());
            else if (xml.name() == u"is")
                stored = readRichText(xml);
            else
                xml.skipCurrentElement();
        }
        const QStringView type = attributes.value("t");
        // Goes before the types: an empty index would read as 0 and fetch the first shared string,
        // and an empty boolean would become "False".
        if (stored.isEmpty())
            return {};
        if (type == u"s")
            return m_strings.value(stored.toInt());
        if (type == u"b")
            return stored == u"1" ? "True" : "False";

        bool isNumber = false;
        const double number = stored.toDouble(&isNumber);
        // Text stays as stored even if it looks like a number: "007" of type "str" does not become
        // 7.
        if (!isNumber || !(type.isEmpty() || type == u"n"))
            return stored;
        return numberText(number, m_styles.value(attributes.value("s").toInt(), Meaning::Number),
                          m_package.datesFrom1904);
    }

    // Must be declared before m_styles, which is read from it during construction.
    XlsxPackage m_package;
    QList<Meaning> m_styles;
    QStringList m_strings;
};

} // namespace

Sheet readXlsx(const QString &path)
{
    return SheetReader(path).read();
}

} // namespace quvex::workbook

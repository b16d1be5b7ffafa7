/*
 * Applies cell edits to the first sheet of an .xlsx workbook in one pass over its XML. The edits
 * wait in a map sorted by row and column: when the reader reaches a row or cell, the edits that
 * sort before it are written as new elements, and an edit of an existing cell changes it in place.
 * What is left over goes in at the end of its row or of the sheet data. The workbook is saved only
 * after the whole sheet was read without an error.
 */
#include "platform/workbook/formats.h"
#include "platform/workbook/xlsx_package.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <map>

namespace quvex::workbook {

namespace {

// Sorts after every valid row and column, so passing it as the limit writes out all that is left.
constexpr int End = std::numeric_limits<int>::max();

/// Copies a worksheet's XML token by token, and changes or adds the edited cells on the way.
class SheetRewriter
{
public:
    SheetRewriter(const QByteArray &xml, const QList<CellEdit> &edits) : m_in(xml), m_out(&m_result)
    {
        // Prefixes must stay as they are: attributes of the root element refer to them by name.
        m_in.setNamespaceProcessing(false);
        // Edits of the same cell become one: the last text wins and a style reset sticks. The text
        // "5" followed by a reset without text gives both.
        for (const CellEdit &edit : edits) {
            CellEdit &merged = m_pending[{edit.row, edit.column}];
            merged.text = edit.text ? edit.text : merged.text;
            merged.resetStyle |= edit.resetStyle;
        }
    }

    /// False when the sheet is damaged.
    bool run()
    {
        m_out.writeStartDocument("1.0", true);
        while (!m_in.atEnd()) {
            if (m_in.readNext() == QXmlStreamReader::StartElement)
                startElement();
            else if (m_in.isEndElement())
                endElement();
            else if (m_in.isCharacters())
                m_out.writeCharacters(m_in.text().toString());
        }
        // raiseError() ends the loop too, so a row or cell with an impossible position also comes
        // out as false.
        return !m_in.hasError();
    }

    const QByteArray &result() const { return m_result; }
    bool formulasRemoved() const { return m_formulasRemoved; }

private:
    bool isElement(const char *name) const { return m_in.qualifiedName() == m_prefix + name; }

    void startElement()
    {
        // "x:sheetData" gives the prefix "x:", by which rows and cells are recognised from here on
        // and which added elements get as well.
        if (m_in.qualifiedName().endsWith(u"sheetData"))
            m_prefix = m_in.qualifiedName().toString().remove("sheetData");

        if (isElement("row")) {
            if (!m_at.enterRow(m_in.attributes().value("r")))
                return m_in.raiseError();
            addRowsBefore(m_at.row);
            // The position is written even where the sheet left it out, and "spans" is dropped
            // because added cells may lie outside it.
            copyStartTag({"r", "spans"});
            m_out.writeAttribute("r", QString::number(m_at.row + 1));
        } else if (isElement("c")) {
            if (!m_at.enterCell(m_in.attributes().value("r")))
                return m_in.raiseError();
            addCellsBefore(m_at.row, m_at.column);
            copyCell();
        } else {
            copyStartTag({});
        }
    }

    void endElement()
    {
        if (isElement("row"))
            addCellsBefore(m_at.row, End);
        else if (isElement("sheetData"))
            addRowsBefore(End);
        m_out.writeEndElement();
    }

    void copyStartTag(const QStringList &without)
    {
        m_out.writeStartElement(m_in.qualifiedName().toString());
        for (const QXmlStreamAttribute &attribute : m_in.attributes()) {
            if (!without.contains(attribute.qualifiedName()))
                m_out.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        }
    }

    void copyCell()
    {
        // Taking the edit out of the map keeps addCellsBefore() from writing the same cell again.
        const auto node = m_pending.extract({m_at.row, m_at.column});
        const CellEdit edit = node ? node.mapped() : CellEdit{};
        QStringList dropped{"r"};
        if (edit.resetStyle)
            dropped << "s";
        if (edit.text)
            dropped << "t";
        copyStartTag(dropped);
        m_out.writeAttribute("r", cellReference(m_at.row, m_at.column));
        // The children and the end tag then pass through run() like any other tokens.
        if (!edit.text)
            return;
        // Reading the old children also consumes the cell's end tag, so endElement() is not called
        // for it and finishCell() must close the cell.
        for (; m_in.readNextStartElement(); m_in.skipCurrentElement())
            m_formulasRemoved |= isElement("f");
        finishCell(*edit.text);
    }

    void addRowsBefore(int row)
    {
        while (!m_pending.empty() && m_pending.begin()->first.first < row) {
            const int added = m_pending.begin()->first.first;
            m_out.writeStartElement(m_prefix + "row");
            m_out.writeAttribute("r", QString::number(added + 1));
            // This takes all edits of the added row out of the map, which is what moves the loop
            // on.
            addCellsBefore(added, End);
            m_out.writeEndElement();
        }
    }

    void addCellsBefore(int row, int column)
    {
        while (!m_pending.empty() && m_pending.begin()->first < std::pair(row, column)) {
            const auto node = m_pending.extract(m_pending.begin());
            // A cell that the sheet does not have needs no clearing, so an empty text or a mere
            // style reset adds nothing.
            if (node.mapped().text.value_or(QString()).isEmpty())
                continue;
            m_out.writeStartElement(m_prefix + "c");
            m_out.writeAttribute("r", cellReference(node.key().first, node.key().second));
            finishCell(*node.mapped().text);
        }
    }

    /// The text stands in the cell itself, so that the table of shared strings can stay untouched.
    void finishCell(const QString &text)
    {
        if (!text.isEmpty()) {
            m_out.writeAttribute("t", "inlineStr");
            m_out.writeStartElement(m_prefix + "is");
            m_out.writeStartElement(m_prefix + "t");
            m_out.writeAttribute("xml:space", "preserve");
            m_out.writeCharacters(text);
            m_out.writeEndElement();
            m_out.writeEndElement();
        }
        m_out.writeEndElement();
    }

    // Must stay ahead of m_out, which is constructed with a pointer to it.
    QByteArray m_result;
    QXmlStreamReader m_in;
    QXmlStreamWriter m_out;
    std::map<std::pair<int, int>, CellEdit> m_pending;
    QString m_prefix;
    CellCursor m_at;
    bool m_formulasRemoved = false;
};

} // namespace

void editXlsx(const QString &path, const QList<CellEdit> &edits)
{
    const XlsxPackage package(path);
    SheetRewriter rewriter(package.read(package.firstSheet), edits);
    if (!rewriter.run())
        throwUnreadable(path);
    package.saveFirstSheet(rewriter.result(), rewriter.formulasRemoved());
}

} // namespace quvex::workbook

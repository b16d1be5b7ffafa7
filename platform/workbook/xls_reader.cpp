#include "platform/workbook/formats.h"

#include "platform/core/files.h"
#include "platform/workbook/compound_file.h"

#include <QFileInfo>

#include <cstring>

namespace quvex::workbook {

// The binary format of Excel 97 to 2003: a stream of records in a compound file. A file comes from a customer, so
// every length and index in it is checked against what is there, and what does not fit refuses the file.

namespace {

enum RecordType : quint16 {
    Formula = 0x0006,
    EndOfPart = 0x000A,
    DateMode = 0x0022,
    Password = 0x002F,
    Continue = 0x003C,
    SheetEntry = 0x0085,
    MultipleRk = 0x00BD,
    RichLabel = 0x00D6,
    CellStyle = 0x00E0,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    BooleanOrError = 0x0205,
    FormulaText = 0x0207,
    Rk = 0x027E,
    Format = 0x041E,
    StartOfPart = 0x0809,
};

constexpr quint16 Biff8 = 0x0600;
/// Of a worksheet in this format; rows are limited by the size of their number.
constexpr int MaxColumns = 256;
constexpr qint64 MaxFileBytes = 256 << 20;

struct Damaged
{
    QString reason = {};
};

struct Record
{
    quint16 type;
    QByteArray body;
};

/// From the start of a part of the stream to its end, with the parts inside it (a sheet's charts).
QList<Record> recordsOfPart(const QByteArray &stream, qsizetype at)
{
    QList<Record> records;
    for (int depth = 0; depth > 0 || records.isEmpty();) {
        if (at < 0 || at + 4 > stream.size())
            throw Damaged();
        const auto length = numberAt<quint16>(stream, at + 2);
        if (at + 4 + length > stream.size())
            throw Damaged();
        records.append({numberAt<quint16>(stream, at), stream.mid(at + 4, length)});
        if (records.size() == 1 && (records[0].type != StartOfPart || numberAt<quint16>(records[0].body, 0) != Biff8))
            throw Damaged{"不是97-2003格式的表格"};
        depth += (records.last().type == StartOfPart) - (records.last().type == EndOfPart);
        at += 4 + length;
    }
    return records;
}

/// Reads texts that may run on from one record into the CONTINUE records after it. Each continuation of a text's
/// characters starts with a byte that says again whether they take one byte or two.
class TextReader
{
public:
    explicit TextReader(QList<QByteArray> pieces) : m_pieces(std::move(pieces)) {}

    bool atEnd()
    {
        skipEmptyPieces();
        return m_piece >= m_pieces.size();
    }

    template <class Number>
    Number number()
    {
        skipEmptyPieces();
        if (m_piece >= m_pieces.size() || m_at + qsizetype(sizeof(Number)) > m_pieces[m_piece].size())
            throw Damaged();
        const auto value = numberAt<Number>(m_pieces[m_piece], m_at);
        m_at += sizeof(Number);
        return value;
    }

    /// A length of one or two bytes, flags, and with them the characters, the runs of formatting and the
    /// pronunciation guides, of which only the characters are kept.
    QString text(bool hasShortLength = false)
    {
        const quint16 length = hasShortLength ? number<quint8>() : number<quint16>();
        auto flags = number<quint8>();
        const quint16 runs = flags & 0x08 ? number<quint16>() : 0;
        const quint32 guide = flags & 0x04 ? number<quint32>() : 0;
        QString text;
        text.reserve(std::min<qsizetype>(length, remaining()));
        while (text.size() < length) {
            if (m_at >= currentSize()) {
                nextPiece();
                flags = number<quint8>();
            }
            text += QChar(flags & 0x01 ? number<quint16>() : number<quint8>());
        }
        skip(qint64(runs) * 4 + guide);
        return text;
    }

private:
    qsizetype currentSize() const { return m_piece < m_pieces.size() ? m_pieces[m_piece].size() : 0; }

    qsizetype remaining() const
    {
        qsizetype left = currentSize() - m_at;
        for (qsizetype piece = m_piece + 1; piece < m_pieces.size(); ++piece)
            left += m_pieces[piece].size();
        return left;
    }

    void nextPiece()
    {
        if (++m_piece >= m_pieces.size())
            throw Damaged();
        m_at = 0;
    }

    void skipEmptyPieces()
    {
        while (m_piece < m_pieces.size() && m_at >= m_pieces[m_piece].size()) {
            ++m_piece;
            m_at = 0;
        }
    }

    void skip(qint64 count)
    {
        while (count > 0) {
            skipEmptyPieces();
            if (m_piece >= m_pieces.size())
                throw Damaged();
            const qint64 step = std::min<qint64>(count, currentSize() - m_at);
            m_at += step;
            count -= step;
        }
    }

    QList<QByteArray> m_pieces;
    qsizetype m_piece = 0;
    qsizetype m_at = 0;
};

QString textOf(const QByteArray &body, qsizetype from = 0)
{
    return TextReader({body.mid(from)}).text();
}

/// A number in 30 bits: a whole number or the high bits of a double, perhaps to be divided by 100.
double rkNumber(quint32 rk)
{
    double number = 0;
    if (rk & 0x02) {
        number = qint32(rk) >> 2;
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&number, &bits, sizeof number);
    }
    return rk & 0x01 ? number / 100 : number;
}

QString booleanText(quint8 value)
{
    return value ? "True" : "False";
}

class XlsReader
{
public:
    explicit XlsReader(const QByteArray &stream) : m_stream(stream) {}

    Sheet read()
    {
        qsizetype firstSheet = -1;
        const QList<Record> globals = recordsOfPart(m_stream, 0);
        QHash<int, Meaning> formats;
        for (qsizetype i = 0; i < globals.size(); ++i) {
            const auto &[type, body] = globals[i];
            if (type == Password)
                throw Damaged{"文件已加密"};
            if (type == DateMode)
                m_datesFrom1904 = numberAt<quint16>(body, 0) == 1;
            else if (type == Format)
                formats.insert(numberAt<quint16>(body, 0), meaningOfFormat(textOf(body, 2)));
            else if (type == CellStyle)
                m_styles.append(
                    formats.value(numberAt<quint16>(body, 2), meaningOfBuiltInFormat(numberAt<quint16>(body, 2))));
            else if (type == SheetEntry && firstSheet < 0)
                firstSheet = numberAt<quint32>(body, 0);
            else if (type == SharedStrings)
                readSharedStrings(globals, i);
        }
        Sheet sheet;
        if (firstSheet >= 0)
            readCells(sheet, recordsOfPart(m_stream, firstSheet));
        return sheet;
    }

private:
    void readSharedStrings(const QList<Record> &records, qsizetype at)
    {
        const quint32 count = numberAt<quint32>(records[at].body, 4);
        QList<QByteArray> pieces{records[at].body.mid(8)};
        while (++at < records.size() && records[at].type == Continue)
            pieces << records[at].body;
        TextReader reader(pieces);
        while (quint32(m_strings.size()) < count && !reader.atEnd())
            m_strings << reader.text();
    }

    void readCells(Sheet &sheet, const QList<Record> &records) const
    {
        const auto setText = [&sheet](int row, qsizetype column, const QString &text) {
            if (column >= MaxColumns)
                throw Damaged();
            sheet.setText(row, int(column), text);
        };
        for (qsizetype i = 0; i < records.size(); ++i) {
            const auto &[type, body] = records[i];
            const int row = numberAt<quint16>(body, 0);
            const int column = numberAt<quint16>(body, 2);
            const auto number = [&](qsizetype styleAt, double value) {
                return numberText(value, m_styles.value(numberAt<quint16>(body, styleAt), Meaning::Number),
                                  m_datesFrom1904);
            };
            switch (type) {
            case Number:
                setText(row, column, number(4, numberAt<double>(body, 6)));
                break;
            case Rk:
                setText(row, column, number(4, rkNumber(numberAt<quint32>(body, 6))));
                break;
            case MultipleRk:
                for (qsizetype at = 4, next = column; at + 6 <= body.size() - 2; at += 6, ++next) {
                    setText(row, int(next), number(at, rkNumber(numberAt<quint32>(body, at + 2))));
                }
                break;
            case SharedLabel:
                setText(row, column, m_strings.value(numberAt<quint32>(body, 6)));
                break;
            case Label:
            case RichLabel:
                setText(row, column, textOf(body, 6));
                break;
            case BooleanOrError:
                setText(row, column, numberAt<quint8>(body, 7) ? "#N/A" : booleanText(numberAt<quint8>(body, 6)));
                break;
            case Formula:
                setText(row, column, formulaResult(body, records, i, number));
                break;
            default:
                break;
            }
        }
    }

    /// A result that is no number has 0xFFFF in place of an exponent, and its kind in the first byte; a text follows
    /// in a record of its own.
    static QString formulaResult(const QByteArray &body, const QList<Record> &records, qsizetype at, const auto &number)
    {
        constexpr quint8 TextKind = 0;
        constexpr quint8 BooleanKind = 1;
        constexpr quint8 ErrorKind = 2;
        if (numberAt<quint16>(body, 12) != 0xFFFF)
            return number(4, numberAt<double>(body, 6));
        switch (numberAt<quint8>(body, 6)) {
        case TextKind:
            for (qsizetype next = at + 1; next < records.size() && next <= at + 3; ++next) {
                if (records[next].type == FormulaText)
                    return textOf(records[next].body);
            }
            return {};
        case BooleanKind:
            return booleanText(numberAt<quint8>(body, 8));
        case ErrorKind:
            return "#N/A";
        default:
            return {};
        }
    }

    const QByteArray &m_stream;
    QList<Meaning> m_styles;
    QStringList m_strings;
    bool m_datesFrom1904 = false;
};

} // namespace

Sheet readXlsBytes(const QByteArray &file, const QString &path)
{
    try {
        const QByteArray stream = compoundStream(file, u"Workbook");
        if (stream.isEmpty())
            throwUnreadable(path);
        return XlsReader(stream).read();
    } catch (const Damaged &damaged) {
        if (damaged.reason.isEmpty())
            throwUnreadable(path);
        throwUnreadable(path, damaged.reason);
    }
}

Sheet readXls(const QString &path)
{
    if (QFileInfo(path).size() > MaxFileBytes)
        throwUnreadable(path, "文件内容过大");
    return readXlsBytes(readFile(path), path);
}

} // namespace quvex::workbook

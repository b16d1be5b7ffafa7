#include "platform/workbook/formats.h"

#include "platform/core/files.h"
#include "platform/workbook/compound_file.h"

#include <QFile>
#include <QScopeGuard>

#include <freexl.h>

namespace quvex::workbook {

namespace {

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_NULL:
        return {};
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return plainNumber(cell.value.double_value);
    default:
        return QString::fromUtf8(cell.value.text_value);
    }
}

enum RecordType : quint16 {
    Formula = 0x0006,
    EndOfPart = 0x000A,
    SheetEntry = 0x0085,
    BooleanOrError = 0x0205,
    FormulaText = 0x0207,
    StartOfPart = 0x0809,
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
    for (int depth = 0; at < stream.size() && (depth > 0 || records.isEmpty());) {
        records.append({numberAt<quint16>(stream, at), stream.mid(at + 4, numberAt<quint16>(stream, at + 2))});
        depth += (records.last().type == StartOfPart) - (records.last().type == EndOfPart);
        at += 4 + records.last().body.size();
    }
    return records;
}

QString booleanText(quint8 value)
{
    return value ? "True" : "False";
}

/// A result that is no number has 0xFFFF in place of an exponent, and its kind in the first byte.
QString formulaResult(const QByteArray &result)
{
    constexpr quint8 BooleanKind = 1;
    constexpr quint8 ErrorKind = 2;
    if (numberAt<quint16>(result, 6) != 0xFFFF)
        return plainNumber(numberAt<double>(result, 0));
    const auto kind = numberAt<quint8>(result, 0);
    return kind == BooleanKind ? booleanText(numberAt<quint8>(result, 2)) : kind == ErrorKind ? "#N/A" : "";
}

/// A length, a flag for two bytes to the character, and the characters.
QString storedText(const QByteArray &body)
{
    QString text;
    const bool isWide = numberAt<quint8>(body, 2) & 1;
    for (qsizetype at = 3; at < body.size() && text.size() < numberAt<quint16>(body, 0); at += isWide ? 2 : 1)
        text += QChar(isWide ? numberAt<quint16>(body, at) : numberAt<quint8>(body, at));
    return text;
}

/// The library passes over formulas and Booleans, and a wage list's totals are formulas.
void addComputedCells(Sheet &sheet, const QByteArray &stream)
{
    const QList<Record> globals = recordsOfPart(stream, 0);
    const auto firstSheet = std::ranges::find(globals, SheetEntry, &Record::type);
    if (firstSheet == globals.end())
        return;

    int row = 0;
    int column = 0;
    for (const auto &[type, body] : recordsOfPart(stream, numberAt<quint32>(firstSheet->body, 0))) {
        if (type == Formula || type == BooleanOrError) {
            row = numberAt<quint16>(body, 0);
            column = numberAt<quint8>(body, 2);
        }
        if (type == Formula)
            sheet.setText(row, column, formulaResult(body.mid(6, 8)));
        else if (type == FormulaText)
            sheet.setText(row, column, storedText(body));
        else if (type == BooleanOrError)
            sheet.setText(row, column, numberAt<quint8>(body, 7) ? "#N/A" : booleanText(numberAt<quint8>(body, 6)));
    }
}

} // namespace

Sheet readXls(const QString &path)
{
    const auto check = [&](int result) {
        if (result != FREEXL_OK)
            throwUnreadable(path);
    };
    const void *book = nullptr;
    const auto closeBook = qScopeGuard([&] { freexl_close(book); });
    check(freexl_open(QFile::encodeName(path).constData(), &book));

    unsigned protection = 0;
    check(freexl_get_info(book, FREEXL_BIFF_PASSWORD, &protection));
    if (protection == FREEXL_BIFF_OBFUSCATED)
        throwUnreadable(path, "文件已加密");

    unsigned rows = 0;
    unsigned short columns = 0;
    check(freexl_select_active_worksheet(book, 0));
    check(freexl_worksheet_dimensions(book, &rows, &columns));

    Sheet sheet;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            check(freexl_get_cell_value(book, row, column, &cell));
            sheet.setText(int(row), column, cellText(cell));
        }
    }
    addComputedCells(sheet, compoundStream(readFile(path), u"Workbook"));
    return sheet;
}

} // namespace quvex::workbook

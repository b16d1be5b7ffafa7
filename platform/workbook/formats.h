#pragma once

#include "platform/workbook/sheet.h"

/// The file formats behind sheet.h; not for use outside this library.
namespace quvex::workbook {

Sheet readXls(const QString &path);
/// The first worksheet of the bytes of an .xls file; `path` names it in the message of an Error.
Sheet readXlsBytes(const QByteArray &file, const QString &path);
Sheet readXlsx(const QString &path);
void editXlsx(const QString &path, const QList<CellEdit> &edits);

/// What a number stands for, to judge by its cell's format.
enum class Meaning { Number, Date, Month, Time };

/// The formats that a workbook may use without defining them, by their number.
Meaning meaningOfBuiltInFormat(int id);
Meaning meaningOfFormat(QString code);
/// The number as its cell shows it: a date "yyyy-MM-dd", a month "yyyy-MM", a time "HH:mm:ss", or plainNumber().
QString numberText(double number, Meaning meaning, bool datesFrom1904);

/// The 15 digits that a spreadsheet shows, without exponent or trailing zeros.
QString plainNumber(double value);

[[noreturn]] void throwUnreadable(const QString &path, const QString &reason = "文件已损坏或不是电子表格");

} // namespace quvex::workbook

/*
 * Turns the numbers of a worksheet into the text that a reader expects. A cell's format, given by
 * number or as a code, is first reduced to a Meaning, and numberText() then writes the number as a
 * date, month, time or plain decimal.
 */
#include "platform/workbook/formats.h"

#include "platform/core/errors.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace quvex::workbook {

QString plainNumber(double value)
{
    // Going through 15 digits drops binary noise: 0.1 + 0.2 becomes 0.3.
    const double shown = QString::number(value, 'g', 15).toDouble();
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

Meaning meaningOfBuiltInFormat(int id)
{
    const auto within = [id](int first, int last) { return id >= first && id <= last; };
    // From 27 on these are the formats of the Chinese editions.
    if (id == 17 || id == 27 || id == 36 || id == 50 || id == 52 || id == 57)
        return Meaning::Month;
    // These ranges overlap the date ranges below, so they must be tested first.
    if (within(18, 21) || within(32, 35) || within(45, 47) || within(55, 56))
        return Meaning::Time;
    return within(14, 22) || within(27, 31) || within(50, 58) ? Meaning::Date : Meaning::Number;
}

Meaning meaningOfFormat(QString code)
{
    // Quoted, bracketed and escaped parts go first, or the "d" of "[Red]0" would make a date.
    static const QRegularExpression literals(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    code = code.remove(literals).toLower();
    if (code.contains('d'))
        return Meaning::Date;
    if (code.contains('y'))
        return Meaning::Month;
    return code.contains('h') || code.contains("ss") ? Meaning::Time : Meaning::Number;
}

QString numberText(double number, Meaning meaning, bool datesFrom1904)
{
    constexpr double LastDay = 2'958'465; // 9999-12-31
    // Written as a negation so that NaN also ends up here.
    if (meaning == Meaning::Number || !(number >= 0 && number <= LastDay))
        return plainNumber(number);
    // With the 1899 epoch, 46027 is 2026-01-05.
    const QDate epoch = datesFrom1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QDateTime moment = epoch.startOfDay(Qt::UTC).addSecs(std::llround(number * 86'400));
    if (meaning == Meaning::Month)
        return moment.toString("yyyy-MM");
    if (meaning == Meaning::Time)
        return moment.toString("HH:mm:ss");
    return moment.toString(moment.time() == QTime(0, 0) ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss");
}

void throwUnreadable(const QString &path, const QString &reason)
{
    throw Error(QString("无法读取【%1】：%2！").arg(QFileInfo(path).fileName(), reason));
}

} // namespace quvex::workbook

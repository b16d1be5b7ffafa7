#include "platform/workbook/formats.h"

#include "platform/core/errors.h"

#include <QFileInfo>
#include <QLocale>

namespace quvex::workbook {

QString plainNumber(double value)
{
    const double shown = QString::number(value, 'g', 15).toDouble();
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

void throwUnreadable(const QString &path, const QString &reason)
{
    throw Error(QString("无法读取【%1】：%2！").arg(QFileInfo(path).fileName(), reason));
}

} // namespace quvex::workbook

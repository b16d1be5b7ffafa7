#include "shell/helpers/texts.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

namespace quvex {

QString SplitPart(const QString &text, int index, QChar separator)
{
    return text.trimmed().isEmpty() ? QString() : text.split(separator).value(index);
}

bool ListContainsInt(const QString &list, qint64 number)
{
    return list.split(';').contains(QString::number(number));
}

bool ListsIntersect(const QString &first, const QString &second)
{
    const QStringList others = second.split(';', Qt::SkipEmptyParts);
    return std::ranges::any_of(first.split(';'), [&](const QString &item) { return others.contains(item); });
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString TempFolderPath()
{
    // Not the shared folder itself, where another user could have laid a link under the name of our next file, and
    // where a second copy of the program writes the same names.
    static const QTemporaryDir folder(QDir::tempPath() + "/quvex-XXXXXX");
    return QDir::toNativeSeparators((folder.isValid() ? folder.path() : QDir::tempPath()) + '/');
}

bool IsToleranceText(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QString("[>≥<≤]?%1|%1-%1").arg(R"(\d\d?(\.\d{1,3})?)")));
    return pattern.match(text).hasMatch();
}

} // namespace quvex

#pragma once

#include <QByteArray>
#include <QString>

namespace quvex {

/// GBK is the "ANSI code page" of the company's files. What it cannot hold becomes "?".
QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);

/// The text of a file that somebody may have saved from any editor: by its byte order mark, else UTF-8, else GBK.
QString decodeText(const QByteArray &bytes);

} // namespace quvex

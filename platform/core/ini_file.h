#pragma once

#include "platform/core/files.h"

#include <QStringList>

#include <optional>

namespace quvex {

/// A profile file: "[section]" lines followed by "key=value" lines.
///
/// Sections and keys ignore letter case, values are plain text (QSettings would split them at commas), and comments
/// and order survive a rewrite. GBK and UTF-8 are both read; UTF-8 is written.
class IniFile
{
public:
    /// A missing file reads as an empty one.
    static IniFile load(const QString &path);
    static IniFile parse(const QByteArray &content);

    bool hasSection(const QString &section) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    QByteArray content() const;
    void save(const QString &path, FileAccess access = FileAccess::Usual) const;

private:
    struct Lines
    {
        qsizetype begin;
        qsizetype end;
    };
    std::optional<Lines> findSection(const QString &section) const;
    std::optional<qsizetype> findKey(Lines section, const QString &key) const;

    QStringList m_lines;
};

} // namespace quvex

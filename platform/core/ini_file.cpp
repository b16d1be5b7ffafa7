/*
 * Keeps a profile file as its list of lines and searches them anew on each access, so comments,
 * order and unknown lines survive. Reading and writing both go through findSection() and
 * findKey(), and a change touches one line or adds new ones.
 */
#include "platform/core/ini_file.h"

#include "platform/core/encoding.h"

#include <QFile>

namespace quvex {

namespace {

std::optional<QString> sectionName(const QString &line)
{
    const QString text = line.trimmed();
    if (!text.startsWith(u'[') || !text.contains(u']'))
        return std::nullopt;
    // The name lies between the opening bracket and the first closing one, so "[ Update ] x" gives
    // "Update".
    return text.mid(1, text.indexOf(u']') - 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::load(const QString &path)
{
    return QFile::exists(path) ? parse(readFile(path)) : IniFile();
}

IniFile IniFile::parse(const QByteArray &content)
{
    IniFile ini;
    ini.m_lines = decodeText(content).remove(u'\r').split(u'\n');
    // split() returns at least one entry, so constLast() is valid even for empty content. The
    // empty entry after a final line break is dropped because content() adds that break again.
    if (ini.m_lines.constLast().isEmpty())
        ini.m_lines.removeLast();
    return ini;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section).has_value();
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const auto lines = findSection(section);
    const auto line = lines ? findKey(*lines, key) : std::nullopt;
    // Cuts at the first equals sign only, so "url=a=b" gives "a=b". A key with nothing after the
    // sign gives an empty text, not the fallback.
    return line ? m_lines[*line].section(u'=', 1).trimmed() : fallback;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A line break in the value would let it write keys of its own.
    const QString text = QString(value).remove(u'\r').replace(u'\n', u' ');
    if (!hasSection(section))
        m_lines.append(u'[' + section + u']');
    Lines lines = *findSection(section);
    if (const auto line = findKey(lines, key)) {
        m_lines[*line] = m_lines[*line].section(u'=', 0, 0) + u'=' + text;
        return;
    }
    // New keys go before the blank lines that end a section, which keeps the gap to the next
    // header.
    while (lines.end > lines.begin && m_lines[lines.end - 1].trimmed().isEmpty())
        --lines.end;
    m_lines.insert(lines.end, key + u'=' + text);
}

QByteArray IniFile::content() const
{
    return m_lines.isEmpty() ? QByteArray() : m_lines.join(u'\n').toUtf8() + '\n';
}

void IniFile::save(const QString &path, FileAccess access) const
{
    writeFile(path, content(), access);
}

// The range is half open, from the line after the header to the next header or the end. If a
// section occurs twice, the first one counts.
std::optional<IniFile::Lines> IniFile::findSection(const QString &section) const
{
    for (qsizetype header = 0; header < m_lines.size(); ++header) {
        const auto name = sectionName(m_lines[header]);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = header + 1;
        while (end < m_lines.size() && !sectionName(m_lines[end]))
            ++end;
        return Lines{header + 1, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::findKey(Lines section, const QString &key) const
{
    for (qsizetype line = section.begin; line < section.end; ++line) {
        if (m_lines[line].contains(u'=') && sameName(m_lines[line].section(u'=', 0, 0).trimmed(), key))
            return line;
    }
    return std::nullopt;
}

} // namespace quvex

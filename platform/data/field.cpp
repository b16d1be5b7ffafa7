/*
 * Finds a field by position or by name and compares names without regard to case. indexIn()
 * searches a whole list, while foldedHash() and match() serve an index: the hash narrows the
 * candidates and match() confirms one. Names equal but for the case of A to Z must hash alike, or
 * such an index would miss them.
 */
#include "platform/data/field.h"

namespace quvex {

namespace {

char16_t codeOf(QChar unit)
{
    return unit.unicode();
}

// Through uchar, so that a byte from 0x80 up is not sign-extended where char is signed.
char16_t codeOf(char unit)
{
    return char16_t(uchar(unit));
}

} // namespace

int FieldKey::indexIn(const Fields &fields) const
{
    if (m_name.isNull())
        return m_index >= 0 && m_index < fields.size() ? m_index : -1;

    // Nearly every name is spelled as the table spells it, and the exact comparison is much the cheaper.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.size() == m_name.size() && fields[i].name == m_name)
            return i;
    }
    // Converted once, outside the loop. An exact match further on has already won over this one.
    const QString name = m_name.toString();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<size_t> FieldKey::foldedHash(QAnyStringView name)
{
    return name.visit([](auto view) -> std::optional<size_t> {
        size_t hash = 14695981039346656037ULL; // FNV-1a
        for (const auto unit : view) {
            const char16_t code = codeOf(unit);
            // Only ASCII is folded here, so other names get no hash and must be searched for.
            if (code >= 0x80)
                return std::nullopt;
            // 'I' (73) is hashed as 'i' (105).
            hash = (hash ^ (code >= 'A' && code <= 'Z' ? code + 32 : code)) * 1099511628211ULL;
        }
        return hash;
    });
}

int FieldKey::match(const QString &field) const
{
    if (m_name.isNull())
        return -1;
    if (field.size() == m_name.size() && field == m_name)
        return 0;
    return QAnyStringView::compare(m_name, field, Qt::CaseInsensitive) == 0 ? 1 : -1;
}

QString FieldKey::toString() const
{
    return m_name.isNull() ? QString::number(m_index) : m_name.toString();
}

} // namespace quvex

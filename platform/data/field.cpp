#include "platform/data/field.h"

namespace quvex {

int FieldKey::indexIn(const Fields &fields) const
{
    if (m_name.isNull())
        return m_index >= 0 && m_index < fields.size() ? m_index : -1;

    // Nearly every name is spelled as the table spells it, and the exact comparison is much the cheaper.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.size() == m_name.size() && fields[i].name == m_name)
            return i;
    }
    const QString name = m_name.toString();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString FieldKey::toString() const
{
    return m_name.isNull() ? QString::number(m_index) : m_name.toString();
}

} // namespace quvex

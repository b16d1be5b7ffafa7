/*
 * Looks up a customer's sales types by name and fills a line's weighing and tolerance from them.
 * An unknown name yields a blank entry instead of an error, so callers test its fields for
 * emptiness.
 */
#include "sales/lines/sales_types.h"

#include "sales/lines/contract_line.h"

namespace quvex::sales {

namespace {

const QString EveryType = QStringLiteral("All");

} // namespace

QStringList SalesTypes::names() const
{
    QStringList names;
    for (const TSalesTypes &type : m_types) {
        if (type.SalesType != EveryType)
            names << type.SalesType;
    }
    return names;
}

const TSalesTypes &SalesTypes::operator[](const QString &name) const
{
    // It is static because the function returns a reference, which must stay valid after the call.
    static const TSalesTypes unlisted;
    const auto found = std::ranges::find_if(
        m_types, [&](const TSalesTypes &type) { return type.SalesType.compare(name, Qt::CaseInsensitive) == 0; });
    return found == m_types.end() ? unlisted : *found;
}

void SalesTypes::applyChoice(const DataRow &line) const
{
    // The "All" entry comes second: its DefaultWt replaces the one just set, while a tolerance set
    // by the line's own type stays, as only an empty one is filled.
    for (const TSalesTypes *type : {&of(line), &(*this)[EveryType]}) {
        if (type->SalesType.isEmpty())
            continue;
        line.set("WtType", type->DefaultWt);
        applyOnlyTolerance(line, *type);
    }
    // With a width of 0, a piece that is no ring counts as a bar in Piece::shape().
    if (line.text("SalesType").contains(u'圆') && stateOf(line) == LineState::Free)
        line.set({{"Width", 0}, {"WidthAdd", 0}});
}

void SalesTypes::applyDefaultWeighing(const DataRow &line) const
{
    if (line.text("WtType").isEmpty())
        line.set("WtType", of(line).DefaultWt);
}

void applyOnlyTolerance(const DataRow &line, const TSalesTypes &type)
{
    if (type.Tolerance.size() == 1 && line.text("Tolerance").isEmpty())
        line.set("Tolerance", type.Tolerance.first());
}

} // namespace quvex::sales

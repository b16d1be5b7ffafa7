#pragma once

#include "platform/data/data_row.h"

#include <QStringList>

namespace quvex::sales {

/// Both a sales type and the family of those that treat the customer's own steel.
inline const QString HeatTreatmentType = QStringLiteral("热处理");
/// Whole plates and bars, sold as they lie.
inline const QString WholesaleType = QStringLiteral("批发");

/// A way of selling steel, as one customer buys it.
struct TSalesTypes
{
    QString SalesType;
    QString DefaultWt;          ///< The WtType that a line starts with.
    QString ParentType;         ///< Its family: "开料", "加工", "精料" or "热处理".
    QStringList ProdType = {};  ///< The processes on offer.
    QStringList Tolerance = {}; ///< The tolerances on offer.
};

/// The sales types of one customer. A type named "All" is no choice, but holds his defaults for every other.
class SalesTypes
{
public:
    SalesTypes(std::vector<TSalesTypes> types = {}) : m_types(std::move(types)) {}

    bool isEmpty() const { return m_types.empty(); }
    QStringList names() const;
    /// Letter case does not count. All is empty for a type that is not listed.
    const TSalesTypes &operator[](const QString &name) const;
    const TSalesTypes &of(const DataRow &line) const { return (*this)[line.text("SalesType")]; }

    /// The clerk chose the line's sales type: it gets that type's way of weighing and, if it has no tolerance yet and
    /// there is no choice, its tolerance. A round product loses its width.
    void applyChoice(const DataRow &line) const;
    /// The type came with other data: only an empty WtType is filled.
    void applyDefaultWeighing(const DataRow &line) const;

private:
    std::vector<TSalesTypes> m_types;
};

/// Gives a line without a tolerance the only one that `type` offers.
void applyOnlyTolerance(const DataRow &line, const TSalesTypes &type);

} // namespace quvex::sales

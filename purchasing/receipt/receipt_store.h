#pragma once

#include "shell/helpers/sql.h"

#include <QMap>

namespace quvex::purchasing {

/// The stores and the codes of their stock places.
class TStores
{
public:
    /// Reads them.
    TStores();

    const QStringList &names() const { return m_names; }
    /// None for a store that is not listed.
    QStringList stocksOf(const QString &store) const { return m_stocks.value(store); }

private:
    QStringList m_names;
    QMap<QString, QStringList> m_stocks;
};

/// The items of the pick lists, each behind an empty one.
QStringList shapeTypeChoices();
QStringList originChoices();
QStringList flawChoices();

/// Who can deliver steel to the session's organisation.
Sql steelSuppliers();

inline constexpr char ReceiptLinesSql[] = "SELECT * FROM IV_Steel_In_Line WHERE HeadId = :id ORDER BY SortNo";

/// Refuses a receipt that could not be booked once it is approved.
ProcedureResult checkReceipt(qint64 id, const QString &number);
/// Puts the pieces of an approved receipt into stock.
ProcedureResult bookReceipt(const QString &number);

} // namespace quvex::purchasing

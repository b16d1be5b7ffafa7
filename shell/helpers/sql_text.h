#pragma once

#include "platform/data/data_row.h"
#include "platform/data/dataset_stream.h"
#include "platform/data/parameters.h"

#include <span>

/// Composing statements. Nothing here talks to the server; sql.h does.
namespace quvex {

class RowSet;

/// A statement, or a piece of one, together with the values of its ":name" markers. Pieces can be joined and nested
/// freely, even where they use the same names. The value of a marker is
/// - a loose value, which travels as a parameter;
/// - a list (QStringList, QVariantList, listOf(), idsOf()), for `IN (:ids)`; it may be empty;
/// - another Sql or Conditions, whose text takes the marker's place.
///
/// `:myOrgId`, `:myEmpId`, `:myEmpCode`, `:myEmpName` and `:myGroupId` need no value: they are the session's.
/// The text is always the program's own. What a user typed goes into a value.
class Sql
{
public:
    Sql() = default;
    Sql(const char *text, const NamedValues &values = {}) : Sql(QString(text), values) {}
    Sql(const QString &text, const NamedValues &values = {});

    /// One marker with its value, as `Sql(":name", {{"name", value}})` is.
    static Sql value(const QString &name, const QVariant &value);

    /// The statement with these values for the markers that have none yet. Values that no marker asks for are ignored.
    Sql with(const NamedValues &values) const;
    /// Joins as it is, adding no blank.
    Sql &operator+=(const Sql &other);
    friend Sql operator+(Sql left, const Sql &right) { return left += right; }
    static Sql join(const QList<Sql> &pieces, const QString &separator);

    bool isEmpty() const { return m_pieces.isEmpty(); }
    operator QVariant() const;

    /// What goes to the server.
    struct Statement
    {
        QString text;
        Parameters parameters;
    };
    /// Raises Error for a marker without a value.
    Statement statement() const;

private:
    friend Sql insertRowsSql(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common);
    friend Sql insertRowsSql(const QString &table, RowSet rows, const NamedValues &common);
    /// Rows of the same columns, in a VALUES list or from a row set.
    static Sql insertValues(const QString &table, std::span<const NamedValues> rows, const NamedValues &common);
    static Sql insertSelected(const QString &table, std::span<const NamedValues> rows, const NamedValues &common);
    /// Inserts the columns of `shape` as `selected` from the rows of `stream`, whose fields are C1, C2, ...
    static Sql insertFromRows(const QString &table, const NamedValues &shape, const QList<Sql> &selected,
                              QByteArray stream);

    struct Piece
    {
        enum Kind {
            Text,
            Marker,
            Value,
            Rows
        } kind;       ///< Rows holds a dataset stream, for a statement to read as a table.
        QString text; ///< Or the marker's name.
        QVariant value = {};
    };
    void appendText(const QString &text);
    void appendValue(const QString &name, const QVariant &value);

    QList<Piece> m_pieces;
};

/// The terms of a WHERE clause, joined by AND; "1 = 1" while there are none. Made for filter bars: a term whose value
/// is empty (NULL, "" or no date) is left out. `column` is SQL text such as "H.QuoNumber".
///
///     query("SELECT * FROM OP_Quotation_Head H WHERE :filter ORDER BY H.Id",
///           {{"filter", Conditions("H.OrgId = :myOrgId").contains("H.CustName", name).days("H.QuoDate", from, to)}});
class Conditions
{
public:
    Conditions() = default;
    explicit Conditions(const Sql &term, const NamedValues &values = {}) { add(term, values); }

    Conditions &add(const Sql &term, const NamedValues &values = {});
    Conditions &addIf(bool wanted, const Sql &term, const NamedValues &values = {});
    Conditions &equals(const QString &column, const QVariant &value);
    /// What was typed, as it stands: "%", "_" and "[" are no wildcards.
    Conditions &contains(const QString &column, const QString &text);
    /// Both ends included.
    Conditions &between(const QString &column, const QVariant &least, const QVariant &most);
    /// From the start of the first day to the end of the last.
    Conditions &days(const QString &column, QDate first, QDate last);

    bool isEmpty() const { return m_terms.isEmpty(); }
    operator Sql() const;
    operator QVariant() const { return Sql(*this); }

private:
    Conditions &compare(const QString &column, const char *operation, const QVariant &value);

    QList<Sql> m_terms;
};

// Values

/// The server's clock, as a value: `{"BookTime", serverNow()}`.
Sql serverNow();
/// The LIKE pattern of everything that contains `text`, every character of it taken literally.
QString containing(const QString &text);
QVariant nullIfEmpty(const QString &text);
QVariant nullIfZero(const QVariant &number);

template <class Range>
QVariantList listOf(const Range &values)
{
    return {std::begin(values), std::end(values)};
}

/// One field of each of the rows (a table, a query's rows, ticked rows), as a list of ids.
template <class RowRange>
QVariantList idsOf(const RowRange &rows, FieldKey field = "Id")
{
    QVariantList ids;
    for (const DataRow &row : rows)
        ids << row.id(field);
    return ids;
}

/// The values of both; where both have a name, those of `right` hold.
NamedValues operator+(NamedValues left, const NamedValues &right);
/// `values` and who did it when: for "Cancel" the columns CancelId, CancelBy and CancelTime.
NamedValues stamped(const QString &action, const NamedValues &values = {});
/// `values` and CreateId, CreateBy and CreateTime.
NamedValues created(const NamedValues &values = {});
/// `values` and UpdateId, UpdateBy and UpdateTime.
NamedValues updated(const NamedValues &values = {});

// Statements from columns and their values

/// A table or column name in brackets, safe even where it was read from a setting.
QString quotedName(const QString &name);
Sql insertSql(const QString &table, const NamedValues &values);
/// Any number of rows, which need not have the same columns; each also gets `common`. Empty for no rows. Rows that
/// have the same columns and plain values travel together as one parameter, which the statement reads as a table.
Sql insertRowsSql(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common = {});
/// Rows of the same columns, their cells written straight into the stream that the statement reads as a table:
/// for many rows, far cheaper than a NamedValues of each.
///
///     RowSet rows({"SteelCode", "Qty"});
///     for (const DataRow &line : lines) {
///         rows.cells().addCell(codes, line.rowId());
///         rows.cells().addInteger(line.integer("Qty"));
///     }
class RowSet
{
public:
    explicit RowSet(const QStringList &columns);

    const QStringList &columns() const { return m_columns; }
    /// Takes a cell for each column, from left to right, row after row.
    DatasetWriter &cells() { return m_cells; }
    int rowCount() const { return m_cells.rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }

private:
    friend Sql insertRowsSql(const QString &table, RowSet rows, const NamedValues &common);
    QStringList m_columns;
    DatasetWriter m_cells;
};
/// The same for a row set, whose columns `common` must not name again. Empty for no rows.
Sql insertRowsSql(const QString &table, RowSet rows, const NamedValues &common = {});
Sql updateSql(const QString &table, const NamedValues &values, const Sql &where);
/// Updates the rows that satisfy `where` with `changes`; when there is none, inserts `newRow`.
Sql upsertSql(const QString &table, const Sql &where, const NamedValues &changes, const NamedValues &newRow);
Sql deleteSql(const QString &table, const Sql &where);
/// "Id = :Id", for the statements above.
Sql byId(const QVariant &id);

} // namespace quvex

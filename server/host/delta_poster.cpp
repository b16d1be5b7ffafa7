/*
 * Carries out a change log on one table, change by change in the log's order. postDelta() creates
 * a Poster, which matches the dataset's fields to the table's columns once and then turns changes
 * into INSERT, UPDATE or DELETE statements. Values are bound through Bindings, while names are put
 * into the text in brackets. run() demands that a statement affects exactly one row, and its Error
 * ends the posting. If the log ends with insertions, their rows are read back at the end.
 */
#include "server/host/delta_poster.h"

#include "platform/core/errors.h"
#include "server/host/result_streams.h"

namespace quvex::server {

namespace {

// Doubles a closing bracket inside the name, which would otherwise end the quoting early: "a]b"
// becomes "[a]]b]".
QString bracketed(QString name)
{
    return '[' + name.replace(']', "]]") + ']';
}

/// A statement's values, bound as they are met.
class Bindings
{
public:
    // Names a value after the number bound before it, so the first is p0 and appears in the
    // statement as ":p0". The names stay unique because the list only grows.
    QString operator()(const QVariant &value)
    {
        parameters.push_back({QString("p%1").arg(parameters.size()), value});
        return ':' + parameters.back().name;
    }

    tsql::SqlParameters parameters;
};

class Poster
{
public:
    // Only the last part of the table's name is kept, without brackets: "dbo.[Order]" becomes
    // "Order". The fields are held by reference and must outlive the poster.
    Poster(tsql::Session &session, const Fields &fields, const TUpdateOptions &options)
        : m_session(session), m_fields(fields),
          m_table(options.UpdateTableName.section('.', -1).remove('[').remove(']'))
    {
        if (m_table.isEmpty())
            throw Error("无法保存：未指定要更新的表");
        for (const tsql::Column &column : session.columns(m_table)) {
            const int field = FieldKey(column.name).indexIn(fields);
            if (field >= 0)
                m_stored << field;
            // Identity and computed columns get their values from the database, so they are read
            // back but never written.
            if (field >= 0 && !column.identity && !column.computed)
                m_writable << field;
            if (field >= 0 && column.identity)
                m_identity = bracketed(column.name);
        }
        const QStringList named = options.KeyFields.split(';', Qt::SkipEmptyParts);
        m_keys = named.isEmpty() ? session.keyColumns(m_table) : named;
    }

    /// Returns the new row's identity, if the dataset has a field for it.
    QVariant insert(const RowChange &change)
    {
        Bindings bind;
        QStringList columns, values;
        for (const int field : m_writable) {
            // Left out, a column takes its default.
            if (!change.newValues.at(field).isNull()) {
                columns << column(field);
                values << bind(change.newValues.at(field));
            }
        }
        // A record whose writable fields are all null leaves no column to name, and an INSERT with
        // empty lists is not valid SQL.
        if (columns.isEmpty())
            throw Error("无法保存：新记录没有任何内容");
        QString statement =
            QString("INSERT INTO %1 (%2) VALUES (%3)").arg(bracketed(m_table), columns.join(','), values.join(','));
        // Binds a null that the batch then overwrites with the new identity. It must be the last
        // value bound, because the return below takes it from the back of the list.
        if (!m_identity.isEmpty())
            statement += "; SELECT " + bind({}) + " = SCOPE_IDENTITY()";
        run(statement, bind);
        return m_identity.isEmpty() ? QVariant() : bind.parameters.back().value;
    }

    void update(const RowChange &change)
    {
        Bindings bind;
        QStringList assignments;
        for (const int field : m_writable) {
            // Only fields that differ are written. If none does, no statement runs, and it goes
            // unnoticed whether the row still exists.
            if (change.newValues.at(field) != change.oldValues.at(field))
                assignments << column(field) + " = " + bind(change.newValues.at(field));
        }
        if (!assignments.isEmpty())
            run("UPDATE " + bracketed(m_table) + " SET " + assignments.join(',') + whereKey(change, bind), bind);
    }

    void remove(const RowChange &change)
    {
        Bindings bind;
        run("DELETE FROM " + bracketed(m_table) + whereKey(change, bind), bind);
    }

    QByteArray readBack(const QVariantList &identities)
    {
        if (identities.isEmpty() || m_identity.isEmpty())
            return {};
        QStringList columns;
        for (const int field : m_stored)
            columns << column(field);
        // No other writer runs during the transaction, so all identities from the first on are ours.
        Bindings bind;
        // The first identity is enough: after inserting 7, 8 and 9 this selects from 7 on, in the
        // order of insertion. A single arg() call fills all the places in one pass, so a percent
        // sign inside a name is not taken for a place.
        const QString statement = QString("SELECT %1 FROM %2 WHERE %3 >= %4 ORDER BY %3")
                                      .arg(columns.join(','), bracketed(m_table), m_identity, bind(identities.first()));
        ResultStreams rows;
        m_session.execute(statement, bind.parameters, &rows);
        return rows.streams().first();
    }

private:
    QString column(int field) const { return bracketed(m_fields.at(field).name); }

    QString whereKey(const RowChange &change, Bindings &bind) const
    {
        // Refused before anything runs, because a statement without conditions would hit every
        // row.
        if (m_keys.isEmpty())
            throw Error(QString("无法保存：表 %1 没有主键").arg(m_table));
        QStringList terms;
        for (const QString &key : m_keys) {
            const int field = FieldKey(key.trimmed()).indexIn(m_fields);
            if (field < 0)
                throw Error(QString("无法保存：数据中没有主键 %1").arg(key));
            // The old value finds the row even when the change alters the key itself.
            terms << column(field) + " = " + bind(change.oldValues.at(field));
        }
        return " WHERE " + terms.join(" AND ");
    }

    void run(const QString &statement, Bindings &bind)
    {
        // No row means that the record is gone, several mean that the key is not unique. The
        // statement has already run by then, so it is up to the surrounding transaction to undo
        // it.
        const qint64 rows = m_session.execute(statement, bind.parameters).rowsAffected;
        if (rows != 1)
            throw Error(rows == 0 ? "记录已被删除，请刷新后再试 ..." : "无法保存：主键不能唯一确定一条记录");
    }

    tsql::Session &m_session;
    const Fields &m_fields;
    QString m_table;
    QList<int> m_stored; ///< The fields that are columns of the table; others come from joins and are not posted.
    QList<int> m_writable;
    QString m_identity;
    QStringList m_keys;
};

} // namespace

QByteArray postDelta(tsql::Session &session, const Delta &delta, const TUpdateOptions &options)
{
    Poster poster(session, delta.fields, options);
    QVariantList lastInserted;
    for (const RowChange &change : delta.changes) {
        if (change.kind == RowChange::Inserted) {
            lastInserted << poster.insert(change);
            continue;
        }
        // Only insertions at the very end of the log count. After insert, update, insert, just the
        // last one is left to read back.
        lastInserted.clear();
        if (change.kind == RowChange::Modified)
            poster.update(change);
        else
            poster.remove(change);
    }
    return poster.readBack(lastInserted);
}

} // namespace quvex::server

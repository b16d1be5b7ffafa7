/*
 * Composes SQL text and its values as a list of pieces, and turns that list into text with
 * parameters at the very end. The constructor splits text into plain text and open markers, with()
 * replaces markers by values, and joining simply appends pieces. Because a bound value stays
 * attached to its own piece, fragments that use the same marker name do not clash. The statement()
 * method then names the parameters, fills in the session's values and throws for a marker still
 * open. The free functions build INSERT, UPDATE and DELETE from columns and values on top of this,
 * and Conditions does so for WHERE clauses.
 */
#include "shell/helpers/sql_text.h"

#include "platform/core/errors.h"
#include "platform/data/dataset_stream.h"
#include "platform/data/value.h"
#include "shell/session/session.h"

#include <QHash>

#include <algorithm>

namespace quvex {
namespace {

/// Keeps a statement well below the database's limits on rows and parameters.
constexpr qsizetype RowsPerInsert = 100;

// Names match without regard to case, and the first match wins. It is a template so that operator+
// gets an iterator it can write through, while the other callers search const lists.
template <class Values>
auto findNamed(Values &values, const QString &name)
{
    return std::ranges::find_if(
        values, [&](const NamedValue &value) { return value.first.compare(name, Qt::CaseInsensitive) == 0; });
}

NamedValues sessionValues()
{
    const Session &my = session();
    return {{"myOrgId", my.orgId},
            {"myEmpId", my.empId},
            {"myEmpCode", my.empCode},
            {"myEmpName", my.empName},
            {"myGroupId", my.groupId}};
}

/// What a marker for a value of the column is called.
QString markerName(const QString &column)
{
    // ASCII only, and the first character must be a letter: "H.CustName" gives "CustName", while
    // "[Order No]" or a Chinese column name gives "value". Such collisions are harmless, as
    // statement() numbers parameters that share a name.
    const auto isPlain = [](QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '_'); };
    const QString last = column.section('.', -1);
    return !last.isEmpty() && last[0].isLetter() && std::ranges::all_of(last, isPlain) ? last : "value";
}

/// A marker with its value, named after the column it is for.
Sql valueFor(const QString &column, const QVariant &value)
{
    return Sql::value(markerName(column), value);
}

Sql insertHead(const QString &table, const NamedValues &row, const char *values = " VALUES ")
{
    QStringList columns;
    for (const NamedValue &value : row)
        columns << quotedName(value.first);
    return QString("INSERT INTO %1 (%2)%3").arg(quotedName(table), columns.join(", "), values);
}

bool isEmptySql(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Sql>() && value.value<Sql>().isEmpty();
}

/// Whether a row set can carry the value: it is no piece of SQL and no list.
bool isPlainValue(const QVariant &value)
{
    return value.metaType() != QMetaType::fromType<Sql>() && value.typeId() != QMetaType::QVariantList
           && value.typeId() != QMetaType::QStringList;
}

bool haveSameColumns(const NamedValues &row, const NamedValues &other)
{
    // Order and exact spelling count here, unlike in findNamed(). Values are later matched to the
    // column list by position, so a row with the columns B, A may not join a run of A, B.
    return std::ranges::equal(row, other, {}, &NamedValue::first, &NamedValue::first);
}

/// Whether rows of the same columns can travel as a row set: two or more, each with a plain value for a column that
/// `common` leaves to them.
bool travelAsRowSet(std::span<const NamedValues> rows, const NamedValues &common)
{
    const auto isCommon = [&](const NamedValue &value) { return findNamed(common, value.first) != common.end(); };
    const auto isPlainRow = [](const NamedValues &row) {
        return std::ranges::all_of(row, isPlainValue, &NamedValue::second);
    };
    // When `common` covers every column of the rows, the stream would have no fields, so such rows
    // take the VALUES form. So do rows holding SQL: created() in each row brings in serverNow()
    // and rules the stream out, whereas the same stamp passed as `common` does not.
    return rows.size() > 1 && !std::ranges::all_of(rows.front(), isCommon) && std::ranges::all_of(rows, isPlainRow)
           && std::ranges::none_of(common, isEmptySql, &NamedValue::second);
}

/// The fields of a row set's stream, whose types its cells decide.
Fields rowSetFields(qsizetype count)
{
    Fields fields;
    // Counted from 1, to agree with the "[C1]", "[C2]" that the selecting side writes.
    for (qsizetype column = 1; column <= count; ++column)
        fields << Field{QString("C%1").arg(column), FieldType::Unknown};
    return fields;
}

} // namespace

Sql::Sql(const QString &text, const NamedValues &values)
{
    // `done` is the end of the text already taken over. "Id = :Id" becomes the text "Id = " and
    // the marker "Id"; the empty rest after it adds no piece.
    qsizetype done = 0;
    for (const ParameterMarker &marker : parameterMarkers(text)) {
        appendText(text.sliced(done, marker.offset - done));
        m_pieces << Piece{Piece::Marker, marker.name};
        done = marker.offset + marker.length;
    }
    appendText(text.sliced(done));
    if (!values.empty())
        *this = with(values);
}

void Sql::appendText(const QString &text)
{
    // Empty text leaves no piece behind, which is what lets isEmpty() simply test the list. The
    // separators in join() and between INSERT statements rely on that.
    if (!text.isEmpty())
        m_pieces << Piece{Piece::Text, text};
}

void Sql::appendValue(const QString &name, const QVariant &value)
{
    // A nested statement is spliced in piece by piece, with its bound values and its open markers.
    if (value.metaType() == QMetaType::fromType<Sql>()) {
        *this += value.value<Sql>();
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList items = value.toList();
        if (items.isEmpty())
            appendText("SELECT NULL WHERE 1 = 0"); // Unlike a plain NULL, this is right for NOT IN too.
        for (const QVariant &item : items) {
            appendText(&item == &items.first() ? "" : ", ");
            // Ids are written as numbers, so that a list of them may be of any length.
            const FieldType type = fieldTypeOf(item);
            // Any other item becomes a value under the list's name. The list 3, "A" for `ids`
            // gives "3, " and then a parameter; further texts get numbered names in statement().
            if (type == FieldType::Integer || type == FieldType::LargeInt)
                appendText(item.toString());
            else
                appendValue(name, item);
        }
    } else {
        m_pieces << Piece{Piece::Value, name, value};
    }
}

Sql Sql::value(const QString &name, const QVariant &value)
{
    Sql result;
    result.appendValue(name, value);
    return result;
}

Sql Sql::with(const NamedValues &values) const
{
    if (values.empty())
        return *this;
    Sql result;
    // One pass over the existing pieces: markers that arrive inside a spliced value are not looked
    // up again. With `filter` standing for "Id = :Id" and a value for `Id` in the same call, the
    // inner `:Id` remains open until a further with().
    for (const Piece &piece : m_pieces) {
        const auto value = piece.kind == Piece::Marker ? findNamed(values, piece.text) : values.end();
        if (value == values.end())
            result.m_pieces << piece;
        else
            result.appendValue(piece.text, value->second);
    }
    return result;
}

Sql &Sql::operator+=(const Sql &other)
{
    m_pieces += other.m_pieces;
    return *this;
}

Sql Sql::join(const QList<Sql> &pieces, const QString &separator)
{
    Sql result;
    for (const Sql &piece : pieces) {
        // Empty pieces bring no separator, so A, nothing, B joined by " AND " gives "A AND B".
        if (!result.isEmpty() && !piece.isEmpty())
            result.appendText(separator);
        result += piece;
    }
    return result;
}

Sql::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

Sql::Statement Sql::statement() const
{
    Statement result;
    QHash<QString, size_t> latest; // By lower-case name: the parameter that last stood for it.
    QHash<QString, QString> keys;  // The lower-case name of each spelling met.
    // Read when the statement is made, not when its pieces were composed. A value given earlier
    // for a name such as `myOrgId` takes precedence, since with() has already replaced that
    // marker.
    const NamedValues mine = sessionValues();
    for (const Piece &piece : m_pieces) {
        if (piece.kind == Piece::Text) {
            result.text += piece.text;
            continue;
        }
        const auto session = piece.kind == Piece::Marker ? findNamed(mine, piece.text) : mine.end();
        if (piece.kind == Piece::Marker && session == mine.end())
            throw Error("未提供参数 :" + piece.text + " 的值");
        const QVariant &value = piece.kind == Piece::Marker ? session->second : piece.value;
        const auto spelt = keys.constFind(piece.text);
        const QString key = spelt != keys.cend() ? *spelt : *keys.insert(piece.text, piece.text.toLower());
        const auto last = latest.constFind(key);
        const bool isKnown = last != latest.cend();
        size_t index = isKnown ? *last : 0;
        // A parameter is shared only with the latest one of its name, and only if type and value
        // agree; the type is compared too because QVariant can hold 1 and 1.0 equal. The values Id
        // = 5, 5, 7, 5 give :Id, :Id, :Id__1, :Id__2. A row set gets a new parameter each time,
        // which also spares comparing whole streams.
        if (const QVariant &known = isKnown ? result.parameters[index].value : QVariant();
            !isKnown || piece.kind == Piece::Rows || known.metaType() != value.metaType() || known != value) {
            index = result.parameters.size();
            latest.insert(key, index);
            result.parameters.push_back({isKnown ? QString("%1__%2").arg(piece.text).arg(index) : piece.text, value});
            if (piece.kind == Piece::Rows)
                result.parameters.back().dataType = FieldType::DataSet;
        }
        result.text += u':';
        result.text += result.parameters[index].name;
    }
    return result;
}

Conditions &Conditions::add(const Sql &term, const NamedValues &values)
{
    // The brackets keep an OR inside a term from mixing with the ANDs around it. An empty term is
    // dropped, as "()" would be invalid SQL.
    if (!term.isEmpty())
        m_terms << "(" + term.with(values) + ")";
    return *this;
}

Conditions &Conditions::addIf(bool wanted, const Sql &term, const NamedValues &values)
{
    return wanted ? add(term, values) : *this;
}

Conditions &Conditions::compare(const QString &column, const char *operation, const QVariant &value)
{
    // The column serves both as SQL text and as the source of the marker's name: "H.QuoNumber"
    // with "=" gives "H.QuoNumber = :QuoNumber".
    return addIf(!asText(value).isEmpty(), Sql(column + " " + operation + " ") + valueFor(column, value));
}

Conditions &Conditions::equals(const QString &column, const QVariant &value)
{
    return compare(column, "=", value);
}

Conditions &Conditions::contains(const QString &column, const QString &text)
{
    // Emptiness has to be tested before the pattern is made: containing("") is "%%", which
    // compare() would keep as a term, and that would drop rows where the column is NULL.
    return text.isEmpty() ? *this : compare(column, "LIKE", containing(text));
}

Conditions &Conditions::between(const QString &column, const QVariant &least, const QVariant &most)
{
    // Each bound is left out on its own when empty, giving a range open at that end. Both use the
    // same marker name, which statement() tells apart.
    return compare(column, ">=", least).compare(column, "<=", most);
}

Conditions &Conditions::days(const QString &column, QDate first, QDate last)
{
    // The upper bound is the start of the following day, exclusive, so with a last day of 31 March
    // a row from 23:59:59.9 still counts and one from 1 April 00:00 does not.
    return compare(column, ">=", first.startOfDay()).compare(column, "<", last.addDays(1).startOfDay());
}

Conditions::operator Sql() const
{
    return isEmpty() ? "1 = 1" : Sql::join(m_terms, " AND ");
}

Sql serverNow()
{
    // Being an Sql, it is spliced into the text instead of bound, so the server evaluates it when
    // the statement runs.
    return "GETDATE()";
}

QString containing(const QString &text)
{
    QString pattern = "%";
    for (const QChar character : text) {
        // A bracketed character is literal in LIKE: "50%_a" becomes "%50[%][_]a%".
        const bool isSpecial = character == '%' || character == '_' || character == '[';
        pattern += isSpecial ? QString("[%1]").arg(character) : QString(character);
    }
    return pattern + "%";
}

QVariant nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : text;
}

QVariant nullIfZero(const QVariant &number)
{
    return asNumber(number) == 0 ? QVariant() : number;
}

NamedValues operator+(NamedValues left, const NamedValues &right)
{
    for (const NamedValue &value : right) {
        // Replacing in place keeps the order and spelling of `left`; new names go to the end. A=1,
        // B=2 plus b=3, C=4 gives A=1, B=3, C=4. The insert functions depend on this order.
        if (const auto existing = findNamed(left, value.first); existing != left.end())
            existing->second = value.second;
        else
            left.push_back(value);
    }
    return left;
}

NamedValues stamped(const QString &action, const NamedValues &values)
{
    const NamedValues stamp{
        {action + "Id", session().empId}, {action + "By", session().empName}, {action + "Time", serverNow()}};
    // The given values stand on the right and so override the stamp: a caller that passes its own
    // CreateTime keeps it.
    return stamp + values;
}

NamedValues created(const NamedValues &values)
{
    return stamped("Create", values);
}

NamedValues updated(const NamedValues &values)
{
    return stamped("Update", values);
}

QString quotedName(const QString &name)
{
    QStringList parts = name.split('.');
    for (QString &part : parts) {
        // Brackets already present are taken off first, so that they are not escaped as part of
        // the name: "dbo.[Bill]" gives "[dbo].[Bill]", and "a]b" gives "[a]]b]". A dot separates
        // parts wherever it stands.
        if (part.startsWith('[') && part.endsWith(']'))
            part = part.sliced(1, part.size() - 2);
        part = "[" + part.replace("]", "]]") + "]";
    }
    return parts.join('.');
}

Sql insertSql(const QString &table, const NamedValues &values)
{
    return insertRowsSql(table, {values}, {});
}

Sql insertRowsSql(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common)
{
    Sql result;
    for (auto run = rows.begin(); run != rows.end();) {
        // Only neighbouring rows are grouped, which keeps the order of insertion: rows shaped A,
        // A, B, A make three runs.
        const auto end =
            std::find_if(run + 1, rows.end(), [&](const NamedValues &row) { return !haveSameColumns(row, *run); });
        const std::span<const NamedValues> same(run, end);
        result.appendText(result.isEmpty() ? "" : ";\n");
        result += travelAsRowSet(same, common) ? Sql::insertSelected(table, same, common)
                                               : Sql::insertValues(table, same, common);
        run = end;
    }
    return result;
}

// Written piece by piece, as a contract's lines make thousands of values.
Sql Sql::insertValues(const QString &table, std::span<const NamedValues> rows, const NamedValues &common)
{
    Sql result;
    QStringList markers;
    for (size_t place = 0; place < rows.size(); ++place) {
        const NamedValues row = rows[place] + common;
        // A new INSERT starts at every hundredth row, so 250 rows make statements of 100, 100 and
        // 50. The marker names are worked out once for each of them, as all rows here have the
        // same columns.
        if (place % RowsPerInsert == 0) {
            result.appendText(place == 0 ? "" : ";\n");
            result += insertHead(table, row);
            markers.clear();
            for (const NamedValue &value : row)
                markers << markerName(value.first);
        } else {
            result.appendText(",\n");
        }
        result.appendText("(");
        bool hasValue = false; // As Sql::join, no separator stands beside a piece of SQL that is empty.
        for (size_t column = 0; column < row.size(); ++column) {
            const QVariant &value = row[column].second;
            if (isEmptySql(value))
                continue;
            result.appendText(std::exchange(hasValue, true) ? ", " : "");
            result.appendValue(markers[qsizetype(column)], value);
        }
        result.appendText(")");
    }
    return result;
}

// The values that differ from row to row travel as one dataset stream, so that the server neither parses thousands of
// parameters nor compiles a statement for each save: the text stays the same for rows of the same columns.
Sql Sql::insertSelected(const QString &table, std::span<const NamedValues> rows, const NamedValues &common)
{
    const NamedValues shape = rows.front() + common; // the rows' own columns first, in their order
    std::vector<size_t> own;
    QList<Sql> selected;
    for (size_t column = 0; column < shape.size(); ++column) {
        const QString &name = shape[column].first;
        // `common` wins over a row's own value, so such a column is left out of the stream. Rows
        // of SteelCode, HeadId, Qty with a common HeadId give `own` = 0, 2 and select [C1],
        // :HeadId, [C2].
        if (column < rows.front().size() && findNamed(common, name) == common.end()) {
            own.push_back(column);
            selected << Sql(QString("[C%1]").arg(own.size()));
        } else {
            selected << valueFor(name, shape[column].second);
        }
    }

    DatasetWriter writer(rowSetFields(qsizetype(own.size())));
    for (const NamedValues &row : rows) {
        for (const size_t column : own)
            writer.add(row[column].second);
    }
    return insertFromRows(table, shape, selected, writer.finish());
}

Sql Sql::insertFromRows(const QString &table, const NamedValues &shape, const QList<Sql> &selected, QByteArray stream)
{
    // Only the names in `shape` are used, and `selected` must match them in number and order. The
    // result reads like "INSERT INTO [T] ([A], [B]) SELECT [C1], :B FROM :rows".
    Sql result = insertHead(table, shape, " SELECT ") + Sql::join(selected, ", ");
    result.appendText(" FROM ");
    result.m_pieces << Piece{Piece::Rows, "rows", std::move(stream)};
    return result;
}

RowSet::RowSet(const QStringList &columns) : m_columns(columns), m_cells(rowSetFields(columns.size())) {}

Sql insertRowsSql(const QString &table, RowSet rows, const NamedValues &common)
{
    if (rows.isEmpty())
        return {};
    NamedValues shape;
    QList<Sql> selected;
    for (const QString &column : std::as_const(rows.m_columns)) {
        // The cells are already written, so a common value can't take a column's place here as it
        // does for rows of NamedValues; a repeated name is refused instead.
        if (findNamed(common, column) != common.end())
            throw Error("重复的列 " + column);
        shape.emplace_back(column, QVariant());
        selected << Sql(QString("[C%1]").arg(shape.size()));
    }
    for (const NamedValue &value : common) {
        shape.push_back(value);
        selected << valueFor(value.first, value.second);
    }
    return Sql::insertFromRows(table, shape, selected, rows.m_cells.finish());
}

Sql updateSql(const QString &table, const NamedValues &values, const Sql &where)
{
    QList<Sql> assignments;
    for (const auto &[column, value] : values)
        assignments << Sql(quotedName(column) + " = ") + valueFor(column, value);
    // Needs at least one value and a condition that is not an empty Sql, or the text is
    // incomplete. One value, Qty, and byId(7) give "UPDATE [T] SET [Qty] = :Qty WHERE Id = :Id".
    return Sql("UPDATE " + quotedName(table) + " SET ") + Sql::join(assignments, ", ") + " WHERE " + where;
}

Sql upsertSql(const QString &table, const Sql &where, const NamedValues &changes, const NamedValues &newRow)
{
    // `newRow` must be complete in itself, as nothing from `changes` or `where` is merged into it.
    // The condition appears twice, and its values can share parameters.
    return Sql("IF EXISTS (SELECT 1 FROM " + quotedName(table) + " WHERE ") + where + ") "
           + updateSql(table, changes, where) + " ELSE " + insertSql(table, newRow);
}

Sql deleteSql(const QString &table, const Sql &where)
{
    return Sql("DELETE FROM " + quotedName(table) + " WHERE ") + where;
}

Sql byId(const QVariant &id)
{
    // The id is bound at once, so the surrounding statement may use `:Id` for something else. An
    // Sql, such as the identity from SqlBatch::insertRow(), works as the id too.
    return {"Id = :Id", {{"Id", id}}};
}

} // namespace quvex

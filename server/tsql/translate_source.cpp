// The translator's part for FROM: tables, views, table variables, table functions, STRING_SPLIT, VALUES lists and
// derived tables.

#include "server/tsql/connection.h"
#include "server/tsql/interpreter.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

#include <ranges>

namespace quvex::tsql {

namespace {

/// Views and common tables that each use the one before twice multiply beyond what could ever be prepared.
constexpr int MaxWeight = 5000;

// `column` goes into the SQL as it stands, so a name that needs quotes must arrive quoted.
Operand columnOf(const std::string &alias, const std::string &column, const Type &type)
{
    Operand result = Operand::ofSql(type, alias + "." + column);
    result.isColumn = true;
    if (type.isWhole())
        result.type.precision = 0;
    return result;
}

/// The columns of a table in memory, and as `key` what tells their shape from others.
std::vector<Type> columnTypes(const ast::Table &table, std::string &key)
{
    // The declarations are appended in column order after whatever `key` already holds, so a
    // caller's prefix stays in front, and tables with equal declarations add the same text.
    std::vector<Type> types;
    for (const ast::ColumnDefinition &column : table.columns) {
        types.push_back(column.type);
        key += " " + storageDeclaration(column.type);
    }
    return types;
}

// Cuts the text at each separator. "a,b," with "," has pieces beginning at 0, 2 and 4, which gives
// the rows ("a", 1), ("b", 2) and ("", 3). Empty text still gives one empty piece; null text gives
// no rows.
std::shared_ptr<HeldTable> split(Arguments arguments)
{
    auto pieces = std::make_shared<HeldTable>();
    const std::string &text = arguments[0].text();
    const std::string &separator = arguments[1].text();
    if (characterCount(separator) != 1)
        fail("The separator of STRING_SPLIT must be one character");
    for (std::size_t begin = 0; !arguments[0].isNull() && begin <= text.size();) {
        // After the last separator find() returns npos, which min() turns into the end of the
        // text. The step below then carries `begin` past the size, which ends the loop.
        const std::size_t end = std::min(text.find(separator, begin), text.size());
        pieces->append(
            {SqlValue::ofText(text.substr(begin, end - begin)), SqlValue::ofInteger(std::ssize(pieces->rows()) + 1)});
        begin = end + separator.size();
    }
    return pieces;
}

} // namespace

std::string Translator::newAlias()
{
    // Taking an alias counts as one table read, so the sources inside a view are counted too, as
    // each is translated.
    addWeight(1);
    // No table can have such a name, which a common table would otherwise hide.
    return "\"#" + std::to_string(++m_aliasCount) + "\"";
}

void Translator::addWeight(int tables)
{
    // The sum is checked after adding: 5000 still passes, 5001 fails.
    m_weight += tables;
    if (m_weight > MaxWeight)
        fail("The statement reads too many tables");
}

std::string Translator::from(const std::vector<ast::Source> &sources)
{
    // Indexed by the value of ast::Join, so both must keep the same order.
    static const char *const keywords[] = {", ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
    std::deque<Relation> &relations = m_context.scope->relations;
    // A bracketed group calls this again on the same scope, which may already hold relations from
    // outside the group. Only those from `first` on belong to this list.
    const std::size_t first = relations.size();
    std::string sql;
    for (const ast::Source &each : sources) {
        const std::size_t before = relations.size();
        sql += (sql.empty() ? "" : keywords[int(each.join)]) + source(each);
        if (each.on)
            sql += " ON " + condition(*each.on).sql;
        // A left join can leave the newly added relations without a row, a right join the earlier
        // ones, a full join both. In `a LEFT JOIN b RIGHT JOIN c`, the first join marks b and the
        // second marks a and b, but not c. ON is translated before its own join sets any mark.
        for (std::size_t i = first; i < relations.size(); ++i) {
            if (each.join == ast::Join::Full || each.join == (i < before ? ast::Join::Right : ast::Join::Left))
                relations[i].outerJoined = true;
        }
    }
    return sql;
}

std::string Translator::source(const ast::Source &source)
{
    using enum ast::Source::Form;
    // A group gets no alias of its own: its members enter the current scope directly, so the
    // statement can still name them from outside the brackets.
    if (source.form == Group)
        return "(" + from(source.group) + ")";

    Relation relation;
    relation.name = source.alias.empty() ? source.table.name : source.alias;
    relation.alias = newAlias();
    // Taken before the Override below replaces m_context.scope, because the check for duplicate
    // names and the final push_back need the scope of this SELECT, not the outer one.
    Scope &scope = *m_context.scope;
    std::string sql;
    try {
        // It sees the queries around this one, but not its neighbours.
        const Override outside(m_context.scope, scope.outer);
        sql = source.form == Table      ? namedSource(source.table, relation)
              : source.form == Function ? functionSource(source, relation)
              : source.form == Values   ? valuesSource(source, relation)
                                        : derivedSource(query(*source.query), relation);
        rename(relation.fields, source.columnNames);
        // `t JOIN t` fails here, while `t JOIN t AS u` passes. Members of groups count as well,
        // since they share the scope.
        if (std::ranges::any_of(scope.relations, [&](auto &other) { return sameName(other.name, relation.name); }))
            fail("The name '" + relation.name + "' is used twice in FROM");
    } catch (SqlError &error) {
        error.locate(source.line);
        throw;
    }
    // Added only once it is fully translated. `relation` is moved from here, so the alias is read
    // back from the stored element.
    scope.relations.push_back(std::move(relation));
    return sql + " AS " + scope.relations.back().alias;
}

std::string Translator::namedSource(const ast::TableName &name, Relation &relation)
{
    if (name.slot != ast::NoSlot)
        return variableSource(name, relation);

    // Searched from the last to the first, so that a later common table hides an earlier one of
    // the same name. Any match also hides a view or stored table.
    for (CommonTable *table : m_context.commonTables | std::views::reverse) {
        if (!sameName(table->definition->name, name.name))
            continue;
        if (table->columns.empty())
            fail("The recursive '" + name.name + "' must begin with a SELECT that does not read it, and UNION ALL");
        // Reading itself adds no weight beyond its alias. Any other read adds the whole weight
        // again: a common table of weight 10 that is read twice costs 22, with the two aliases.
        if (table->isBeingDefined)
            table->selfAlias = relation.alias;
        else
            addWeight(table->weight);
        // Called only to fill the fields; the SQL it returns is dropped, and the common table is
        // read by its alias.
        derivedSource({{}, table->columns}, relation);
        return table->alias;
    }

    const std::optional<Catalog::Object> object = m_connection.catalog.find(name.name);
    if (object && object->kind == ast::ObjectKind::View)
        return expandedSource(*object->routine, {}, relation);
    relation.source = name;
    addTableFields(m_connection.catalog.table(name.name), true, relation);
    return quotedName(relation.table->name);
}

std::string Translator::variableSource(const ast::TableName &name, Relation &relation)
{
    relation.source = name;
    addTableFields(m_program.tables[name.slot], false, relation);
    // The slot is not part of the key but an argument in the SQL, looked up in the running call's
    // frame when rows are wanted. The closure holds the connection, not this translator.
    std::string key = "table variable";
    const auto ofRunningCall = [&connection = m_connection](Arguments slot) {
        return connection.state.frame->table(int(slot[0].integer()));
    };
    // Completes `key` as a side effect of columnTypes(), so it must come before the key is used.
    const RowSource rows{columnTypes(*relation.table, key), 1, ofRunningCall};
    return m_connection.sqlite.rowSource(key, rows) + "(" + std::to_string(name.slot) + ")";
}

std::string Translator::functionSource(const ast::Source &source, Relation &relation)
{
    if (sameName(source.table.name, "STRING_SPLIT"))
        return splitSource(source, relation);
    const std::optional<Catalog::Object> object = m_connection.catalog.find(source.table.name);
    if (!object || (object->kind != ast::ObjectKind::InlineFunction && object->kind != ast::ObjectKind::TableFunction))
        fail("'" + source.table.name + "' is not a known table function");
    const ast::Unit &routine = *object->routine;
    const Operands arguments = routineArguments(routine, source.arguments);
    if (routine.kind == ast::ObjectKind::InlineFunction)
        return expandedSource(routine, arguments, relation);

    // The result table is the variable right after the parameters: with two parameters, slot 2.
    const int resultSlot = routine.parameterCount;
    addTableFields(routine.variables[resultSlot].table, false, relation);
    // The callback takes a shared pointer to the result table from the callee's frame, so the rows
    // can be returned after the call.
    const auto produce = [callee = Callee(m_connection, routine), resultSlot](Arguments values) {
        std::shared_ptr<HeldTable> rows;
        callee.call(values, [&](Frame &frame) { rows = frame.table(resultSlot); });
        return rows;
    };
    std::string key = signatureOf(routine);
    const RowSource rows{columnTypes(*relation.table, key), routine.parameterCount, produce};
    return m_connection.sqlite.rowSource(key, rows) + "(" + sqlList(arguments) + ")";
}

std::string Translator::splitSource(const ast::Source &source, Relation &relation)
{
    Operands arguments = values(source.arguments);
    if (arguments.size() != 2 && arguments.size() != 3)
        fail("Wrong number of arguments for STRING_SPLIT");
    const RowSource rows{{Type::text(), {Kind::BigInt}}, 2, split};
    relation.fields.push_back({"value", columnOf(relation.alias, columnAlias(0), rows.columns[0])});
    if (arguments.size() == 3)
        relation.fields.push_back({"ordinal", columnOf(relation.alias, columnAlias(1), rows.columns[1])});
    // The row source takes two arguments, the text and the separator.
    arguments.resize(2);
    for (Operand &argument : arguments)
        argument = m_builder.converted(std::move(argument), Type::text());
    return m_connection.sqlite.rowSource("STRING_SPLIT", rows) + "(" + sqlList(arguments) + ")";
}

/// A view or an inline function becomes a derived table, so that SQLite plans it together with the statement.
std::string Translator::expandedSource(const ast::Unit &routine, const Operands &arguments, Relation &relation)
{
    // The fresh context has no scope and no common tables, so the body cannot see names of the
    // statement that reads it. Only the arguments are handed in.
    const Override ownNames(m_context, {.arguments = &arguments});
    try {
        const std::string sql = derivedSource(query(*routine.query), relation);
        rename(relation.fields, routine.columnNames);
        return sql;
    } catch (SqlError &error) {
        error.locate(routine.query->line, routine.name);
        throw;
    }
}

std::string Translator::valuesSource(const ast::Source &source, Relation &relation)
{
    std::vector<Operands> rows;
    for (const ast::Expressions &row : source.rows)
        rows.push_back(values(row));
    // Relies on at least one row, and on every row being as long as the first.
    for (std::size_t i = 0; i < rows[0].size(); ++i) {
        // Pointers into `rows`, so that what unify() changes is in the operands when the list is
        // written below.
        std::vector<Operand *> column;
        for (Operands &row : rows)
            column.push_back(&row[i]);
        const Type type = m_builder.unify(column);
        // SQLite itself calls the columns of VALUES column1, column2 and so on, hence i + 1. The
        // names stay empty until source() applies the column list.
        relation.fields.push_back({{}, Operand::ofSql(type, relation.alias + ".column" + std::to_string(i + 1))});
    }
    std::vector<std::string> list;
    for (const Operands &row : rows)
        list.push_back("(" + sqlList(row) + ")");
    return "(VALUES " + joined(list) + ")";
}

std::string Translator::derivedSource(const TranslatedQuery &query, Relation &relation)
{
    for (const QueryColumn &column : query.columns) {
        Operand result = columnOf(relation.alias, columnAlias(relation.fields.size()), column.value.type);
        // Keeps the link to the stored column, if there is one, through each level of nesting.
        result.origin = column.value.origin;
        relation.fields.push_back({column.name, std::move(result)});
    }
    return "(" + query.sql + ")";
}

void Translator::addTableFields(const ast::TablePtr &table, bool isStored, Relation &relation)
{
    // The relation shares ownership of the table, which the `computed` pointers set below point
    // into.
    relation.table = table;
    relation.fields.reserve(table->columns.size());
    for (const ast::ColumnDefinition &column : table->columns) {
        const std::size_t position = relation.fields.size();
        Operand result =
            columnOf(relation.alias, isStored ? quotedName(column.name) : columnAlias(position), column.type);
        // Only stored columns have an origin; those of a table variable or function result are
        // read as c0, c1 and so on.
        if (isStored)
            result.origin = {table.get(), int(position)};
        relation.fields.push_back({column.name, std::move(result), column.computed.get()});
    }
}

} // namespace quvex::tsql

// The translator's part for queries: SELECT with its items, grouping, ordering, limits, compounds and common tables.

#include "server/tsql/connection.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

namespace {

/// The position of the item that an ORDER BY names by number or by name, if it does.
std::optional<std::size_t> orderedItem(const ast::Expression &key, const QueryColumns &items, bool isCompound)
{
    // Positions count from 1 in SQL and from 0 here: with three items, ORDER BY 2 gives 1, while 0
    // and 4 fail.
    if (key.form == ast::Expression::Form::Literal && key.type.isWhole()) {
        if (key.value.integer() < 1 || key.value.integer() > std::ssize(items))
            fail("ORDER BY " + std::to_string(key.value.integer()) + " is not the position of a column", key.line);
        return key.value.integer() - 1;
    }
    // For a single SELECT, a qualified name means a column of a table, not an item. After UNION
    // the tables are out of reach, so the qualifier is ignored and the name alone is looked up. If
    // several items share it, the first is taken.
    if (key.form == ast::Expression::Form::Column && (key.qualifier.empty() || isCompound)) {
        const auto item =
            std::ranges::find_if(items, [&](const QueryColumn &each) { return sameName(each.name, key.name); });
        if (item != items.end())
            return item - items.begin();
    }
    if (isCompound)
        fail("After UNION, ORDER BY can only name the result's columns", key.line);
    // Nothing found means that the key is an expression, which orderBy() then translates.
    return {};
}

/// SQLite builds an index for joining a derived table only on a column whose storage type it knows.
std::string itemSql(const Operand &item)
{
    // A plain column already has a type that SQLite knows, and for NULL there is none to state.
    if (item.isColumn || item.type.kind == Kind::Null)
        return item.sql;
    return "CAST(" + item.sql + " AS " + storageClass(item.type) + ")" + (item.type.isText() ? Collated : "");
}

/// The columns of a recursive table as far as they are known from its first SELECT. A text may grow in the recursion.
QueryColumns recursionColumns(QueryColumns columns)
{
    for (QueryColumn &column : columns) {
        Type type = column.value.type;
        // Only the kind is kept, so a text of length 3 in the first SELECT does not cut longer
        // texts of later rounds. A decimal keeps its whole type. The SQL stays empty, since only
        // names and types are known at this point.
        if (type.kind != Kind::Decimal)
            type = {type.kind};
        column.value = Operand::ofSql(type, {});
    }
    return columns;
}

} // namespace

std::string columnAlias(std::size_t position)
{
    // SelectParts::sql() gives these names to the items of each SELECT, and whatever wraps a query
    // reads its columns by them; subquery() even writes c0 out. A change here must be made there
    // too.
    return "c" + std::to_string(position);
}

void rename(QueryColumns &fields, const ast::Names &names)
{
    // An empty list leaves the names as they are; any other must cover all the columns.
    if (!names.empty() && names.size() != fields.size())
        fail("The list of column names has " + std::to_string(names.size()) + " names for "
             + std::to_string(fields.size()) + " columns");
    for (std::size_t i = 0; i < names.size(); ++i)
        fields[i].name = names[i];
}

Column QueryColumn::describe() const
{
    Column column = describeColumn(name, value.type);
    // Only a value that comes straight from a column of a table has such an origin; a calculated
    // one keeps what describeColumn() says.
    if (const ast::Table *table = value.origin.table) {
        const ast::ColumnDefinition &definition = table->columns[value.origin.position];
        // An outer join can make even a NOT NULL column NULL.
        column.nullable = definition.nullable || value.origin.outerJoined;
        column.identity = definition.identity.has_value();
        column.computed = definition.computed != nullptr;
        column.sourceTable = QString::fromStdString(table->name);
        column.sourceColumn = QString::fromStdString(definition.name);
    }
    return column;
}

std::vector<Type> TranslatedQuery::types() const
{
    std::vector<Type> list;
    for (const QueryColumn &column : columns)
        list.push_back(column.value.type);
    return list;
}

std::string Translator::SelectParts::sql() const
{
    std::vector<std::string> list;
    // The size of the list is the position of the item about to be added, so the names run c0, c1
    // and so on without gaps.
    for (const QueryColumn &item : items)
        list.push_back(itemSql(item.value) + " AS " + columnAlias(list.size()));
    // Hidden keys follow the items, since orderBy() refers to them by position: with two items,
    // the first hidden key is column 3.
    for (const Operand &key : hiddenKeys)
        list.push_back(key.collatedSql());
    // There may be no items at all: in SELECT @n = @n + 1 FROM t the interpreter calculates
    // everything, yet the query must still deliver one row for each row of t. Hence the 1.
    const std::string rows =
        (distinct ? "SELECT DISTINCT " : "SELECT ") + (list.empty() ? "1" : joined(list)) + clauses + order + limit;
    if (hiddenKeys.empty())
        return rows;
    // The outer SELECT drops the hidden keys again. Order and limit stay inside, where the keys
    // exist and the limit picks rows by them.
    std::vector<std::string> shown;
    while (shown.size() < items.size())
        shown.push_back(columnAlias(shown.size()));
    return "SELECT " + joined(shown) + " FROM (" + rows + ")";
}

TranslatedQuery Translator::query(const ast::Query &query)
{
    return queryBody(query, nullptr);
}

/// `defined` is the common table whose definition this is.
TranslatedQuery Translator::queryBody(const ast::Query &query, CommonTable *defined)
{
    const NestingGuard guard(m_queryDepth, MaxQueryDepth, query.line);
    // Sets the list to itself only so that it is restored at the end: the tables that with() adds
    // are visible in this query and in those inside it, but not after it.
    const Override ownCommonTables(m_context.commonTables, m_context.commonTables);
    // A deque, because the context keeps pointers to its elements, and these stay valid while more
    // are added at the end.
    std::deque<CommonTable> commonTables;
    // Comes before the SELECTs, which can find a common table only once it is in the context.
    const std::string prefix = with(query, commonTables);

    TranslatedQuery result;
    if (query.selects.size() == 1) {
        SelectParts parts = select(query.selects[0], &query);
        // The braces are evaluated from left to right, so sql() reads the items before they are
        // moved away.
        result = {parts.sql(), std::move(parts.items), parts.hasOneRowAtMost};
    } else {
        result = compound(query, defined);
    }
    result.sql = prefix + result.sql;
    return query.concatenated ? concatenated(result) : result;
}

std::string Translator::with(const ast::Query &query, std::deque<CommonTable> &tables)
{
    std::vector<std::string> definitions;
    for (const ast::CommonTable &definition : query.with) {
        CommonTable &table = tables.emplace_back();
        table.definition = &definition;
        table.alias = newAlias();
        const int weightBefore = m_weight;
        // Registered before its own body is translated, so that the body can refer to the table
        // itself. Later definitions of the same WITH find it as well.
        m_context.commonTables.push_back(&table);
        TranslatedQuery body = queryBody(*definition.query, &table);
        table.columns = std::move(body.columns);
        rename(table.columns, definition.columnNames);
        table.isBeingDefined = false;
        // What translating the body has added to m_weight.
        table.weight = m_weight - weightBefore;
        definitions.push_back(table.alias + " AS (" + body.sql + ")");
    }
    return definitions.empty() ? "" : "WITH " + joined(definitions) + " ";
}

TranslatedQuery Translator::compound(const ast::Query &query, CommonTable *defined)
{
    std::vector<SelectParts> selects;
    std::vector<std::string> selfAliases;
    for (const ast::Select &each : query.selects) {
        // Without the query, since an ORDER BY after a UNION belongs to the whole result and is
        // added at the end.
        selects.push_back(select(each, nullptr));
        if (selects.back().items.size() != selects.front().items.size())
            fail("The queries of a " + each.combination + " differ in their number of columns", query.line);
        // Takes the alias under which this SELECT read the table being defined and clears it for
        // the next. Each entry thus tells whether its own SELECT is recursive, and an empty one
        // means that it is not.
        selfAliases.push_back(defined ? std::exchange(defined->selfAlias, {}) : std::string());
        // The later SELECTs may read the table itself, so its columns must be known, under their
        // final names, before the second one is translated.
        if (defined && selects.size() == 1) {
            defined->columns = recursionColumns(selects[0].items);
            rename(defined->columns, defined->definition->columnNames);
        }
    }

    // Judged by the last SELECT alone.
    const bool isRecursive = !selfAliases.back().empty();
    for (std::size_t i = 0; i < selects.front().items.size(); ++i) {
        std::vector<Operand *> column;
        for (SelectParts &parts : selects) {
            column.push_back(&parts.items[i].value);
            // In a recursion each SELECT is converted to the types taken from the first, because
            // those are the types with which the recursive part was translated.
            if (isRecursive)
                *column.back() = m_builder.converted(std::move(*column.back()), defined->columns[i].value.type);
        }
        // Works through pointers, so the items of the SELECTs themselves change before their SQL
        // is written below.
        m_builder.unify(column);
    }
    // Copied after the types were unified and before countRecursion() adds its counter, which
    // therefore stays out of the visible columns.
    TranslatedQuery result{{}, selects.front().items};
    if (isRecursive)
        countRecursion(selects, selfAliases);

    for (std::size_t i = 0; i < selects.size(); ++i) {
        const std::string sql = selects[i].sql();
        // SQLite accepts LIMIT only at the end of a compound, so a member with a TOP of its own is
        // wrapped in a SELECT.
        result.sql += (i ? " " + query.selects[i].combination + " " : "")
                      + (selects[i].limit.empty() ? sql : "SELECT * FROM (" + sql + ")");
    }
    result.sql += orderBy(query, result.columns, nullptr) + limit(query.fetch.get(), query.offset.get());
    return result;
}

/// Adds a hidden last column that counts the rounds, and ends a recursion that does not end by itself.
void Translator::countRecursion(std::vector<SelectParts> &selects, const std::vector<std::string> &selfAliases)
{
    const auto nextRound = [](Arguments arguments) {
        const std::int64_t most = arguments[1].integer();
        // The first rows have round 0. With a limit of 100, a row of round 99 still leads to round
        // 100, and a row of round 100 fails if it is to be continued. A limit of 0 means none.
        if (most > 0 && arguments[0].integer() >= most)
            fail("递归超过了 " + std::to_string(most) + " 层");
        return SqlValue::ofInteger(arguments[0].integer() + 1);
    };
    for (std::size_t i = 0; i < selects.size(); ++i) {
        Operand round = m_builder.wholeNumber(0);
        if (!selfAliases[i].empty()) {
            // The counter stands right after the visible columns: with two of them it is c2. The
            // position is taken from the size of the items, so it must be read before the counter
            // is appended below.
            Operand previous = Operand::ofSql(round.type, selfAliases[i] + "." + columnAlias(selects[i].items.size()));
            round = m_builder.apply({"next round", round.type, nextRound},
                                    operandsOf(std::move(previous), m_builder.wholeNumber(m_maxRecursion)));
        }
        selects[i].items.push_back({{}, std::move(round)});
    }
}

/// `ordered` is the query whose ORDER BY belongs to this SELECT alone.
Translator::SelectParts Translator::select(const ast::Select &select, const ast::Query *ordered,
                                           Accumulation *accumulation)
{
    SelectParts parts;
    parts.distinct = select.distinct;
    // OFFSET and FETCH belong to the ORDER BY of the query, TOP to the SELECT; with an OFFSET, TOP
    // is not looked at.
    parts.limit = ordered && ordered->offset ? limit(ordered->fetch.get(), ordered->offset.get())
                                             : limit(select.top.get(), nullptr);

    Scope scope;
    // The link by which resolve() finds columns of the surrounding query from inside a subquery.
    scope.outer = m_context.scope;
    const Override inSelect(m_context.scope, &scope);
    // FROM is translated first, though SQL writes the items before it: it fills the scope with the
    // relations that all the other clauses look up.
    if (!select.from.empty())
        parts.clauses = " FROM " + from(select.from);
    if (select.where)
        parts.clauses += " WHERE " + condition(*select.where).sql;
    parts.clauses += groupBy(select);

    // Columns read in FROM, WHERE and GROUP BY need not be grouped, so their notes are dropped.
    // From here on the notes count, and aggregates are allowed.
    scope.ungrouped.clear();
    scope.allowsAggregates = true;
    if (accumulation)
        addAssignedItems(select, parts.items, *accumulation);
    else
        addItems(select, parts.items);
    // SQLite takes a query for an aggregate one only by its GROUP BY or its items.
    if (select.having && select.groupBy.empty() && !scope.hasAggregate) {
        Operand &first =
            (parts.items.empty() ? parts.items.emplace_back("", m_builder.wholeNumber(1)) : parts.items[0]).value;
        // count(*) is never negative, so the value stays as it was, but its presence makes SQLite
        // treat the query as one over a single group.
        first = Operand::ofSql(first.type, "iif(count(*) < 0, NULL, " + first.sql + ")");
    }
    if (select.having)
        parts.clauses += " HAVING " + condition(*select.having).sql;
    if (ordered)
        parts.order = orderBy(*ordered, parts.items, &parts.hiddenKeys);

    const bool isGrouped = scope.hasAggregate || select.having || !select.groupBy.empty();
    // Checked last, so that columns in HAVING and ORDER BY are covered as well as those in the
    // items.
    if (isGrouped && !scope.ungrouped.empty())
        fail("The column '" + scope.ungrouped.front() + "' is neither in GROUP BY nor inside an aggregate");
    // subquery() relies on this to leave out its aggregate. The limit is compared as text, so TOP
    // 1 counts, while a limit with an OFFSET, such as " LIMIT 1 OFFSET 2", does not, though it too
    // gives one row at most.
    parts.hasOneRowAtMost = select.from.empty() || (isGrouped && select.groupBy.empty()) || parts.limit == " LIMIT 1";
    return parts;
}

void Translator::addItems(const ast::Select &select, QueryColumns &items)
{
    Scope &scope = *m_context.scope;
    for (const ast::SelectItem &item : select.items) {
        const ast::Expression &expression = *item.value;
        if (expression.form != Form::Star) {
            // An unnamed column takes its name as the table spells it, not as the query does.
            // Other expressions without an alias stay unnamed.
            const bool keepsName = item.alias.empty() && expression.form == Form::Column;
            items.push_back({keepsName ? resolve(expression).field.name : item.alias, value(expression)});
            continue;
        }
        const std::size_t before = items.size();
        // A star covers the relations of this SELECT only, not those of outer queries.
        for (const Relation &relation : scope.relations) {
            for (const QueryColumn &field : relation.fields) {
                if (expression.qualifier.empty() || sameName(relation.name, expression.qualifier))
                    items.push_back({field.name, read({scope, relation, field})});
            }
        }
        // Nothing was added if there is no FROM, or if no relation has the name before the star.
        if (items.size() == before)
            fail("There is no table for " + (expression.qualifier.empty() ? "*" : expression.qualifier + ".*"),
                 expression.line);
    }
}

void Translator::addAssignedItems(const ast::Select &select, QueryColumns &items, Accumulation &accumulation)
{
    // assignedValue() appends to these items the parts that the query has to deliver.
    accumulation.columns = &items;
    // All targets are collected before any value is translated, because an item may read a
    // variable that a later one assigns: in SELECT @a = @b, @b = Name, the first must see @b as
    // the previous row left it.
    for (const ast::SelectItem &item : select.items)
        accumulation.targets.push_back(item.target);
    const Override accumulating(m_accumulation, &accumulation);
    for (const ast::SelectItem &item : select.items) {
        Operand result = value(*item.value);
        // Only the evaluator is kept. It runs once the row is there and reads the delivered parts
        // by their positions.
        accumulation.values.push_back({result.type, std::move(result.evaluate)});
    }
}

std::string Translator::groupBy(const ast::Select &select)
{
    std::vector<std::string> keys;
    for (const Operand &key : values(select.groupBy)) {
        // What the interpreter can calculate without a row is the same for all rows, such as a
        // constant or a variable. SQLite would moreover take a whole number for the position of an
        // item.
        if (key.evaluate)
            fail("Each expression of GROUP BY must contain a column");
        // Kept without the collation, since operand() and read() compare the key with the plain
        // SQL of an expression.
        m_context.scope->groupKeys.push_back(key.sql);
        keys.push_back(key.collatedSql());
    }
    return keys.empty() ? "" : " GROUP BY " + joined(keys);
}

/// `hiddenKeys` is null after a UNION, which can only be ordered by its items.
std::string Translator::orderBy(const ast::Query &query, const QueryColumns &items, Operands *hiddenKeys)
{
    std::vector<std::string> keys;
    for (const ast::OrderItem &key : query.order) {
        const std::string direction = key.descending ? " DESC" : "";
        if (const std::optional<std::size_t> position = orderedItem(*key.value, items, !hiddenKeys)) {
            // orderedItem() counts from 0, SQLite from 1.
            keys.push_back(std::to_string(*position + 1) + direction);
            continue;
        }
        Operand result = value(*key.value);
        if (result.constant) // SQLite would take it for a position
            continue;
        // SQLite lets an item use the columns of an outer query, but not ORDER BY.
        if (!result.isColumn && (m_context.scope->outer || m_context.arguments)) {
            hiddenKeys->push_back(std::move(result));
            // The key was just added, so with two items the first hidden key gets position 3.
            keys.push_back(std::to_string(items.size() + hiddenKeys->size()) + direction);
        } else {
            keys.push_back(result.collatedSql() + direction);
        }
    }
    return keys.empty() ? "" : " ORDER BY " + joined(keys);
}

std::string Translator::limit(const ast::Expression *count, const ast::Expression *offset)
{
    const auto rows = [this](const ast::Expression &expression) {
        // The number holds for the whole query, so it cannot depend on a row; a column in it, even
        // one of an outer query, is not found.
        const Override noColumns(m_context.scope, nullptr);
        const Operand number = m_builder.converted(value(expression), {Kind::BigInt});
        // A constant is checked now and written as it is, which is also what lets select()
        // recognize a limit of one row.
        if (number.constant && !number.constant->isNull() && number.constant->integer() >= 0)
            return number.sql;
        // Other numbers are known only when the statement runs. Without this check SQLite would
        // take a negative limit for no limit at all.
        const auto check = [](Arguments arguments) {
            if (arguments[0].isNull() || arguments[0].integer() < 0)
                fail("A number of rows can be neither NULL nor negative");
            return arguments[0];
        };
        return m_builder.apply({"number of rows", number.type, check, false}, {number}).sql;
    };
    if (!count && !offset)
        return {};
    // SQLite has no OFFSET without LIMIT, and -1 stands for no limit.
    const std::string sql = " LIMIT " + (count ? rows(*count) : "-1");
    return offset ? sql + " OFFSET " + rows(*offset) : sql;
}

/// FOR XML PATH('') of unnamed columns: all their values as one text.
TranslatedQuery Translator::concatenated(const TranslatedQuery &rows)
{
    Operands pieces;
    for (const QueryColumn &column : rows.columns) {
        // A named column would become an XML element, which is not built here.
        if (!column.name.empty() && column.name != "text()")
            failUnsupported("FOR XML PATH of the named column '" + column.name + "'");
        pieces.push_back(Operand::ofSql(column.value.type, columnAlias(pieces.size())));
    }
    const std::string text = concatenation(std::move(pieces)).sql;
    // An aggregate without GROUP BY always gives exactly one row, even over no rows. That is why
    // the result is marked as having one row at most, and subquery() can use it directly.
    return {"SELECT nullif(group_concat(" + text + ", ''), '')" + Collated + " AS c0 FROM (" + rows.sql + ")",
            {{{}, Operand::ofSql(Type::text(), {})}},
            true};
}

TranslatedAssignments Translator::assignments(const ast::Query &query)
{
    std::deque<CommonTable> commonTables;
    const std::string prefix = with(query, commonTables);
    Accumulation accumulation;
    // Fills accumulation.values along with the items. The evaluators read the columns of this very
    // query by position, so the two must be used together.
    const SelectParts parts = select(query.selects[0], &query, &accumulation);
    return {prefix + parts.sql(), std::move(accumulation.values)};
}

TranslatedChange Translator::change(const ast::Modify &statement)
{
    std::deque<CommonTable> commonTables;
    const std::string prefix = with(*statement.rows, commonTables);
    const ast::Select &select = statement.rows->selects[0];
    SelectParts parts;
    // Translated before the scope of the statement exists, like any limit without access to its
    // columns.
    parts.limit = limit(select.top.get(), nullptr);

    Scope scope;
    const Override inChange(m_context.scope, &scope);
    // Must come before changedRelation(), which searches the relations that it adds.
    std::string sources = from(select.from);
    scope.changed = changedRelation(statement.table);
    // The target is not in FROM, as in a plain UPDATE t SET ..., so it is added as one more
    // source. source() appends its relation, which is therefore the last.
    if (!scope.changed) {
        ast::Source target;
        target.table = statement.table;
        sources += (sources.empty() ? "" : ", ") + source(target);
        scope.changed = &scope.relations.back();
    }
    // Points into the relations of the scope, and resolve() compares that address, so no source
    // may be added to this scope after this.
    const Relation &changed = *scope.changed;
    if (!changed.table || changed.source.name.empty())
        failUnsupported("Changing '" + statement.table.name + "', which is not a table,");
    parts.clauses = " FROM " + sources + (select.where ? " WHERE " + condition(*select.where).sql : "");

    TranslatedChange result{changed.source, changed.table};
    // The first column, c0, tells which row to change, so the new values begin at c1 and
    // result.types[0] describes c1. Without items, the query delivers the row ids alone.
    parts.items.push_back({{}, Operand::ofSql({Kind::BigInt}, changed.alias + "._rowid_")});
    ast::Names names;
    for (const ast::SelectItem &item : select.items) {
        const ast::Expression *expression = item.value.get();
        // DEFAULT stands for the expression in the table's definition. A column without one gives
        // a null pointer, and its new value is NULL.
        if (expression->form == Form::Default)
            expression = changed.table->columns[changed.table->position(item.alias)].defaultValue.get();
        parts.items.push_back({{}, expression ? value(*expression) : m_builder.constant({}, {})});
        result.types.push_back(parts.items.back().value.type);
        names.push_back(item.alias);
    }
    // In the order of the items, so that positions, types and the values from c1 on match one by
    // one.
    result.positions = changed.table->positions(names);
    result.sql = prefix + parts.sql();
    return result;
}

/// The item of FROM that UPDATE or DELETE means: by its alias, or else by the name of its table.
Translator::Relation *Translator::changedRelation(const ast::TableName &target)
{
    std::vector<Relation *> byTable;
    for (Relation &relation : m_context.scope->relations) {
        // An alias wins at once, even over table matches found earlier in the loop. In UPDATE t
        // ... FROM t a JOIN t b, no relation is called t and both match by table, so it is
        // ambiguous; UPDATE a is not.
        if (sameName(relation.name, target.name))
            return &relation;
        if (sameName(relation.source.name, target.name))
            byTable.push_back(&relation);
    }
    if (byTable.size() > 1)
        fail("The table '" + target.name + "' is ambiguous");
    // Null tells change() to add the table to FROM itself.
    return byTable.empty() ? nullptr : byTable.front();
}

} // namespace quvex::tsql

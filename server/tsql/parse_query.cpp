// The parser's part for queries: WITH, SELECT, FROM with joins and table functions, GROUP BY, UNION, ORDER BY, OFFSET.

#include "server/tsql/parser.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

using namespace ast;

std::vector<CommonTable> Parser::commonTables()
{
    std::vector<CommonTable> tables;
    if (!accept("WITH"))
        return tables;
    do {
        CommonTable &table = tables.emplace_back();
        table.name = name();
        if (at("("))
            table.columnNames = nameList();
        expect("AS");
        table.query = nestedQuery();
    } while (accept(","));
    return tables;
}

QueryPtr Parser::query()
{
    // Queries inside queries come back here through nestedQuery(), so the guard counts each level
    // and refuses input that nests too deep for the call stack.
    const NestingGuard guard = nest();
    auto result = std::make_unique<Query>();
    result->line = peek().line;
    result->with = commonTables();
    result->selects.push_back(select());
    while (atAny({"UNION", "EXCEPT", "INTERSECT"})) {
        std::string combination = take().keyword;
        if (combination == "UNION" && accept("ALL"))
            combination += " ALL";
        const std::string &previous = result->selects.back().combination;
        // The selects form a flat list, which can only be read from left to right, while INTERSECT
        // binds tighter than UNION and EXCEPT. In a UNION b INTERSECT c the list would mean (a
        // UNION b) INTERSECT c, so that is refused. A chain of INTERSECT passes, and so does a
        // INTERSECT b UNION c. The first select has an empty combination.
        if (combination == "INTERSECT" && !previous.empty() && previous != combination)
            failUnsupported("INTERSECT after UNION or EXCEPT without brackets");
        result->selects.push_back(select());
        result->selects.back().combination = combination;
    }
    queryTail(*result);

    for (const Select &each : result->selects) {
        for (const SelectItem &item : each.items) {
            // The right side is one value for the whole query, so items with and without a target
            // cannot mix: SELECT @a = 1, b fails on one of the two. With several selects it is
            // false, and any target fails.
            if ((item.target != NoSlot) != (result->assigns() && result->selects.size() == 1))
                fail("A SELECT that assigns variables can return nothing else");
        }
    }
    return result;
}

QueryPtr Parser::nestedQuery()
{
    expect("(");
    QueryPtr result = query();
    if (result->assigns())
        fail("A subquery cannot assign variables");
    expect(")");
    return result;
}

void Parser::queryTail(Query &query)
{
    query.order = orderBy();
    if (!query.order.empty() && accept("OFFSET")) {
        query.offset = sum();
        acceptAny({"ROW", "ROWS"});
        if (accept("FETCH")) {
            acceptAny({"FIRST", "NEXT"});
            query.fetch = sum();
            acceptAny({"ROW", "ROWS"});
            expect("ONLY");
        }
    }
    if (accept("FOR")) {
        // Each accept moves on only if the ones before it matched, so the order of the operands is
        // the grammar. A comma after the text would begin further directives, and these are
        // refused as well.
        if (!(accept("XML") && accept("PATH") && accept("(") && take().text.empty() && accept(")")) || at(","))
            failUnsupported("A FOR clause other than FOR XML PATH('')");
        query.concatenated = true;
    }
}

Select Parser::select()
{
    Select result;
    if (at("(")) { // a query in brackets reads as SELECT * FROM (…)
        result.items.emplace_back().value = node(Form::Star);
        Source &inner = result.from.emplace_back();
        inner.form = Source::Form::Query;
        inner.query = nestedQuery();
        // WHERE, GROUP BY and the rest belong inside the brackets; a UNION or ORDER BY after them
        // is left for query().
        return result;
    }
    expect("SELECT");
    result.distinct = !accept("ALL") && accept("DISTINCT");
    result.top = top();
    do
        result.items.push_back(selectItem());
    while (accept(","));
    if (at("INTO"))
        failUnsupported("SELECT INTO");
    if (accept("FROM"))
        result.from = sources();
    if (accept("WHERE"))
        result.where = expression();
    if (accept("GROUP")) {
        expect("BY");
        result.groupBy = expressionList();
        if (at("WITH") && (at("ROLLUP", 1) || at("CUBE", 1)))
            failUnsupported("WITH " + peek(1).keyword);
    }
    if (accept("HAVING"))
        result.having = expression();
    return result;
}

ExpressionPtr Parser::top()
{
    if (!accept("TOP"))
        return {};
    // A full expression would take the star in TOP 10 * FROM t for a multiplication, so only a
    // primary is read.
    ExpressionPtr count = primary();
    if (at("PERCENT") || (at("WITH") && at("TIES", 1)))
        failUnsupported("TOP with PERCENT or WITH TIES");
    return count;
}

SelectItem Parser::selectItem()
{
    SelectItem item;
    if (at("*") || (at(".", 1) && at("*", 2))) {
        item.value = node(Form::Star);
        if (!at("*")) {
            item.value->qualifier = name();
            take();
        }
        take();
    } else if (atVariable() && atAssignment(1)) {
        // The slot must be found before variable() moves past the token. For a parameter,
        // targetSlot() also marks it as output.
        item.target = targetSlot(peek());
        item.value = assignedValue(variable());
    } else if ((atName() || peek().kind == Token::Kind::Text) && at("=", 1)) {
        item.alias = take().text;
        take();
        item.value = expression();
    } else {
        item.value = expression();
        item.alias = alias();
    }
    return item;
}

std::string Parser::alias()
{
    const bool announced = accept("AS");
    if (peek().kind == Token::Kind::Text)
        return take().text;
    // After AS a name is required, so name() fails on a reserved word. Without AS it is optional,
    // and a reserved word such as WHERE gives an empty alias and stays unread.
    return announced || atName() ? name() : std::string();
}

std::vector<Source> Parser::sources()
{
    const NestingGuard guard = nest();
    std::vector<Source> list;
    list.push_back(source());
    while (const std::optional<Join> join = joinKind()) {
        list.push_back(source());
        list.back().join = *join;
        // ON has to follow its own source at once: a JOIN b JOIN c ON … ON … is refused at the
        // second JOIN, and brackets around b JOIN c are the way to group them.
        if (join != Join::Cross) {
            expect("ON");
            list.back().on = expression();
        }
    }
    return list;
}

std::optional<Join> Parser::joinKind()
{
    // Tested before CROSS is consumed, since CROSS APPLY would otherwise fail on a missing JOIN,
    // and OUTER APPLY would not be seen as a join at all.
    if (at("APPLY", 1))
        failUnsupported(peek().keyword + " APPLY");
    if (accept(","))
        return Join::Cross;
    if (accept("JOIN"))
        return Join::Inner;
    static const std::pair<std::string_view, Join> kinds[] = {{"INNER", Join::Inner},
                                                              {"LEFT", Join::Left},
                                                              {"RIGHT", Join::Right},
                                                              {"FULL", Join::Full},
                                                              {"CROSS", Join::Cross}};
    for (const auto &[word, join] : kinds) {
        if (accept(word)) {
            accept("OUTER");
            expect("JOIN");
            return join;
        }
    }
    return {};
}

Source Parser::source()
{
    Source result;
    result.line = peek().line;
    if (at("(")) {
        bracketedSource(result);
        return result;
    }
    result.table = tableName();
    // A bracket after a name begins the arguments of a table function, except that (NOLOCK) is a
    // hint without its WITH, and (SELECT is left for whatever follows. A table variable is never
    // called.
    if (result.table.slot == NoSlot && at("(") && !at("NOLOCK", 1) && !at("SELECT", 1)) {
        result.form = Source::Form::Function;
        take();
        if (!at(")"))
            result.arguments = expressionList();
        expect(")");
    }
    skipTableHints();
    result.alias = alias();
    skipTableHints();
    return result;
}

void Parser::bracketedSource(Source &source)
{
    if (atQuery()) {
        source.form = Source::Form::Query;
        source.query = nestedQuery();
    } else {
        expect("(");
        source.form = at("VALUES") ? Source::Form::Values : Source::Form::Group;
        if (source.form == Source::Form::Values)
            source.rows = valueRows();
        else
            source.group = sources();
        expect(")");
    }
    // A group of joins takes no alias, but a query or VALUES must have one, as name() fails
    // without it.
    if (source.form == Source::Form::Group)
        return;
    accept("AS");
    source.alias = name();
    if (at("("))
        source.columnNames = nameList();
}

TableName Parser::tableName()
{
    // A parameter of the host that is first met here is a table, whose columns the host gives with the rows.
    if (peek().kind == Token::Kind::Variable || peek().kind == Token::Kind::Parameter) {
        const Token &token = take();
        // Must be worked out before slotOf(), which declares an unknown parameter and would make
        // it look known. A parameter that was first used as a plain value has no table and fails
        // below.
        const bool isNew = token.kind == Token::Kind::Parameter && !m_slots.contains(upperCase(token.text));
        const int slot = slotOf(token);
        if (isNew)
            m_unit->variables[slot].table = std::make_shared<const Table>(Table{.name = token.text});
        if (!m_unit->variables[slot].table)
            fail("The variable " + token.text + " is not a table");
        return {token.text, slot};
    }
    TableName table{objectName()};
    // In a trigger the slots up to DeletedSlot are tables written as plain names. The bound keeps
    // a name from matching anything declared later, whose slot is higher.
    if (const auto found = m_slots.find(upperCase(table.name));
        m_unit->kind == ObjectKind::Trigger && found != m_slots.end() && found->second <= Unit::DeletedSlot)
        table.slot = found->second;
    return table;
}

/// Hints ask for locks, which one writer at a time has no need of.
void Parser::skipTableHints()
{
    // WITH counts only before a bracket, because it can also begin the common tables of the next
    // statement. The bracket is tested first, as accept() consumes the word.
    if ((at("(", 1) && accept("WITH")) || (at("(") && at("NOLOCK", 1)))
        skipBrackets();
}

std::vector<Expressions> Parser::valueRows()
{
    std::vector<Expressions> rows;
    expect("VALUES");
    do {
        expect("(");
        rows.push_back(expressionList());
        // Each row is held against the first, so (1, 2), (3) fails at the second row with 1 value
        // against 2.
        if (rows.back().size() != rows.front().size())
            fail("The rows of VALUES differ in their number of values");
        expect(")");
    } while (accept(","));
    return rows;
}

std::vector<OrderItem> Parser::orderBy()
{
    std::vector<OrderItem> items;
    if (!accept("ORDER"))
        return items;
    expect("BY");
    do {
        ExpressionPtr value = expression();
        items.push_back({std::move(value), !accept("ASC") && accept("DESC")});
    } while (accept(","));
    return items;
}

bool Parser::atQuery() const
{
    // Looks past the brackets without consuming them: ((SELECT 1)) is a query, found with ahead at
    // 2.
    std::size_t ahead = 0;
    while (at("(", ahead))
        ++ahead;
    return at("SELECT", ahead) || at("WITH", ahead);
}

} // namespace quvex::tsql

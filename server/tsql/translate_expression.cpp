// The translator's part for expressions: variables, columns, operators, CASE, CAST, subqueries and conditions.

#include "server/tsql/aggregates.h"
#include "server/tsql/connection.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

using ast::Expression;

namespace {

// The limit for m_depth, which operand() raises for each level of nesting; translating an
// expression recurses, so without a bound its depth would be limited only by the stack.
constexpr int MaxDepth = 400;

/// Whether one of the variables is read where the interpreter can calculate with it: outside queries and aggregates.
bool readsOutsideQuery(const Expression &expression, const std::vector<int> &variables)
{
    if (expression.form == Expression::Form::Variable)
        return std::ranges::count(variables, expression.slot);
    // A query, a window or an aggregate needs rows, so it is delivered whole by the query, even if
    // one of the variables stands inside it.
    if (expression.query || expression.window || isAggregate(upperCase(expression.name)))
        return false;
    return std::ranges::any_of(expression.operands, [&](auto &each) { return readsOutsideQuery(*each, variables); });
}

/// Whether a pattern is likely to begin with plain characters: 'AB%' or @prefix + '%', but not '%' + @word.
bool hasFixedStart(const Expression &pattern)
{
    const Expression *first = &pattern;
    // Follows the left operands down to what the text begins with. For @prefix + '%' that is the
    // variable, and the last line returns true; for '%' + @word it is the literal '%', which has
    // no plain prefix. A variable that is the whole pattern could hold anything, so it counts as
    // having no fixed start.
    while (first->form == Expression::Form::Arithmetic)
        first = first->operands[0].get();
    if (first->form == Expression::Form::Literal)
        return !patternPrefix(first->value.text()).empty();
    return first != &pattern;
}

} // namespace

Translator::Translator(Program &program, int maxRecursion)
    : m_program(program), m_connection(program.connection), m_builder(m_connection.sqlite), m_maxRecursion(maxRecursion)
{
}

Scalar Translator::scalar(const Expression &expression, const Type &type)
{
    Operand result = m_builder.converted(value(expression), type);
    const Type resultType = result.type;
    return {resultType, evaluatorOf(std::move(result))};
}

Evaluator Translator::test(const Expression &expression)
{
    Operand result = condition(expression);
    // Only as a test does SQLite stop at the first operand of AND or OR that decides.
    result.sql = "CASE WHEN " + result.sql + " THEN 1 END";
    return evaluatorOf(std::move(result));
}

Evaluator Translator::evaluatorOf(Operand operand)
{
    // What the interpreter can calculate itself needs no statement. Everything else becomes a
    // SELECT of one value.
    if (operand.evaluate)
        return std::move(operand.evaluate);
    return [sql = bind("SELECT " + operand.sql)](Frame &frame) {
        Cursor cursor = sql.open(frame);
        // The result of next() needs no check, since a SELECT without FROM or WHERE yields exactly
        // one row.
        cursor.next();
        return cursor.value(0);
    };
}

Operand Translator::conditionOnRow(const ast::Table &table, const Expression &expression, bool asSql)
{
    Scope scope;
    QueryColumns &fields = scope.relations.emplace_back().fields;
    for (const ast::ColumnDefinition &column : table.columns) {
        // As SQL, a column is read by its name; otherwise by its position in the row. The position
        // is the number of fields so far, so the row given to the evaluator must hold a value for
        // each column of the table, computed ones included, in the table's order.
        Operand stored = asSql ? Operand::ofSql(column.type, quotedName(column.name))
                               : OperandBuilder::rowValue(fields.size(), column.type);
        stored.isColumn = asSql;
        // With its expression attached, a computed column is calculated by read() from the other
        // columns instead of being taken from the row.
        fields.push_back({column.name, std::move(stored), column.computed.get()});
    }
    // Replaces the whole context, so that the condition sees this one row and no outer query,
    // function argument or common table. The previous context returns when the function is left.
    const Override inRow(m_context, {.scope = &scope});
    return condition(expression);
}

Evaluator Translator::rowTest(const ast::Table &table, const Expression &expression)
{
    Operand result = conditionOnRow(table, expression, false);
    // A row test runs without SQLite, so a condition that can only be had as SQL is refused.
    if (!result.evaluate)
        failUnsupported("A subquery in CHECK");
    return std::move(result.evaluate);
}

std::string Translator::indexFilter(const ast::Table &table, const Expression &expression)
{
    const Operand result = conditionOnRow(table, expression, true);
    // The file must not depend on parameters or on functions that one session has registered.
    if (m_builder.hasParameters() || result.sql.find(RegisteredPrefix) != std::string::npos)
        fail("The filter of an index can only compare columns with texts and whole numbers");
    return result.sql;
}

Operand Translator::value(const Expression &expression)
{
    Operand result = operand(expression);
    // T-SQL keeps conditions and values apart, though SQLite does not. value() and condition() are
    // the two gates that enforce this: the first refuses a comparison used as a number, the second
    // a bare number after WHERE.
    if (result.type.kind == Kind::Condition)
        fail("A condition stands where a value is expected", expression.line);
    return result;
}

Operands Translator::values(const ast::Expressions &expressions)
{
    Operands list;
    for (const ast::ExpressionPtr &expression : expressions)
        list.push_back(value(*expression));
    return list;
}

Operand Translator::condition(const Expression &expression)
{
    Operand result = operand(expression);
    if (result.type.kind != Kind::Condition)
        fail("A value stands where a condition is expected", expression.line);
    return result;
}

Operand Translator::operand(const Expression &expression)
{
    const NestingGuard guard(m_depth, MaxDepth);
    // The test is made from the top down, so the largest parts that do not read an assigned
    // variable go to the query whole. In @s + Name, the sum reads @s and stays with the
    // interpreter, while Name becomes a column of the query.
    if (m_accumulation && !readsOutsideQuery(expression, m_accumulation->targets))
        return assignedValue(expression);

    Scope *scope = m_context.scope;
    const std::size_t ungroupedBefore = scope ? scope->ungrouped.size() : 0;
    Operand result = translate(expression);
    // An expression that equals a key of GROUP BY makes the columns inside it legitimate. With
    // GROUP BY a + b, translating a + b first notes a and b as ungrouped; the match with the key
    // then drops both notes, but keeps those made before this expression.
    if (scope && std::ranges::count(scope->groupKeys, result.sql))
        scope->ungrouped.resize(ungroupedBefore);
    return result;
}

/// In SELECT @s = @s + Name, each row must see the variable as the row before left it. So the query only delivers the
/// parts that do not depend on the assigned variables, and the interpreter calculates the rest.
Operand Translator::assignedValue(const Expression &expression)
{
    QueryColumns &columns = *m_accumulation->columns;
    // Switched off while the part is translated; otherwise operand() would send the same
    // expression back here without end.
    const Override insideQuery(m_accumulation, nullptr);
    Operand part = operand(expression);
    // A part such as a constant needs no row, so it takes up no column of the query.
    if (part.evaluate)
        return part;
    columns.push_back({{}, std::move(part)});
    // The column was just added, so its position is the size less one: the third part is read as
    // position 2, which SelectParts::sql() names c2.
    return OperandBuilder::rowValue(columns.size() - 1, columns.back().value.type);
}

Operand Translator::translate(const Expression &expression)
{
    const ast::Expressions &operands = expression.operands;
    switch (expression.form) {
    case Form::Literal:
        return m_builder.constant(expression.value, expression.type);
    case Form::Variable:
        return variable(expression.slot);
    case Form::Column:
    case Form::ChangedColumn:
        return read(resolve(expression));
    case Form::Arithmetic:
    case Form::Comparison: {
        // Two statements fix the order of translation. As arguments of one call the operands could
        // be translated in either order, and translating them changes the state of the builder and
        // the scope.
        Operand left = value(*operands[0]);
        Operand right = value(*operands[1]);
        if (expression.form == Form::Comparison)
            return m_builder.comparison(expression.name, std::move(left), std::move(right));
        return m_builder.arithmetic(expression.name[0], std::move(left), std::move(right));
    }
    case Form::And:
    case Form::Or:
        return junction(expression);
    case Form::Not:
        return m_builder.negation(condition(*operands[0]));
    case Form::IsNull:
    case Form::IsNotNull:
        return m_builder.nullTest(value(*operands[0]), expression.form == Form::IsNull);
    case Form::Between:
        return between(expression);
    case Form::In:
        return membership(expression);
    case Form::Like:
        return m_builder.like(values(operands), hasFixedStart(*operands[1]));
    case Form::Exists:
        return Operand::ofSql({Kind::Condition}, "EXISTS (" + query(*expression.query).sql + ")");
    case Form::Subquery:
        return subquery(*expression.query);
    case Form::Case:
    case Form::SimpleCase:
        return choice(expression);
    case Form::Cast:
    case Form::TryCast:
        return cast(expression);
    case Form::Call:
        return call(expression);
    default:
        // A star and DEFAULT are handled by those who accept them before they translate:
        // addItems() takes the star, change() and routineArguments() take DEFAULT. Elsewhere they
        // end here.
        fail(std::string(expression.form == Form::Star ? "*" : "DEFAULT") + " is not allowed here", expression.line);
    }
}

Operand Translator::variable(int slot)
{
    // Set while the body of a function is translated by translatedBody(). Slots are then positions
    // of parameters, which works because calculableBody() admits no body with further variables.
    // The operand is copied, as the body may read it more than once.
    if (m_context.arguments)
        return m_context.arguments->at(slot);
    return m_builder.input("variable " + std::to_string(slot), m_program.types[slot],
                           [slot](Frame &frame) { return frame.values[slot]; });
}

Translator::Reference Translator::resolve(const Expression &expression)
{
    const std::string &qualifier = expression.qualifier;
    const std::string written = qualifier.empty() ? expression.name : qualifier + "." + expression.name;
    // Goes from the innermost query outwards, and the first scope with a match wins, so an inner
    // column hides an outer one of the same name.
    for (Scope *scope = m_context.scope; scope; scope = scope->outer) {
        std::vector<Reference> found;
        bool knowsQualifier = false;
        for (const Relation &relation : scope->relations) {
            // A changed column belongs to the target of UPDATE or DELETE alone, which is told by
            // its address, so scope->changed must point into scope->relations.
            const bool isMeant = expression.form == Form::ChangedColumn
                                     ? &relation == scope->changed
                                     : qualifier.empty() || sameName(relation.name, qualifier);
            knowsQualifier = knowsQualifier || (isMeant && !qualifier.empty());
            for (const QueryColumn &field : relation.fields) {
                if (isMeant && sameName(field.name, expression.name))
                    found.push_back({*scope, relation, field});
            }
        }
        if (found.size() > 1)
            fail("Ambiguous column name '" + written + "'", expression.line);
        if (found.size() == 1)
            return found.front();
        // A qualifier that names a relation of this scope is settled here. If that relation lacks
        // the column, the search fails rather than finding an outer relation of the same name.
        if (knowsQualifier)
            break;
    }
    fail("Invalid column name '" + written + "'", expression.line);
}

Operand Translator::read(const Reference &reference)
{
    const auto &[scope, relation, field] = reference;
    Operand result = field.value;
    if (field.computed) {
        // The expression of a computed column may see only its own row. Columns that it reads are
        // noted in ownRow.ungrouped and vanish with it, so GROUP BY is checked for the computed
        // column itself and not for its parts.
        Scope ownRow;
        ownRow.relations.push_back(relation);
        ownRow.relations.back().outerJoined = false;
        const Override inRow(m_context, {.scope = &ownRow});
        result = value(*field.computed);
        // Where an outer join found no partner, the computed column must be NULL too, but an
        // expression such as a constant would still give a value. The missing _rowid_ shows that
        // there is no partner.
        if (relation.outerJoined)
            result =
                Operand::ofSql(result.type, "iif(" + relation.alias + "._rowid_ IS NULL, NULL, " + result.sql + ")");
        // The result keeps the origin of the computed column, not that of a column its expression
        // happens to read; QueryColumn::describe() depends on it.
        result.origin = field.value.origin;
    }
    result.origin.outerJoined |= relation.outerJoined;
    // Only noted here, not refused: operand() may still find that a larger expression is a key,
    // and select() decides at the end.
    if (!std::ranges::count(scope.groupKeys, result.sql))
        scope.ungrouped.push_back(field.name);
    return result;
}

Operand Translator::junction(const Expression &expression)
{
    Operands conditions;
    for (const ast::ExpressionPtr &each : expression.operands)
        conditions.push_back(condition(*each));
    return expression.form == Form::And ? m_builder.all(std::move(conditions)) : m_builder.any(std::move(conditions));
}

Operand Translator::between(const Expression &expression)
{
    Operands parts = values(expression.operands);
    // The tested value is copied for the first comparison and moved only into the second, which
    // still needs it.
    Operand low = m_builder.comparison(">=", parts[0], std::move(parts[1]));
    Operand high = m_builder.comparison("<=", std::move(parts[0]), std::move(parts[2]));
    return m_builder.all(operandsOf(std::move(low), std::move(high)));
}

Operand Translator::membership(const Expression &expression)
{
    Operands list = values(expression.operands);
    Operand wanted = std::move(list.front());
    list.erase(list.begin());
    if (!expression.query)
        return m_builder.among(std::move(wanted), std::move(list));

    TranslatedQuery rows = query(*expression.query);
    if (rows.columns.size() != 1)
        fail("The subquery of IN must have one column", expression.line);
    // The subquery's single column is called c0. If makeComparable() has to convert it, its SQL is
    // no longer that bare name, and the subquery is wrapped in a SELECT that applies the
    // conversion to each row.
    Operand member = Operand::ofSql(rows.columns[0].value.type, columnAlias(0));
    m_builder.makeComparable({&wanted, &member});
    if (member.sql != columnAlias(0))
        rows.sql = "SELECT " + member.sql + " FROM (" + rows.sql + ")";
    // SQLite compares by the collation of the left side of IN, so it is the wanted value that must
    // carry it.
    return Operand::ofSql({Kind::Condition}, "(" + wanted.collatedSql() + " IN (" + rows.sql + "))");
}

Operand Translator::subquery(const ast::Query &source)
{
    const TranslatedQuery rows = query(source);
    if (rows.columns.size() != 1)
        fail("A subquery that stands for a value must have one column", source.line);
    const Type &type = rows.columns[0].value.type;
    // SQLite silently takes the first row of a subquery that stands for a value. Where more than
    // one row is possible, the rows go through an aggregate instead, which sees them all.
    if (rows.hasOneRowAtMost)
        return Operand::ofSql(type, "(" + rows.sql + ")");
    return Operand::ofSql(type,
                          "(SELECT " + singleValueAggregate(m_connection.sqlite) + "(c0) FROM (" + rows.sql + "))");
}

Operand Translator::choice(const Expression &expression)
{
    const ast::Expressions &parts = expression.operands;
    std::optional<Operand> subject;
    if (expression.form == Form::SimpleCase)
        subject = value(*parts[0]);
    Operands conditions;
    Operands results;
    // The operands are the subject, if there is one, then pairs of WHEN and THEN, and last the
    // ELSE. With a subject and one pair there are four: i = 1 takes the pair, and i = 3 ends the
    // loop and leaves the ELSE. The loop relies on an ELSE always being present.
    for (std::size_t i = subject ? 1 : 0; i + 1 < parts.size(); i += 2) {
        conditions.push_back(subject ? m_builder.comparison("=", *subject, value(*parts[i])) : condition(*parts[i]));
        results.push_back(value(*parts[i + 1]));
    }
    results.push_back(value(*parts.back()));
    return m_builder.choice(std::move(conditions), std::move(results));
}

Operand Translator::cast(const Expression &expression)
{
    Operands parts = values(expression.operands);
    int style = NoStyle;
    if (parts.size() > 1) {
        // The style chooses the conversion while the statement is translated, so it must be known
        // by then; a variable or a column will not do.
        if (!parts[1].constant || !parts[1].type.isWhole())
            failUnsupported("A style of CONVERT that is not a number", expression.line);
        style = int(parts[1].constant->integer());
    }
    if (expression.form == Form::TryCast)
        return m_builder.convertedOrNull(std::move(parts[0]), expression.type, style);
    return m_builder.converted(std::move(parts[0]), expression.type, style);
}

} // namespace quvex::tsql

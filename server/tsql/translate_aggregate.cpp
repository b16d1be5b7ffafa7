// The aggregates of a query (COUNT, SUM, AVG, MIN, MAX, STRING_AGG), grouped or over a window, as SQLite's own or
// as aggregates registered by the engine where SQLite's would not give T-SQL's meaning.

#include "server/tsql/aggregates.h"
#include "server/tsql/connection.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

using ast::Expression;

bool isAggregate(const std::string &name)
{
    return name == "COUNT" || name == "COUNT_BIG" || name == "SUM" || name == "AVG" || name == "MIN" || name == "MAX"
           || name == "STRING_AGG";
}

Operand Translator::aggregate(const std::string &name, const Expression &call)
{
    Scope *scope = m_context.scope;
    if (!scope || !scope->allowsAggregates)
        fail("The aggregate " + name + " is not allowed here", call.line);
    const std::size_t count = name == "STRING_AGG" ? 2 : 1;
    requireArguments(call, count, count);
    const std::string window = over(call);

    // Over a window it works on the rows after grouping, so its argument is subject to the grouping like any value.
    const Override nested(scope->allowsAggregates, call.window != nullptr);
    const std::size_t ungroupedBefore = scope->ungrouped.size();
    Operand result = aggregateOf(name, call, window);
    if (!call.window) {
        scope->hasAggregate = true;
        scope->ungrouped.resize(ungroupedBefore);
    }
    return result;
}

Operand Translator::aggregateOf(const std::string &name, const Expression &call, const std::string &over)
{
    const Type countType{name == "COUNT" ? Kind::Int : Kind::BigInt};
    if (name.starts_with("COUNT") && call.operands[0]->form == Form::Star)
        return Operand::ofSql(countType, "count(*)" + over);
    if (name == "STRING_AGG")
        return joinedText(call, over);

    const auto [term, filter] = aggregatedTerm(call, over);
    const std::string argument =
        std::string(call.distinct ? "(DISTINCT " : "(") + term.collatedSql() + ")" + filter + over;
    if (name.starts_with("COUNT"))
        return Operand::ofSql(countType, "count" + argument);
    if (name == "MIN" || name == "MAX")
        return Operand::ofSql(term.type, name + argument);

    if (!term.type.isNumber() && term.type.kind != Kind::Null)
        fail(name + " does not take " + term.type.name(), call.line);
    const int scale = term.type.scale;
    Operand sum = term.type.kind == Kind::Decimal
                      ? Operand::ofSql(Type::decimal(Type::MaxPrecision, scale),
                                       decimalSumAggregate(m_connection.sqlite, scale) + argument)
                      : Operand::ofSql({std::max(term.type.kind, Kind::BigInt)}, "sum" + argument);
    if (name == "AVG")
        sum = m_builder.arithmetic('/', std::move(sum), Operand::ofSql({Kind::Int}, "count" + argument));
    return term.type.kind <= Kind::Int ? m_builder.converted(std::move(sum), {Kind::Int}) : sum;
}

/// An aggregate passes over NULLs. Of a value that is chosen on some rows and NULL on the others, as a column of a
/// pivot is, it needs to see only those rows: SQLite then skips the others without a call.
std::pair<Operand, std::string> Translator::aggregatedTerm(const Expression &call, const std::string &over)
{
    const Expression &term = *call.operands[0];
    const auto isNull = [](const Expression &part) { return part.form == Form::Literal && part.value.isNull(); };
    const bool chooses = (term.form == Form::Case && term.operands.size() == 3 && isNull(*term.operands[2]))
                         || (term.form == Form::Call && term.qualifier.empty() && upperCase(term.name) == "IIF"
                             && term.operands.size() == 3 && isNull(*term.operands[2]));
    if (!chooses || call.distinct || !over.empty())
        return {value(term), {}};
    Operand test = condition(*term.operands[0]);
    Operands results = operandsOf(value(*term.operands[1]), value(*term.operands[2]));
    m_builder.unify(pointersTo(results));
    return {std::move(results[0]), " FILTER (WHERE " + test.sql + ")"};
}

Operand Translator::joinedText(const Expression &call, const std::string &over)
{
    Operands arguments = values(call.operands);
    for (Operand &argument : arguments)
        argument = m_builder.converted(std::move(argument), Type::text());
    if (call.distinct)
        failUnsupported("STRING_AGG with DISTINCT", call.line);
    std::vector<bool> descending;
    for (const ast::OrderItem &key : call.withinGroup) {
        arguments.push_back(value(*key.value));
        descending.push_back(key.descending);
    }
    const std::string function = joinedTextAggregate(m_connection.sqlite, descending);
    return Operand::ofSql(Type::text(), function + "(" + sqlList(arguments) + ")" + over);
}

} // namespace quvex::tsql

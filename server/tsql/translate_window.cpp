// The functions over a window of rows (ROW_NUMBER, RANK, DENSE_RANK, LAG, LEAD), and the OVER clause, which
// aggregates take too.

#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

using ast::Expression;

Operand Translator::windowFunction(const std::string &name, const Expression &call)
{
    // There is no scope outside a query, and within one the clause being translated decides.
    if (!m_context.scope || !m_context.scope->allowsAggregates)
        fail(call.name + " is not allowed here", call.line);
    if (name == "ROW_NUMBER" || name == "RANK" || name == "DENSE_RANK") {
        requireArguments(call, 0, 0);
        return Operand::ofSql({Kind::BigInt}, name + "()" + over(call));
    }
    if (name != "LAG" && name != "LEAD")
        failUnsupported("The window function " + call.name, call.line);
    requireArguments(call, 1, 3);
    Operands arguments = values(call.operands);
    const Type type = arguments[0].type;
    // In LAG(price, 1, 0) the offset 1 becomes an Int and the default 0 takes the type of price,
    // which is also the type of the result.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        arguments[i] = m_builder.converted(std::move(arguments[i]), i == 1 ? Type{Kind::Int} : type);
    return Operand::ofSql(type, name + "(" + sqlList(arguments) + ")" + over(call));
}

std::string Translator::over(const Expression &call)
{
    // Without OVER nothing is added, so an aggregate stays an ordinary one.
    if (!call.window)
        return {};
    std::vector<std::string> partition;
    for (const Operand &key : values(call.window->partition))
        partition.push_back(key.collatedSql());
    std::vector<std::string> order;
    for (const ast::OrderItem &key : call.window->order)
        order.push_back(value(*key.value).collatedSql() + (key.descending ? " DESC" : ""));
    // Keys p and o, the latter descending, give ` OVER (PARTITION BY p ORDER BY o DESC)`; with no
    // keys and no frame it is ` OVER ()`. The frame is appended directly, so it must bring its own
    // leading space.
    return " OVER (" + (partition.empty() ? "" : "PARTITION BY " + joined(partition))
           + (order.empty() ? "" : " ORDER BY " + joined(order)) + call.window->frame + ")";
}

} // namespace quvex::tsql

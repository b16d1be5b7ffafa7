// The variables of one call (Frame), and statements bound to the values of their parameters.

#include "server/tsql/program.h"

#include "server/tsql/connection.h"

namespace quvex::tsql {

Program::Program(Connection &connection, std::shared_ptr<const ast::Unit> source)
    : connection(connection), unit(std::move(source))
{
    // Both lists get an entry for every variable, whether it is a table or not, so that one slot
    // number indexes either.
    for (const ast::Variable &variable : unit->variables) {
        types.push_back(variable.type);
        tables.push_back(variable.table);
    }
    // Inside a trigger, inserted and deleted have the columns of the table it is on, which only
    // the catalog knows. Their two slots must already be among the unit's variables.
    if (unit->kind == ast::ObjectKind::Trigger)
        tables[ast::Unit::InsertedSlot] = tables[ast::Unit::DeletedSlot] = connection.catalog.table(unit->triggerTable);
}

void Frame::assign(int slot, SqlValue value)
{
    values[slot] = std::move(value);
    // An empty list means that nobody tracks assignments in this call.
    if (!assigned.empty())
        assigned[slot] = true;
}

const std::shared_ptr<HeldTable> &Frame::table(int slot)
{
    // Grows the list at first use, so calls without table variables allocate nothing. The
    // reference returned below holds only until the list grows again.
    m_tables.resize(values.size());
    if (!m_tables[slot])
        m_tables[slot] = std::make_shared<HeldTable>();
    return m_tables[slot];
}

void Frame::share(int slot, std::shared_ptr<HeldTable> rows)
{
    m_tables.resize(values.size());
    m_tables[slot] = std::move(rows);
}

BoundSql::BoundSql(Sqlite &sqlite, std::string sql, std::vector<Evaluator> parameters)
    : m_sql(std::make_shared<PreparedSql>(sqlite, std::move(sql))), m_parameters(std::move(parameters))
{
}

Cursor BoundSql::open(Frame &frame) const
{
    Row values;
    values.reserve(m_parameters.size());
    for (const Evaluator &parameter : m_parameters)
        values.push_back(parameter(frame));
    return Cursor(*m_sql, values);
}

std::vector<Row> BoundSql::readAll(Frame &frame) const
{
    std::vector<Row> rows;
    // The parameters are evaluated once, in open(), before the first row is read.
    for (Cursor cursor = open(frame); cursor.next();) {
        rows.push_back(cursor.row());
        checkHeldValues(rows.size(), rows.back().size());
    }
    return rows;
}

} // namespace quvex::tsql

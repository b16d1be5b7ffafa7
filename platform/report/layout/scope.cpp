/*
 * Resolves the names in template expressions to functions that give their values. bind() tries the
 * fields of the enclosing datasets from the inside out, then the variables, then the built-in
 * names. A field is bound once but read through its cursor at each call, so the same expression
 * follows the rows as a table moves along. Within pushes a dataset onto the stack of enclosing
 * ones and pops it when it goes.
 */
#include "platform/report/layout/scope.h"

#include "platform/data/memory_table.h"
#include "platform/report/template/node.h"

#include <ranges>

namespace quvex::report {

namespace {

bool sameName(const QString &one, const QString &other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

Expression constant(const QVariant &value)
{
    return [value] { return value; };
}

Expression fieldOf(const Cursor &cursor, const QString &name)
{
    if (!cursor.table || !cursor.table->hasField(name))
        return {};
    const DataColumn *column = &cursor.table->column(name);
    // Holds the column and the cursor by address, so both must outlive the expression. A negative
    // row, as in an empty range, reads as an empty value.
    return [column, &cursor] { return cursor.at.row < 0 ? QVariant() : column->value(cursor.at.row); };
}

} // namespace

void Cursor::enter(std::span<const RowId> rows)
{
    // Shared by all cursors, so a range entered anew gets a new number even over the same rows,
    // and a sum remembered for another range is not taken for its own.
    static int lastSerial = 0;
    at = {.row = rows.empty() ? -1 : rows.front(), .range = rows, .rangeSerial = ++lastSerial};
}

Scope::Scope(const ReportData &data, Mode mode) : m_data(data), m_mode(mode)
{
    for (const ReportData::Dataset &dataset : data.datasets) {
        Cursor &cursor = m_cursors.emplace_back(Cursor{.name = dataset.name, .table = dataset.rows.get()});
        // The whole dataset is the first range, so sums outside any table run over all its rows.
        cursor.enter(dataset.rows->rowIds());
        cursor.forPage = cursor.at;
    }
    // The stack starts with one entry, so innermost() has something to return even without
    // datasets.
    m_enclosing.push_back(m_cursors.empty() ? &m_nothing : &m_cursors.front());
}

Scope::Within::Within(Scope &scope, const QString &dataset, int line) : m_scope(scope)
{
    // Without a name the enclosing cursor is pushed a second time, so the destructor can pop in
    // either case.
    scope.m_enclosing.push_back(dataset.isEmpty() ? &scope.innermost() : &scope.cursor(dataset, line));
}

Cursor &Scope::cursor(const QString &dataset, int line)
{
    const auto found = std::ranges::find_if(m_cursors, [&](const Cursor &c) { return sameName(c.name, dataset); });
    if (found != m_cursors.end())
        return *found;
    if (m_mode == Mode::Strict)
        throw TemplateError(line, QString("没有数据集【%1】").arg(dataset));
    // This cursor has no table, so field lookups in it fail and bind() goes on to the later steps.
    return m_nothing;
}

Scope::Binding Scope::bind(const QString &name, int line)
{
    std::vector<Cursor *> candidates;
    // "Sales.Amount" is looked for in Sales alone. A leading "$" skips the fields, which reaches a
    // variable that a field of the same name would hide.
    if (name.contains('.'))
        candidates = {&cursor(name.section('.', 0, 0), line)};
    else if (!name.startsWith('$'))
        candidates = m_enclosing;

    for (Cursor *candidate : candidates | std::views::reverse) {
        if (Expression field = fieldOf(*candidate, name.section('.', -1)))
            return {field, candidate};
    }
    const QString bare = name.startsWith('$') ? name.mid(1) : name;
    if (Expression value = variable(bare))
        return {value};
    if (Expression value = builtIn(bare))
        return {value};

    // A list that was never opened has no fields yet, and prints as an empty one.
    const bool isUnopened = !candidates.empty() && candidates.back()->table && !candidates.back()->table->isOpen();
    if (m_mode == Mode::Strict && !isUnopened)
        throw TemplateError(line, QString("没有字段或变量【%1】").arg(name));
    return {constant({})};
}

Expression Scope::variable(const QString &name) const
{
    for (auto entry = m_data.variables.begin(); entry != m_data.variables.end(); ++entry) {
        if (sameName(entry.key(), name))
            return constant(entry.value());
    }
    return {};
}

Expression Scope::builtIn(const QString &name)
{
    // Case and "#" do not count, so "Page#" and "page" are the same.
    const QString key = name.toLower().remove('#');
    if (key == "page")
        return [this] { return page; };
    // The flag is set on reading, not on binding, and makes layOutReport() consider a second run.
    if (key == "totalpages")
        return [this] { return totalPagesRead = true, totalPages; };
    // The cursor is fixed when the name is bound, so it counts the rows of the dataset that
    // encloses the expression.
    if (key == "line")
        return [&cursor = innermost()] { return cursor.at.line; };
    // m_now is taken once per scope, so the date and time agree on all pages and in both runs.
    if (key == "date")
        return constant(m_now.date().startOfDay());
    if (key == "time")
        return constant(m_now.toString("HH:mm:ss"));
    if (key == "true" || key == "false")
        return constant(key == "true");
    return {};
}

} // namespace quvex::report

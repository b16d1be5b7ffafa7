#pragma once

#include "platform/data/data_column.h"
#include "platform/report/report_data.h"

#include <QDateTime>

#include <deque>
#include <span>

namespace quvex::report {

/// A compiled expression. It reads the cursors of the scope that it was compiled in, wherever they stand.
using Expression = std::function<QVariant()>;

/// Where the layout stands in one dataset.
struct Cursor
{
    struct Position
    {
        RowId row = -1;
        std::span<const RowId> range; ///< What sums run over: the group, the table or the whole dataset.
        int rangeSerial = 0;          ///< Tells ranges apart, for the sums that are remembered.
        int line = 0;                 ///< The row's number in its group, from 1.
    };

    QString name;
    const MemoryTable *table = nullptr;
    Position at;
    Position forPage; ///< What page headers and footers see while a table moves `at`.

    /// Goes to the first of `rows` and makes them the range.
    void enter(std::span<const RowId> rows);
};

/// What the names in a template's expressions mean.
class Scope
{
public:
    enum class Mode {
        Strict,  ///< An unknown name is an error.
        Lenient, ///< An unknown field or dataset is empty: a template is tried before its window has any data.
        Design,  ///< Nothing is evaluated: texts show their expressions.
    };

    Scope(const ReportData &data, Mode mode);
    Q_DISABLE_COPY_MOVE(Scope)

    const ReportData &data() const { return m_data; }
    bool isDesigning() const { return m_mode == Mode::Design; }
    std::deque<Cursor> &cursors() { return m_cursors; }

    /// While it lives, bare field names are looked for in that dataset first. No name means the enclosing one.
    class [[nodiscard]] Within
    {
    public:
        Within(Scope &scope, const QString &dataset, int line);
        ~Within() { m_scope.m_enclosing.pop_back(); }
        Q_DISABLE_COPY_MOVE(Within)

    private:
        Scope &m_scope;
    };
    Cursor &innermost() { return *m_enclosing.back(); }

    struct Binding
    {
        Expression read;
        Cursor *cursor = nullptr; ///< For a field.
    };
    /// "Field", "Dataset.Field", "Variable", "$Variable" or a built-in name. Throws TemplateError for `line`.
    Binding bind(const QString &name, int line);

    int page = 0;
    int totalPages = 0;
    bool totalPagesRead = false;

private:
    Cursor &cursor(const QString &dataset, int line);
    Expression variable(const QString &name) const;
    Expression builtIn(const QString &name);

    const ReportData &m_data;
    Mode m_mode;
    QDateTime m_now = QDateTime::currentDateTime();
    std::deque<Cursor> m_cursors;
    Cursor m_nothing;
    std::vector<Cursor *> m_enclosing;
};

} // namespace quvex::report

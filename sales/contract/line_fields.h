#pragma once

#include "platform/ui/grid/grid_column.h"
#include "sales/lines/line_entry.h"
#include "sales/lines/line_records.h"

#include <optional>

/// The lines of the two contract editors, each field declared once: what the line table holds, the grid's column,
/// what a save stores, and what follows when the field changes.
namespace quvex::sales {

/// What the columns choose from, which must outlive them.
struct ColumnSources
{
    const basedata::SteelCatalogue *steels = nullptr;
    const SalesTypes *salesTypes = nullptr; ///< Its lists of processes and tolerances follow the line's type.
    QStringList origins = {};
};

/// How a save stores a field in the column of its name.
enum class Kept {
    Never, ///< It is read with the line or only shown.
    Always,
    IfShown ///< Stored empty while its column is hidden: a hidden column counts for nothing.
};

/// Whether the column chooser offers a column, and whether it is shown at first.
enum class Shown {
    AsChosen,
    Hidden, ///< Until the clerk picks it.
    Fixed   ///< Shown, and not offered: the line cannot do without it.
};

/// One field of a line.
struct LineField
{
    using Column = GridColumn (*)(const QString &field, const QString &caption, const ColumnSources &sources);

    LineField(Field field) : field(std::move(field)) {}

    /// Its width in an exported workbook; a field without one is not exported.
    LineField &exported(int width);
    LineField &column(const QString &heading, Column make, Shown visibility = Shown::AsChosen);
    /// Its column comes first, ahead of the order of the fields.
    LineField &leading();
    LineField &kept(Kept rule);
    /// It may still change once the workshop uses the line.
    LineField &openInUse();
    /// A new value raises these questions; even with none the line is worked out again.
    LineField &follows(const Consequence &what);
    /// Nobody enters it: the line's number, its derived weights and its amounts.
    LineField &workedOut();

    Field field;
    QString caption = {};
    Column makeColumn = nullptr; ///< None for a field that the grid does not show.
    Shown shown = Shown::AsChosen;
    bool isLeading = false;
    Kept how = Kept::Never;
    bool isOpenInUse = false;
    bool isWorkedOut = false;
    std::optional<Consequence> consequence = {};
};

/// Columns that no field stores as it is: their names, their values, and which stay open once the line is in use.
struct DerivedColumns
{
    QStringList columns;
    LineRecord::Derive values = nullptr;
    QStringList openInUse = {};
};

/// The fields of one kind of line, and all that follows from them.
class LineTable
{
public:
    explicit LineTable(std::vector<LineField> fields, const DerivedColumns &derived = {});

    const Fields &fields() const { return m_fields; }
    GridColumns columns(const ColumnSources &sources) const;
    const LineRecord &record() const { return m_record; }
    const Consequences &consequences() const { return m_consequences; }
    bool isWorkedOut(const QString &field) const { return m_workedOut.contains(field); }
    /// The fields whose columns show money, which take the customer's decimals.
    const QStringList &amounts() const { return m_amounts; }

private:
    std::vector<LineField> m_lineFields;
    Fields m_fields;
    LineRecord m_record;
    Consequences m_consequences;
    QSet<QString> m_workedOut;
    QStringList m_amounts;
};

const LineTable &salesLines();
const LineTable &heatLines();

} // namespace quvex::sales

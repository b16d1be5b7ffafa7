#pragma once

#include "platform/core/number_format.h"
#include "platform/ui/grid/grid_column.h"
#include "platform/ui/lookup.h"

#include <QFontMetrics>

#include <optional>

namespace quvex {

/// All that a GridColumn declares, and what its grid has worked out from it. Private to the grid.
struct ColumnSetup
{
    enum class Footer { None, Sum, Count, Text };
    enum class Button { None, List, Action, Spin };

    QString name;
    QString field;
    QString caption;
    int width = 0; ///< 0 fits the content.
    int leastWidth = 0;
    bool visible = true;
    bool internal = false;
    bool shownByProgram = false; ///< Shown or hidden at run time, which no stored layout may undo.
    QString format;
    NumberFormat numberFormat;
    bool blankZero = false;
    Qt::Alignment alignment;
    bool check = false;
    bool link = false;
    std::function<QString(const DataRow &)> text;
    RowStyle style;

    Footer footer = Footer::None;
    QString footerFormat;
    RowTest sumIf;

    bool editable = false;
    RowTest editableIf;
    bool tick = false;
    bool selector = false; ///< The boxes of the check-box selection, which stand for no field.
    Button button = Button::None;
    std::function<QStringList(const DataRow &)> items;
    LookupSource lookup;
    bool listedOnly = false;
    std::optional<int> decimals;
    std::optional<std::pair<double, double>> range;
    int maxLength = 0;
    bool upperCase = false;

    RowAction onButton;
    std::function<bool(const DataRow &, const QVariant &)> accept;
    RowAction onEdited;
    std::function<void(bool)> onAllTicked;
    std::function<void()> onHeaderClick;
    RowAction onDoubleClick;

    std::function<void()> onChanged;
    int fieldIndex = -1;
    FieldType type = FieldType::Text;
    int fieldSize = 0;
    int fittedWidth = 0;
    int fittedDecimals = 0; ///< The most that its numbers show.
    int left = 0;
    int shownWidth = 0;

    void bind(const MemoryTable *table);
    bool isBound() const { return fieldIndex >= 0; }
    bool isCheckBox() const { return check || selector || (type == FieldType::Boolean && !text); }
    /// Whether the cell reads as its field's own value, in whatever format.
    bool showsField() const { return isBound() && !text && !lookup.table && !isCheckBox(); }
    bool showsNumber() const { return showsField() && isNumeric(type); }
    Qt::Alignment cellAlignment() const;
    QString cellText(const DataRow &row) const;
    QString totalText(double total) const;
    /// Makes room for the decimals of a cell or a sum. True when they are more than so far.
    bool fitDecimals(const QString &number);
    /// The pixels to leave free after a number with fewer decimals than others, so that their points stand in line.
    int decimalGap(const QString &number, const QFontMetrics &metrics) const;
};

using ColumnPtr = std::shared_ptr<ColumnSetup>;

/// The columns of a grid, in their present order.
struct ColumnList : std::vector<ColumnPtr>
{
    ColumnPtr find(const QString &name) const;
    /// -1 when the column is not in the list.
    int indexOf(const ColumnPtr &column) const;
};

/// Asks one of the window's functions about a cell. This happens while painting, where no message box may open, so a
/// failure is logged and gives the empty answer.
template <class Function, class... Arguments>
auto askQuietly(const Function &function, const Arguments &...arguments)
{
    try {
        return function(arguments...);
    } catch (const std::exception &error) {
        qWarning("Grid: %s", error.what());
        return decltype(function(arguments...)){};
    }
}

} // namespace quvex

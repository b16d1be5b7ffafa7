#pragma once

#include "basedata/pricing/rule_inputs.h"
#include "platform/ui/grid/data_grid.h"

namespace quvex::basedata {

/// Which parts the scope of one kind of rule has. A steel and a range of piece weights are in every scope.
struct Scope
{
    enum Choice { HotType, Steel, SteelType, Shape, SalesType, ProdType, CustType, Production };

    /// The drop-down lists, in the order shown.
    QList<Choice> choices;
    bool hasSizes = true;
    bool hasPeriod = true;
    QStringList shapes = {"", "All", "方料", "圆料", "圆环"};
    /// What a shape left empty is stored as.
    QString usualShape = "方料";
    QString steelTypeCaption = "钢种类别";
    QString pieceWeightCaption = "单重范围有效";
    QString periodCaption = "有效日期";
};

/// The editors that say which lines a rule applies to, with their checks. Each is bound to its column by
/// `Editor::fieldName`, so the page or master list around it fills, enables and stores them like any others; the query
/// must have SteelCode (and SteelType), and `ids` gives the columns behind those. See docs/pricing.md.
class ScopePanel
{
public:
    ScopePanel(const RuleInputs &inputs, const Scope &scope);
    Q_DISABLE_COPY_MOVE(ScopePanel)

    /// Rows of four columns, to which the rule's own can be added. `others` follow the drop-down lists.
    FieldGrid fields(const QList<QWidget *> &others = {}) const;
    /// The grid's columns for the ends of the ranges and of the period.
    GridColumns rangeColumns() const;
    /// Of those, shows only the ones that some listed rule uses: all ten would push the prices off the screen.
    void showUsedColumns(const DataGrid &grid) const;
    /// Null when the scope lacks it.
    Combo *combo(Scope::Choice choice) const { return m_combos.value(choice); }
    Check *pieceWeightFlag() const { return m_ranges.back().flag; }

    /// Call it after the editors have been enabled or disabled: the ends of a range then follow its flag.
    void followFlags() const;
    /// Empties the ends of the ranges that do not apply.
    void blankUnusedRanges() const;

    // The checks refuse what is wrong, and put into the editors what is stored for those left empty or unticked.

    /// The three below, in their order.
    void check() const;
    void checkChoices() const;
    void checkRanges() const;
    void checkPeriod() const;

    /// SteelId, and SteelTypeId where the scope has it.
    NamedValues ids() const;

private:
    /// A flag and the two ends that it switches on.
    template <class End>
    struct Range
    {
        QString measure;
        Check *flag;
        End *start;
        End *end;

        void followFlag() const { enableAll({start, end}, flag->isEnabled() && flag->isChecked()); }
        LayoutItem layout() const { return Span{2, Row{Sized{112, flag}, start, end}}; }
    };

    Combo *makeCombo(const RuleInputs &inputs, Scope::Choice choice);
    void addRange(const RuleInputs &inputs, const QString &stem, const QString &measure, const QString &caption);
    void offerProcesses() const;

    Scope m_scope;
    QMap<Scope::Choice, Combo *> m_combos;
    std::vector<Range<Edit>> m_ranges;
    std::optional<Range<DateEdit>> m_period;
};

} // namespace quvex::basedata

/*
 * Makes and checks the editors that say what a rule applies to: choices such as steel and shape,
 * ranges of sizes and weight, and a period. The Scope decides which of them a page has, so lookups
 * by choice can give null and the period may be absent. A range or period counts only while its
 * flag is ticked; otherwise its bounds are blanked or zeroed when a rule is checked. A page lays
 * out the editors with fields, adds the grid columns from rangeColumns, and calls the checks
 * before it asks for ids.
 */
#include "basedata/pricing/scope_panel.h"

#include "basedata/pricing/ranges.h"
#include "platform/core/numbers.h"
#include "platform/ui/skin.h"
#include "shell/helpers/controls.h"
#include "shell/helpers/sql.h"
#include "shell/session/lookups.h"

namespace quvex::basedata {

namespace {

constexpr int FieldColumns = 4;

// Each item carries its id as data, with 0 for "All"; ids stores that data instead of the text.
// The list is read once, when the combo is made.
Combo *withSteelTypes(Combo *combo)
{
    combo->addItem(Wildcard, 0);
    for (const DataRow &type : query("SELECT Id, SteelType FROM BS_Steel_Type ORDER BY Id"))
        combo->addItem(type.text("SteelType"), type.id());
    return combo;
}

/// Puts `perRow` cells into each row, and keeps those of the last from growing wider than the rest.
void addInRows(FieldGrid &grid, const std::vector<LayoutItem> &cells, size_t perRow)
{
    // Six cells at four per row give one full row, then a row of two cells and two blanks.
    for (size_t first = 0; first < cells.size(); first += perRow) {
        Row row;
        for (size_t index = first; index < first + perRow; ++index)
            row.add(index < cells.size() ? cells[index] : LayoutItem(""));
        grid.add(row);
    }
}

} // namespace

// The change handlers keep a pointer to this panel, so it must stay where it was built and not be
// copied or moved.
ScopePanel::ScopePanel(const RuleInputs &inputs, const Scope &scope) : m_scope(scope)
{
    for (const Scope::Choice choice : scope.choices)
        m_combos.insert(choice, makeCombo(inputs, choice));
    if (scope.hasSizes) {
        addRange(inputs, "Thick", "厚度", "厚度范围有效");
        addRange(inputs, "Width", "宽度", "宽度范围有效");
        addRange(inputs, "Length", "长度", "长度范围有效");
    }
    addRange(inputs, "PieceWt", "单重", scope.pieceWeightCaption);
    if (scope.hasPeriod) {
        m_period = {"有效期", inputs.flag("IsActiveDate", scope.periodCaption), inputs.date("ActiveStart", "开始"),
                    inputs.date("ActiveEnd", "至")};
        m_period->flag->setObjectName(inputs.name("gb", "IsActive"));
        m_period->flag->onChange([this] { m_period->followFlag(); });
    }
}

Combo *ScopePanel::makeCombo(const RuleInputs &inputs, Scope::Choice choice)
{
    switch (choice) {
    case Scope::HotType:
        return inputs.choice("HotType", "热处理工艺")->itemsFrom(itemsOf("SELECT HotType FROM BS_Hot_Process"));
    case Scope::Steel:
        return inputs.steelCode();
    case Scope::SteelType:
        return withSteelTypes(inputs.choice("SteelType", m_scope.steelTypeCaption)->notStored());
    case Scope::Shape:
        return inputs.choice("Shape", "钢材形状", m_scope.shapes);
    case Scope::SalesType:
        // Without a process combo there is nothing to keep in step, so the common list of sales
        // types is enough.
        if (!m_scope.choices.contains(Scope::ProdType))
            return ComboboxSalesType().offerIn(inputs.choice("SalesType", "销售类型"));
        return inputs.choice("SalesType", "销售类型")
            ->itemsFrom([] { return QStringList{Wildcard} + queryTexts("SELECT SalesType FROM BS_Sales_Type"); })
            ->onChange([this] {
                // The new list must be in place before isListed is asked; otherwise the old
                // process would be judged by the old list. A process that the new sales type does
                // not have is cleared.
                offerProcesses();
                if (Combo *process = combo(Scope::ProdType); !process->isListed())
                    process->setText({});
            });
    case Scope::ProdType:
        return inputs.choice("ProdType", "加工工艺");
    case Scope::CustType:
        return inputs.choice("CustType", "客户分类")->itemsFrom(itemsOf("SELECT CustType FROM BS_Customer_Type", true));
    case Scope::Production:
        return inputs.choice("Production", "钢材产地")
            ->itemsFrom(itemsOf("SELECT Production FROM BS_Steel_Production", true));
    }
    Q_UNREACHABLE();
}

// The stem gives the three columns: "Thick" makes IsThick, ThickStart and ThickEnd.
void ScopePanel::addRange(const RuleInputs &inputs, const QString &stem, const QString &measure, const QString &caption)
{
    const Range<Edit> range{measure, inputs.flag("Is" + stem, caption), inputs.number(stem + "Start", "开始"),
                            inputs.number(stem + "End", "至")};
    // Captured by value, because a reference would dangle: the local ends here, and elements of
    // m_ranges move when the vector grows.
    range.flag->onChange([range] { range.followFlag(); });
    m_ranges.push_back(range);
}

void ScopePanel::offerProcesses() const
{
    const QString salesType = combo(Scope::SalesType)->text();
    QStringList processes;
    // With no sales type, or with "All", no process is offered. A particular type gets "All", then
    // its own processes together with those kept for all types.
    if (!salesType.isEmpty() && salesType != Wildcard) {
        processes << Wildcard
                  << queryTexts("SELECT ProdType FROM BS_Prod_Process WHERE SalesType IN ('All', :type) ORDER BY Id",
                                {{"type", salesType}});
    }
    combo(Scope::ProdType)->setItems(processes);
}

// The page's other controls continue the rows of the choices. A range takes the width of two
// choices, so only half as many fit into a row.
FieldGrid ScopePanel::fields(const QList<QWidget *> &others) const
{
    std::vector<LayoutItem> choices;
    for (const Scope::Choice choice : m_scope.choices)
        choices.emplace_back(combo(choice));
    choices.insert(choices.end(), others.begin(), others.end());

    std::vector<LayoutItem> ranges;
    for (const Range<Edit> &range : m_ranges)
        ranges.push_back(range.layout());
    if (m_period)
        ranges.push_back(m_period->layout());
    if (m_scope.hasSizes)
        ranges.push_back(Span{2, (new Label("注：范围取值两端包含(0≤X≤100)"))->colored(colors::note)});

    FieldGrid grid;
    addInRows(grid, choices, FieldColumns);
    addInRows(grid, ranges, FieldColumns / 2);
    return grid;
}

GridColumns ScopePanel::rangeColumns() const
{
    GridColumns columns;
    for (const Range<Edit> &range : m_ranges) {
        for (const auto &[editor, suffix] : {std::pair{range.start, "始"}, std::pair{range.end, "至"}}) {
            // Captures field names by value, since the grid calls this long after the loop. A
            // range whose flag is off gives an empty cell instead of its stored zeros.
            const auto shown = [flag = range.flag->fieldName(), field = editor->fieldName()](const DataRow &rule) {
                return rule.flag(flag) ? numberToText(rule.number(field)) : QString();
            };
            columns.push_back(col(editor->fieldName(), range.measure + suffix).text(shown));
        }
    }
    if (m_period)
        columns.insert(columns.end(), {col("ActiveStart", "有效期始"), col("ActiveEnd", "有效期至")});
    return columns;
}

void ScopePanel::showUsedColumns(const DataGrid &grid) const
{
    // One lambda serves both number ranges and the period, which differ in the type of their
    // editors. The columns must already be in the grid, as they are after arrange.
    const auto showIfUsed = [&](const auto &range) {
        const bool isUsed = bool(grid.table()->find(range.flag->fieldName(), true));
        grid.column(range.start->fieldName()).visible(isUsed);
        grid.column(range.end->fieldName()).visible(isUsed);
    };
    std::ranges::for_each(m_ranges, showIfUsed);
    if (m_period)
        showIfUsed(*m_period);
}

void ScopePanel::followFlags() const
{
    for (const Range<Edit> &range : m_ranges)
        range.followFlag();
    if (m_period)
        m_period->followFlag();
    // The combo is enabled only while a rule is being written, so a browsing page, or one that
    // shows its scope locked, runs no query here.
    if (const Combo *process = combo(Scope::ProdType); process && process->isEnabled())
        offerProcesses();
}

// For display only: checkRanges puts the zeros back before a rule is stored. The period is not
// touched.
void ScopePanel::blankUnusedRanges() const
{
    for (const Range<Edit> &range : m_ranges) {
        if (!range.flag->isChecked()) {
            range.start->clear();
            range.end->clear();
        }
    }
}

// For pages with no checks of their own in between. The processing page calls the three steps
// singly.
void ScopePanel::check() const
{
    checkChoices();
    checkRanges();
    checkPeriod();
}

void ScopePanel::checkChoices() const
{
    // Must come before the loop, which would fill a blank heat treatment with "All" and so hide
    // that it is missing.
    if (Combo *hotType = combo(Scope::HotType); hotType && hotType->isBlank())
        refuseRule("热处理工艺不能为空，请检查 ...", hotType);
    for (const Scope::Choice choice : m_scope.choices) {
        if (combo(choice)->isBlank())
            combo(choice)->setText(choice == Scope::Shape ? m_scope.usualShape : Wildcard);
    }
    // Called for its refusal alone; the id is fetched again by ids. A blank steel has become "All"
    // by now and passes.
    pickedSteelId(combo(Scope::Steel));
    if (Combo *steelType = combo(Scope::SteelType); steelType && !steelType->isListed())
        refuseRule(steelType->caption() + "不存在，请检查 ...", steelType);
}

void ScopePanel::checkRanges() const
{
    for (const Range<Edit> &range : m_ranges) {
        // Bounds typed under an unticked flag are dropped without being checked, so they cannot
        // stop a save.
        if (!range.flag->isChecked()) {
            range.start->setValue(0);
            range.end->setValue(0);
        } else if (const auto fault = rangeFault(range.measure, range.start->text(), range.end->text())) {
            refuseRule(fault->message, fault->isAtEnd ? range.end : range.start);
        }
    }
}

void ScopePanel::checkPeriod() const
{
    if (!m_period)
        return;
    DateEdit *start = m_period->start, *end = m_period->end;
    // An unused period is emptied. For a used one both dates must be present before they are
    // compared; equal dates pass and make a period of one day.
    if (!m_period->flag->isChecked()) {
        start->setValue({});
        end->setValue({});
    } else if (start->isBlank()) {
        refuseRule("开始日期不能为空 ...", start);
    } else if (end->isBlank()) {
        refuseRule("结束日期不能为空 ...", end);
    } else if (end->date() < start->date()) {
        refuseRule("开始日期不能晚于结束日期 ...", end);
    }
}

// Expects checkChoices to have run, so that blanks are filled and the steel type is a listed item
// whose data is its id. For "All" both ids are 0.
NamedValues ScopePanel::ids() const
{
    NamedValues ids{{"SteelId", pickedSteelId(combo(Scope::Steel))}};
    if (const Combo *steelType = combo(Scope::SteelType))
        ids.emplace_back("SteelTypeId", steelType->currentData());
    return ids;
}

} // namespace quvex::basedata

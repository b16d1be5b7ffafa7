/*
 * Maintains the allowances added to thickness, width and length for a given steel, steel type,
 * shape and sales type. The shared scope panel supplies the editors that select the lines, and
 * MarginPage adds the three allowances to its fields, its columns and its checks.
 */
#include "basedata/pricing/pricing_windows.h"

namespace quvex::basedata {

namespace {

Scope marginScope()
{
    // Sizes and period are not mentioned, so both stay switched on by the defaults of Scope. The
    // shape list replaces the default one and has no "All".
    return {.choices = {Scope::Steel, Scope::SteelType, Scope::Shape, Scope::SalesType},
            .shapes = {"", "方料", "圆料", "圆环"},
            .steelTypeCaption = "钢种类型"};
}

class MarginPage : public RulePage
{
public:
    explicit MarginPage(RuleWindow &window) : RulePage(window, {.table = SteelMargins, .scope = marginScope()})
    {
        scope->pieceWeightFlag()->hint("仅对净重有效");
        const GridColumns choices{col("SteelCode", "钢种编码"), col("SteelType", "钢种类型"), col("Shape", "钢材形状"),
                                  col("SalesType", "销售类型")};
        GridColumns allowances;
        // Taking name and caption from the editors keeps each column in step with its input.
        for (const Edit *allowance : {edtThickAdd, edtWidthAdd, edtLengthAdd})
            allowances.push_back(col(allowance->fieldName(), allowance->caption()).format("0.##"));
        arrange({.columns = {choices, scope->rangeColumns(), allowances, makerColumns()},
                 .written = scope->fields().add(Row{edtThickAdd, edtWidthAdd, edtLengthAdd, chkCust})});
    }

private:
    void check() override
    {
        scope->check();
        for (Edit *allowance : {edtThickAdd, edtWidthAdd, edtLengthAdd})
            requirePlainNumber(allowance);
    }

    // These initialisers run after the RulePage base, which provides `inputs`, and before the
    // constructor body, which already uses the editors.
    Edit *edtThickAdd = inputs.number("ThickAdd", "厚度余量");
    Edit *edtWidthAdd = inputs.number("WidthAdd", "宽度余量");
    Edit *edtLengthAdd = inputs.number("LengthAdd", "长度余量");
};

} // namespace

TFrm_Size_Margin::TFrm_Size_Margin(QWidget *owner) : RuleWindow(owner, "Frm_Size_Margin", "计价余量表")
{
    showPages<MarginPage>();
}

} // namespace quvex::basedata

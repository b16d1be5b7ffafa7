/*
 * Edits the limits of the sales prices, in the same tables that hold the prices themselves. The
 * three pages show a rule's scope in editors that stay locked, and write only the limit prices and
 * their unit. Rules are neither added nor deleted here, so the pages check just the limits and
 * leave the scope alone.
 */
#include "basedata/pricing/price_scopes.h"
#include "basedata/pricing/pricing_windows.h"
#include "basedata/pricing/ranges.h"
#include "platform/core/numbers.h"

namespace quvex::basedata {

namespace {

/// The right of the material page's Edit button holds for all three pages.
constexpr char MaterialPrefix[] = "M";

// What the three pages share. Rights are asked for under the material prefix whichever page is
// open, and the star in the Edit caption marks the page that carries them.
RulePage::Setup limitsOf(const RuleTable &table, const QString &title, const QString &prefix, const Scope &scope)
{
    return {.table = table,
            .title = title,
            .prefix = prefix,
            .scope = scope,
            .onlyAmends = true,
            .rightsOf = MaterialPrefix,
            .editCaption = prefix == MaterialPrefix ? "编 辑(&E)*" : "编 辑(&E)",
            .backCaption = "返 回(&B)",
            .allCustomersCaption = scope.hasSizes ? "适用所有客户" : "所有客户"};
}

// The editors take their names from PriceTax, Price and Unit, but read and write the Low columns
// through field. The order of the values must match the members of PricePair.
PricePair lowestPrices(const RuleInputs &inputs, const QString &unitCaption, const QStringList &units)
{
    return {inputs.price("PriceTax", "有表头价")->field("LowPriceTax"),
            inputs.price("Price", "无表头价")->field("LowPrice"),
            inputs.choice("Unit", unitCaption, units)->field("LowUnit")};
}

/// Both limits of a material price in one cell: "11.25 ~ 18.75", "≥11.25" or "≤18.75".
GridColumn limitsColumn(const QString &price, const QString &caption)
{
    // A limit of 0 means that there is none, so a rule with 0 and 0 gets an empty cell. The column
    // is tied to the Min field; the Max value comes from the same row.
    return col("Min" + price, caption).text([price](const DataRow &rule) -> QString {
        const double low = rule.number("Min" + price), high = rule.number("Max" + price);
        if (low != 0 && high != 0)
            return fixedText(low, 2) + " ~ " + fixedText(high, 2);
        if (low != 0)
            return "≥" + fixedText(low, 2);
        return high != 0 ? "≤" + fixedText(high, 2) : QString();
    });
}

// Unlike the other two pages, this one has a lower and an upper limit for each price, so it checks
// four editors itself instead of using PricePair.
class MaterialLimits : public RulePage
{
public:
    explicit MaterialLimits(RuleWindow &window)
        : RulePage(window, limitsOf(SteelPrices, "钢材价目表", MaterialPrefix, materialScope()))
    {
        const GridColumns limits{limitsColumn("PriceTax", "有表头价"), limitsColumn("Price", "无表头价"),
                                 col("RangUnit", "计价单位")};
        // The limit editors are members with initialisers, so they exist before the constructor's
        // body lays them out.
        arrange({.columns = {materialColumns(), scope->rangeColumns(), limits, makerColumns()},
                 .shown = scope->fields({chkCust}).add(
                     Row{Span{2, inputs.text("KLRemark", "用料说明")}, Span{2, inputs.text("Remark", "备注信息")}}),
                 .written = FieldGrid{Row{Row{m_lowWithTax, m_highWithTax}, Row{m_low, m_high}, m_unit}}});
    }

private:
    void check() override
    {
        // At least one of the four must be other than zero. With 11.25 as the lowest price and the
        // rest blank the rule passes, and the three blanks are stored as 0, meaning no limit. With
        // only blanks and zeros it is refused.
        const QList<Edit *> limits{m_lowWithTax, m_low, m_highWithTax, m_high};
        if (std::ranges::all_of(
                limits, [](const Edit *limit) { return limit->isBlank() || parseNumber(limit->text()) == 0.0; }))
            refuseRule("单价范围不能同时为空！", m_lowWithTax);
        for (Edit *limit : limits) {
            if (limit->isBlank())
                limit->setValue(0);
            // The upper editors are both captioned "至", which would not tell the user which price
            // is wrong, so the message is chosen by the editor.
            const bool isWithTax = limit == m_lowWithTax || limit == m_highWithTax;
            if (!isPlainNumber(limit->text()))
                refuseRule(isWithTax ? "有表头价格式错误，请检查 ..." : "无表头价格式错误，请检查 ...", limit);
        }
        requireUnit(m_unit);
    }

    Edit *m_lowWithTax = inputs.price("MinPriceTax", "有表头价");
    Edit *m_highWithTax = inputs.price("MaxPriceTax", "至");
    Edit *m_low = inputs.price("MinPrice", "无表头价");
    Edit *m_high = inputs.price("MaxPrice", "至");
    Combo *m_unit = inputs.choice("RangUnit", "计价单位", {"Kg", "件"});
};

// Its scope editors, the box for supplied material included, are passed as shown, so they follow
// the focused rule but cannot be changed.
class ProcessingLimits : public RulePage
{
public:
    explicit ProcessingLimits(RuleWindow &window)
        : RulePage(window, limitsOf(ProdPrices, "加工费价目表", "P", processingScope()))
    {
        arrange(
            {.columns = {processingColumns(), scope->rangeColumns(), priceColumns("Low", "计价单位"), makerColumns()},
             .shown = scope->fields({chkCust, window.check("chkIsFromCust", "适用于来料加工")}),
             .written = FieldGrid{Row{m_lowest.withTax, m_lowest.withoutTax, m_lowest.unit}}});
    }

private:
    // Unused ranges are stored as 0, which would read like real bounds in the locked editors.
    void afterFill() override { scope->blankUnusedRanges(); }
    void check() override { m_lowest.check(); }

    const PricePair m_lowest = lowestPrices(inputs, "计价单位", {"Kg", "件", "Pcs"});
};

// Has the same pair of lowest prices as the processing page, without Pcs among the units.
class HeatLimits : public RulePage
{
public:
    explicit HeatLimits(RuleWindow &window) : RulePage(window, limitsOf(HotPrices, "热处理价目表", "H", heatScope()))
    {
        arrange({.columns = {heatColumns(), scope->rangeColumns(), priceColumns("Low", "单位")},
                 .shown = scope->fields({chkCust}).add(inputs.text("Remark", "备注信息")),
                 .written = FieldGrid{Row{m_lowest.withTax, m_lowest.withoutTax, m_lowest.unit}}});
    }

private:
    void check() override { m_lowest.check(); }

    const PricePair m_lowest = lowestPrices(inputs, "单位", {"Kg", "件"});
};

} // namespace

TFrm_Sales_LowPrice::TFrm_Sales_LowPrice(QWidget *owner) : RuleWindow(owner, "Frm_Sales_LowPrice", "单价范围表")
{
    // The order of the types is the order of the tabs.
    showPages<MaterialLimits, ProcessingLimits, HeatLimits>();
}

} // namespace quvex::basedata

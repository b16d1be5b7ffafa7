/*
 * Edits the sales prices of material, processing and heat treatment on three pages of one window.
 * Each page joins the editors of its scope with a pair of prices and their unit. On saving,
 * RulePage calls the page's check, which first completes and checks the scope and then the prices;
 * the processing page puts its own checks between those steps. The material page also prints a
 * quotation for the focused customer.
 */
#include "basedata/pricing/price_quotation.h"
#include "basedata/pricing/price_scopes.h"
#include "basedata/pricing/pricing_windows.h"
#include "basedata/pricing/set_area.h"
#include "platform/ui/skin.h"

#include <QRegularExpression>

namespace quvex::basedata {

namespace {

/// The rights of the material page's buttons hold for all three pages.
constexpr char MaterialPrefix[] = "M";

// The usual unit is the one that a new rule starts with; for an existing rule the stored unit
// replaces it. The order of the values must match the members of PricePair.
PricePair pricePair(const RuleInputs &inputs, const QString &unitCaption, const QStringList &units,
                    const QString &usual)
{
    return {inputs.price("PriceTax", "有表头价"), inputs.price("Price", "无表头价"),
            inputs.choice("Unit", unitCaption, units)->initially(usual)};
}

class MaterialPage : public RulePage
{
public:
    explicit MaterialPage(RuleWindow &window)
        : RulePage(window, {.table = SteelPrices,
                            .title = "钢材价目表",
                            .prefix = MaterialPrefix,
                            .scope = materialScope(),
                            .rightsOf = MaterialPrefix,
                            .newCaption = "新 增(&N)*",
                            .editCaption = "编 辑(&E)*",
                            .deleteCaption = "删 除(&C)*",
                            .backCaption = "返 回(&B)"})
    {
        scope->combo(Scope::Shape)->initially("方料");
        // Inside the handler, this->window reaches the member, because the constructor's parameter
        // of the same name is not captured and is gone by the time of a click. The customer is
        // read at the click, so the quotation is for whoever is focused then.
        Button *btnReport =
            window.button("btnReport", "报价单(&P)", [this] { printPriceQuotation(m_job, this->window.customerId()); })
                ->withIcon("print");
        m_job.designOn(btnReport);
        arrange({.columns = {materialColumns(), scope->rangeColumns(), priceColumns("", "计价单位"), makerColumns()},
                 .written = scope->fields({chkCust})
                                .add(Row{m_prices.withTax, m_prices.withoutTax, m_prices.unit, ""})
                                .add(Row{Span{2, inputs.text("KLRemark", "用料说明")},
                                         Span{2, inputs.text("Remark", "备注信息")}}),
                 .command = btnReport});
    }

private:
    void check() override
    {
        // Blank choices of the scope are filled in here, so a refusal over the prices leaves them
        // already visible in the editors.
        scope->check();
        m_prices.check();
    }

    const PricePair m_prices = pricePair(inputs, "计价单位", {"Kg", "件"}, "Kg");
    PrintJob m_job{"price"};
};

// Besides scope and price, a processing rule can hold a size multiple and an expression for area
// or length. Which of these are allowed or required depends on the unit.
class ProcessingPage : public RulePage
{
public:
    explicit ProcessingPage(RuleWindow &window)
        : RulePage(window, {.table = ProdPrices,
                            .title = "加工费价目表",
                            .prefix = "P",
                            .scope = processingScope(),
                            .rightsOf = MaterialPrefix})
    {
        m_prices.unit->onChange([this] { nameExpression(); });
        m_expression->withButton([this] {
            // Without a result from the dialog the expression stays as it was.
            if (const std::optional<QString> expression = ShowSetArea(m_expression->text()))
                m_expression->setText(*expression);
        });
        Label *note = (new Label("(适用于面积+长度模式)"))->colored(colors::note);
        arrange({.columns = {{col("IsFromCust", "来料加工")},
                             processingColumns(),
                             scope->rangeColumns(),
                             priceColumns("", "计价单位"),
                             makerColumns()},
                 .written = scope->fields({chkCust, window.check("chkIsFromCust", "适用于来料加工")})
                                .add(Row{Span{2, Row{Sized{112, m_hasMultiple}, m_multiple}},
                                         Span{2, Row{m_isCumulative, note}}})
                                .add(Row{m_prices.withTax, m_prices.withoutTax, m_prices.unit, m_expression})});
    }

private:
    // A multiple that is not in use is stored as 0, so it is cleared for display. The caption is
    // set here too, so that it does not depend on the change handler running while the editors are
    // filled.
    void afterFill() override
    {
        scope->blankUnusedRanges();
        if (!m_hasMultiple->isChecked())
            m_multiple->clear();
        nameExpression();
    }

    void nameExpression() { m_expression->setCaption(m_prices.unit->text() == "米" ? "长度表达式" : "面积表达式"); }

    // The order matters: checkChoices fills a blank shape with the usual one, and only then can
    // the shape be compared for Pcs.
    void check() override
    {
        const QString unit = m_prices.unit->text();
        scope->checkChoices();
        if (unit == "Pcs" && scope->combo(Scope::Shape)->text() != "圆料")
            refuseRule("Pcs单位仅对圆料有效！", m_prices.unit);
        scope->checkRanges();
        checkMultiple();
        scope->checkPeriod();
        m_prices.check();

        // Square metres and metres need the expression, and only they may be cumulative. A rule
        // per "件" may leave the expression blank, but is refused if the cumulative box is ticked.
        const bool isMeasured = unit == "平方" || unit == "米";
        if (isMeasured && m_expression->isBlank())
            refuseRule("面积表达式不能为空 ...", m_expression);
        if (!isMeasured && m_isCumulative->isChecked())
            refuseRule("【叠加计算】仅针对平方或米有效！", m_isCumulative);
    }

    // An unticked box discards whatever was typed and stores 0, which then matches the pattern. Of
    // typed values, 2, 2.5 and 2.25 pass, while .5, 2. and 2.255 are refused, as is a negative
    // number.
    void checkMultiple() const
    {
        static const QRegularExpression pattern(R"(\A\d+(\.\d{1,2})?\z)");
        if (!m_hasMultiple->isChecked() || m_multiple->isBlank())
            m_multiple->setValue(0);
        if (!pattern.match(m_multiple->text()).hasMatch())
            refuseRule("倍数格式不正确 ...", m_multiple);
    }

    Check *m_hasMultiple = inputs.flag("IsSizeThan", "长宽倍数有效");
    Edit *m_multiple = inputs.number("SizeThan", "长宽尺寸倍数相差");
    Check *m_isCumulative = inputs.flag("IsExpand", "可叠加计算");
    // The texts "Pcs", "平方" and "米" are compared literally in check and nameExpression, so a
    // change here must be made there too.
    const PricePair m_prices = pricePair(inputs, "计价单位", {"Kg", "件", "Pcs", "平方", "米"}, "件");
    Edit *m_expression = inputs.text("AreaExp", "面积表达式");
};

// Holds no rules of its own beyond scope and price. In the scope, a blank heat treatment is
// refused, while the other choices fall back to a default.
class HeatPage : public RulePage
{
public:
    explicit HeatPage(RuleWindow &window)
        : RulePage(window, {.table = HotPrices,
                            .title = "热处理价目表",
                            .prefix = "H",
                            .scope = heatScope(),
                            .rightsOf = MaterialPrefix,
                            .allCustomersCaption = "所有客户"})
    {
        arrange({.columns = {heatColumns(), scope->rangeColumns(), priceColumns("", "单位")},
                 .written = scope->fields({chkCust}).add(
                     Row{m_prices.withTax, m_prices.withoutTax, m_prices.unit, inputs.text("Remark", "备注信息")})});
    }

private:
    void check() override
    {
        scope->check();
        m_prices.check();
    }

    const PricePair m_prices = pricePair(inputs, "单位", {"Kg", "件"}, "Kg");
};

} // namespace

TFrm_Sales_Price::TFrm_Sales_Price(QWidget *owner) : RuleWindow(owner, "Frm_Sales_Price", "销售价目表")
{
    // The order of the types is the order of the tabs, and each page is built completely before
    // the next. Loading starts once all of them exist.
    showPages<MaterialPage, ProcessingPage, HeatPage>();
}

} // namespace quvex::basedata

/*
 * Edits the usual tolerances, each for one sales type or for all, on a single page. The page has
 * neither a scope nor a title, so the window shows it without tabs, and a rule is tied to its
 * customer by CustId alone.
 */
#include "basedata/pricing/pricing_windows.h"
#include "platform/ui/skin.h"
#include "shell/session/lookups.h"

namespace quvex::basedata {

namespace {

class TolerancePage : public RulePage
{
public:
    explicit TolerancePage(RuleWindow &window) : RulePage(window, {.table = SalesTolerances, .title = "常规公差表"})
    {
        Label *note = (new Label("*体现在报价录入界面公差栏，序号超小越靠前。"))->colored(colors::note);
        arrange({.columns = {{col("SalesType", "销售类型"), col("Tolerance", "公差要求")}, makerColumns()},
                 .written = FieldGrid{Row{cbbSalesType, edtTolerance, chkCust}, Row{edtSortNo, Span{2, note}}}});
    }

private:
    void check() override
    {
        // A blank sales type means all of them, whereas a blank tolerance is refused.
        if (cbbSalesType->isBlank())
            cbbSalesType->setText(Wildcard);
        if (edtTolerance->isBlank())
            refuseRule("公差要求不能为空，请检查！", edtTolerance);
        if (edtSortNo->isBlank())
            edtSortNo->setValue(0);
    }

    Combo *cbbSalesType = ComboboxSalesType().offerIn(inputs.choice("SalesType", "销售类型"));
    Edit *edtTolerance = inputs.text("Tolerance", "公差要求");
    // Nine digits give at most 999999999, which still fits a 32-bit integer.
    Edit *edtSortNo = inputs.text("SortNo", "排列序号")->numeric(keys::digits)->maxChars(9);
};

} // namespace

TFrm_Sales_Tolerance::TFrm_Sales_Tolerance(QWidget *owner) : RuleWindow(owner, "Frm_Sales_Tolerance", "加工公差表")
{
    showPages<TolerancePage>();
}

} // namespace quvex::basedata

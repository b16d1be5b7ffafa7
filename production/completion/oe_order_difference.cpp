/*
 * Maintains the tolerances for weighed pieces: a rule covers a sales type, a steel, a range of
 * piece weights and a range of deviation. The constructor fills the two scope boxes and describes
 * table and fields to TFrm_Base. Before a save, checkBeforeSave completes blank scopes and tests
 * the numbers, and valuesToSave adds the steel's id.
 */
#include "production/completion/oe_order_difference.h"

#include "shell/session/lookups.h"

#include <QRegularExpression>

namespace quvex::production {

namespace {

constexpr auto Every = "All";

void requireMatch(Edit *edit, const QString &pattern, const QString &refusal)
{
    // contains() accepts a match anywhere in the text, so a pattern must bring its own ^ and $ to
    // cover the whole input.
    if (!edit->text().contains(QRegularExpression(pattern)))
        refuseWithWarning(refusal, edit, "提示");
}

} // namespace

TFrm_Order_Difference::TFrm_Order_Difference(QWidget *owner) : TFrm_Base(owner, "Frm_Order_Difference", "完工差异配置")
{
    cbbSalesType->setItems(QStringList{Every} + queryTexts("SELECT SalesType FROM BS_Sales_Type ORDER BY Id"));
    ComboBoxSteel().offerIn(cbbSteelCode);
    maintain({.TableName = "OE_Order_Difference",
              .columns =
                  listColumns({col("SalesType", "销售类型"), col("SteelCode", "钢种编码"), col("PieceBegin", "单重始"),
                               col("PieceEnd", "单重至"), col("RangBegin", "范围始"), col("RangEnd", "范围至")})},
             FieldGrid{Row{cbbSalesType, edtPieceBegin, edtPieceEnd}, Row{cbbSteelCode, edtRangBegin, edtRangEnd}});
}

void TFrm_Order_Difference::checkBeforeSave()
{
    // Blank scopes are filled in before the steel is looked up, so \"All\" too must yield an id
    // there.
    for (Combo *scope : {cbbSalesType, cbbSteelCode}) {
        if (scope->isBlank())
            scope->setText(Every);
    }
    if (!ComboBoxSteel().idOf(cbbSteelCode->text()))
        refuseWithWarning("钢种编码不存在，请检查 ...", cbbSteelCode, "提示");
    // Piece weights have no sign and at most two decimals: 12 and 12.25 pass, -1 and 12.255 are
    // refused.
    for (Edit *weight : {edtPieceBegin, edtPieceEnd})
        requireMatch(weight, R"(^\d+(\.\d{1,2})?$)", "单重不正确，请检查 ...");
    // Whole per cents, and only the lower end may be negative: -3 to 5 passes, while 2.5 is
    // refused at either end.
    requireMatch(edtRangBegin, R"(^-?\d+$)", "范围不正确，请检查 ...");
    requireMatch(edtRangEnd, R"(^\d+$)", "范围不正确，请检查 ...");
}

NamedValues TFrm_Order_Difference::valuesToSave() const
{
    return TFrm_Base::valuesToSave() + NamedValues{{"SteelId", ComboBoxSteel().idOf(cbbSteelCode->text()).value_or(0)}};
}

} // namespace quvex::production

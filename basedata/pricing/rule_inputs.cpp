/*
 * Creates the inputs of the pricing windows and holds the checks they share. Each factory method
 * names its control through name() and ties it to the column with field(), so the two names can
 * differ. The checks report through refuseRule(), which gives them all the same title and puts the
 * focus on the input at fault.
 */
#include "basedata/pricing/rule_inputs.h"

#include "basedata/pricing/ranges.h"
#include "shell/session/lookups.h"

namespace quvex::basedata {

Edit *RuleInputs::text(const QString &column, const QString &caption) const
{
    return m_form.edit(name("edt", column), caption)->field(column);
}

Edit *RuleInputs::number(const QString &column, const QString &caption) const
{
    // The limit counts characters, the decimal point included: 1234567.89 fills it.
    constexpr int wholeDigitsStored = 10;
    return m_form.numberEdit(name("edt", column), caption)->field(column)->maxChars(wholeDigitsStored);
}

Edit *RuleInputs::price(const QString &column, const QString &caption) const
{
    return number(column, caption)->shows("0.00");
}

DateEdit *RuleInputs::date(const QString &column, const QString &caption) const
{
    return m_form.dateEdit(name("dtp", column), caption)->field(column);
}

Check *RuleInputs::flag(const QString &column, const QString &caption) const
{
    return m_form.check(name("chk", column), caption)->field(column);
}

Combo *RuleInputs::choice(const QString &column, const QString &caption, const QStringList &items) const
{
    return m_form.combo(name("cbb", column), caption, items)->field(column)->pickOnly();
}

Combo *RuleInputs::steelCode() const
{
    // The code is not stored. Windows turn it into an id with pickedSteelId().
    return ComboBoxSteel().offerIn(m_form.combo(name("cbb", "SteelCode"), "钢种编码")->field("SteelCode")->notStored());
}

void refuseRule(const QString &text, QWidget *focus)
{
    refuseWithWarning(text, focus, "提示");
}

// A blank box gives 0, for no particular steel. An unknown code is refused, and that call must not
// return, because the empty optional is read next.
qint64 pickedSteelId(Combo *steelCode)
{
    const std::optional<qint64> id = steelCode->isBlank() ? 0 : ComboBoxSteel().idOf(steelCode->text());
    if (!id)
        refuseRule("钢种编码不存在，请检查 ...", steelCode);
    return *id;
}

void requirePlainNumber(Edit *edit)
{
    if (edit->isBlank())
        refuseRule(edit->caption() + "不可为空，请检查 ...", edit);
    if (!isPlainNumber(edit->text()))
        refuseRule(edit->caption() + "格式错误，请检查 ...", edit);
}

// A price may be 0 if the other is not: 0 and 4500 pass, 0 and 0 are refused. The format is
// checked first, so number() reads well-formed text.
void PricePair::check() const
{
    requirePlainNumber(withTax);
    requirePlainNumber(withoutTax);
    if (withTax->number() == 0 && withoutTax->number() == 0)
        refuseRule("至少设置一个单价，请检查 ...", withTax);
    requireUnit(unit);
}

void requireUnit(Combo *unit)
{
    if (unit->isBlank())
        refuseRule("计价单位不能为空，请检查 ...", unit);
}

} // namespace quvex::basedata

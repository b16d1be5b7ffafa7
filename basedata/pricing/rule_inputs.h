#pragma once

#include "platform/ui/form.h"

/// The editors of pricing rules, and the checks that they have in common.
namespace quvex::basedata {

/// Makes the editors of one page. Several pages share a window, so the page's prefix is part of each name: with "M" the
/// column `Remark` is edited in `edtMRemark`.
class RuleInputs
{
public:
    RuleInputs(Form &form, QString prefix) : m_form(form), m_prefix(std::move(prefix)) {}

    QString name(const QString &kind, const QString &stem) const { return kind + m_prefix + stem; }

    Edit *text(const QString &column, const QString &caption) const;
    Edit *number(const QString &column, const QString &caption) const;
    /// A price of at most two decimals, shown with both, as the rule grids show it.
    Edit *price(const QString &column, const QString &caption) const;
    DateEdit *date(const QString &column, const QString &caption) const;
    Check *flag(const QString &column, const QString &caption) const;
    Combo *choice(const QString &column, const QString &caption, const QStringList &items = {}) const;
    /// The shared list of steel codes, which can also be typed; see `pickedSteelId`.
    Combo *steelCode() const;

private:
    Form &m_form;
    QString m_prefix;
};

/// The text of a scope column that matches everything.
inline constexpr char Wildcard[] = "All";

/// Warns, moves the focus and ends the save.
[[noreturn]] void refuseRule(const QString &text, QWidget *focus = nullptr);

/// 0 for "All" or nothing. Refuses a code that is not listed.
qint64 pickedSteelId(Combo *steelCode);

/// Refuses, by the editor's caption, unless it holds a number with at most two decimals.
void requirePlainNumber(Edit *edit);

/// A price with and one without tax invoice, and the unit that both are per.
struct PricePair
{
    Edit *withTax;
    Edit *withoutTax;
    Combo *unit;

    void check() const;
};

void requireUnit(Combo *unit);

} // namespace quvex::basedata

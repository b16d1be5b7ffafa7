#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/grid_column.h"

/// The editors and columns that the module's windows have in common.
namespace quvex::finance {

Edit *amountEdit(Form &form, const QString &name, const QString &caption);
/// A date that starts as today and stays within so many days before and after it.
DateEdit *dateNearToday(Form &form, const QString &name, const QString &caption, int daysBack = 90, int daysAhead = 7);

/// An amount with its sum in the footer.
GridColumn amountColumn(const QString &field, const QString &caption);
GridColumn piecesColumn();
GridColumn weightColumn();

/// When and how money changed hands.
struct MoneyFields
{
    DateEdit *date;
    Combo *bank;
    Combo *way;
    DateEdit *dueDate;

    static MoneyFields ofReceipt(Form &form);
    static MoneyFields ofPayment(Form &form);

    /// As the booking procedures take them.
    NamedValues arguments() const;
};

} // namespace quvex::finance

/*
 * Builds the editors and grid columns that the finance windows share, so that limits, captions and
 * formats agree. MoneyFields groups the four editors for a payment's date, bank, way and due date.
 * ofReceipt() and ofPayment() choose wording, date range and ways, and arguments() reads the
 * editors back for the booking procedures.
 */
#include "finance/common/controls.h"

#include "shell/helpers/controls.h"
#include "shell/helpers/sql.h"

namespace quvex::finance {

namespace {

MoneyFields moneyFields(Form &form, const QString &verb, DateEdit *date, const QStringList &ways)
{
    const Sql banks = "SELECT Bank FROM BS_Bank_List WHERE Active = 1 AND OrgId = :myOrgId";
    return {date, form.combo("cbbBank", verb + "银行")->itemsFrom(itemsOf(banks, true))->maxChars(100),
            form.combo("cbbPaymentType", verb + "方式", QStringList{""} + ways)->initially("现金")->maxChars(50),
            form.dateEdit("dtpValidDate", "到期日期")};
}

} // namespace

Edit *amountEdit(Form &form, const QString &name, const QString &caption)
{
    // This limits the keys and the length only; whether the whole text is an amount is for
    // isAmount() to decide.
    return form.numberEdit(name, caption, keys::signedDecimal)->maxChars(15);
}

DateEdit *dateNearToday(Form &form, const QString &name, const QString &caption, int daysBack, int daysAhead)
{
    const QDate today = QDate::currentDate();
    return form.dateEdit(name, caption)
        ->neverEmpty()
        ->initially(today)
        ->range(today.addDays(-daysBack), today.addDays(daysAhead));
}

GridColumn amountColumn(const QString &field, const QString &caption)
{
    return col(field, caption).format(",0.00;-,0.00").sum();
}

GridColumn piecesColumn()
{
    return col("Qty", "件数").sum("0");
}

GridColumn weightColumn()
{
    return col("Weight", "重量").format(looks::weight).sum();
}

MoneyFields MoneyFields::ofReceipt(Form &form)
{
    // The period starts on the first of the same month a year ago. On 15 May 2024, 13 months back
    // is 15 April 2023, its month ends on the 30th, and one day later is 1 May 2023.
    const QStringList waysOfTheLastYear = queryTexts(R"(
        SELECT DISTINCT PaymentType FROM AR_Receipt_Head
        WHERE PaymentType <> '' AND CreateTime >= DATEADD(DAY, 1, EOMONTH(DATEADD(MONTH, -13, GETDATE()))))");
    return moneyFields(form, "收款", dateNearToday(form, "dtpDate", "收款日期"), waysOfTheLastYear);
}

MoneyFields MoneyFields::ofPayment(Form &form)
{
    return moneyFields(form, "付款", dateNearToday(form, "dtpDate", "付款日期", 3, 3),
                       {"汇票", "银行", "现金", "支付宝", "微信", "刷卡"});
}

NamedValues MoneyFields::arguments() const
{
    // A blank due date is sent as today, so ValidDate has a value either way.
    return {{"rcDate", date->date()},
            {"rcBank", bank->text()},
            {"PaymentType", way->text()},
            {"ValidDate", dueDate->isBlank() ? QDate::currentDate() : dueDate->date()}};
}

} // namespace quvex::finance

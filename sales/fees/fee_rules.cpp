/*
 * Checks one fee row against the rules of its dialog and works out its amount. feeFaults collects
 * the faults and leaves it to the caller to refuse or ask.
 */
#include "sales/fees/fee_rules.h"

#include "platform/data/memory_table.h"
#include "shell/helpers/amounts.h"

namespace quvex::sales {

QList<FeeFault> feeFaults(const DataRow &fee, const FeeRules &rules)
{
    // Tests the text, not the number: "-3.25" and "5." pass, "3.256" and ".5" do not.
    static const QRegularExpression twoDecimals(R"(^-?\d+(\.\d{0,2})?$)");
    QList<FeeFault> faults;
    const auto require = [&](bool holds, const FeeFault &fault) {
        if (!holds)
            faults << fault;
    };

    require(!fee.text("Item").isEmpty(), {"费用项目不能为空，请检查 ...", "Item"});
    if (rules.needsQuantity) {
        require(fee.text("Qty").contains(twoDecimals), {"数量不正确，请检查 ...", "Qty"});
        require(fee.number("Qty") != 0, {"数量不能为0，请检查 ...", "Qty"});
    }
    require(fee.text("Price").contains(twoDecimals), {"单价不正确，请检查 ...", "Price"});
    // The same zero price is a question or a refusal, depending on the rules.
    require(fee.number("Price") != 0, rules.asksAboutZeroPrice ? FeeFault{"单价为0，是否继续？", "Price", true}
                                                               : FeeFault{"单价不能为0，请检查 ...", "Price"});
    require(!fee.text("Unit").isEmpty(), {"单位不能为空，请检查 ...", "Unit"});
    require(rules.takesOtherUnits || rules.units.contains(fee.text("Unit")), {"单位不正确，请检查 ...", "Unit"});
    return faults;
}

double feeAmount(const DataRow &fee)
{
    // Rows without a Weight field fall back to Qty even for "Kg". With a weight of 10.5 and a
    // price of 2.5 the amount is 26.25, whatever Qty says.
    const bool byWeight = fee.text("Unit") == "Kg" && fee.table()->hasField("Weight");
    return RoundToDigits(fee.number("Price") * fee.number(byWeight ? "Weight" : "Qty"), 2);
}

} // namespace quvex::sales

/*
 * Holds the arithmetic and checks for delivery lines, working on rows in memory without touching
 * the database. reprice() turns prices and quantities into amounts, and setLineFees() brings in a
 * changed fee total; both spread the result over all lines of a shared weighing. Such lines have
 * IsMerge set and the same MergeTag, and are found through the table the row belongs to. faultOf()
 * and carryOverCustomerPo() prepare the lines for saving.
 */
#include "delivery/note/note_rules.h"

#include "platform/data/memory_table.h"
#include "shell/helpers/amounts.h"

#include <QRegularExpression>

namespace quvex::delivery {

namespace {

constexpr int CentDigits = 2;

// Any unit but "Kg" charges by pieces, an empty one included. For "净理论" a NetWeight of 0 counts as
// not known and LLWeight steps in: with NetWeight 0 and LLWeight 12.5 the charge is for 12.5.
double chargedQuantity(const DataRow &line, const QString &unit, const QString &weightType)
{
    if (unit != "Kg")
        return line.number("Qty");
    if (weightType == "净理论" && line.number("NetWeight") != 0)
        return line.number("NetWeight");
    return line.number(weightType == "净理论" || weightType == "理论" ? "LLWeight" : "Weight");
}

// Unlike the other charges, an empty unit counts as "Kg" here, and the customer's weight type
// plays no part.
double materialQuantity(const DataRow &line)
{
    const QString unit = line.text("MUnit");
    return line.number(unit.isEmpty() || unit == "Kg" ? "Weight" : "Qty");
}

double processingQuantity(const DataRow &line, const PriceTerms &terms)
{
    const QString unit = line.text("PUnit");
    return unit == "平方" ? line.number("PArea") : chargedQuantity(line, unit, terms.processingWeight);
}

double heatQuantity(const DataRow &line, const PriceTerms &terms)
{
    return isSplitOffHeat(line) ? line.number("HeatQty") : chargedQuantity(line, line.text("HUnit"), terms.heatWeight);
}

/// The lines that were on the scale with this one; for a line weighed alone, itself.
std::vector<DataRow> weighedWith(const DataRow &line)
{
    if (!line.flag("IsMerge"))
        return {line};
    return line.table()->rows([tag = line.text("MergeTag")](const DataRow &other) {
        return other.flag("IsMerge") && other.text("MergeTag") == tag;
    });
}

/// The first line of a weighing carries the material and the amount of them all.
void total(const std::vector<DataRow> &weighing, double material, int digits)
{
    double amount = material;
    for (const DataRow &line : weighing) {
        for (const char *part : {"PAmt", "HAmt", "OtherAmt"})
            amount += RoundToDigits(line.number(part), digits);
    }
    amount = RoundToDigits(amount, CentDigits);

    for (const DataRow &line : weighing) {
        const bool carries = line == weighing.front();
        line.set({{"MAmt", carries ? material : 0}, {"LineAmt", carries ? amount : 0}});
        if (line.flag("IsMerge"))
            line.set("MergeAmt", amount);
    }
}

} // namespace

QStringList attributeFields()
{
    QStringList fields;
    for (int number = 1; number <= AttributeCount; ++number)
        fields << "Attribute" + QString::number(number);
    return fields;
}

bool isFromProduction(const QString &deliveryNo)
{
    return deliveryNo.startsWith('D');
}

bool isFromHandBill(const QString &deliveryNo)
{
    return deliveryNo.startsWith('H');
}

bool isFeeLine(const DataRow &line)
{
    return line.integer("LineNo") == FeeLineNo;
}

bool isAdjustment(const DataRow &line)
{
    // An empty row is no adjustment; the test on `line` keeps its fields from being read.
    return line && line.integer("SortNo") == AdjustmentSortNo;
}

bool isSplitOffHeat(const DataRow &line)
{
    return line.id("HeatOfId") != 0;
}

bool hasAtMostDecimals(const QString &text, int decimals)
{
    // With two decimals, "12", "-3.5" and "12." pass, while "1.234", ".5" and an empty text do
    // not.
    return QRegularExpression(QString(R"(^-?\d+(\.\d{0,%1})?$)").arg(decimals)).match(text).hasMatch();
}

PriceTerms PriceTerms::of(const DataRow &customer)
{
    // Only a missing MoneyDigit falls back to 2; a stored 0 means whole amounts and is kept.
    return {.moneyDigits = customer.isNull("MoneyDigit") ? CentDigits : customer.integer("MoneyDigit"),
            .processingWeight = customer.text("PWtType"),
            .heatWeight = customer.text("HWtType")};
}

void reprice(const DataRow &line, const PriceTerms &terms)
{
    const auto amount = [&](const char *price, double quantity) {
        return RoundToDigits(line.number(price) * quantity, terms.moneyDigits);
    };
    // Must precede total(), which adds up PAmt and HAmt from the rows.
    line.set({{"PAmt", amount("PPrice", processingQuantity(line, terms))},
              {"HAmt", amount("HPrice", heatQuantity(line, terms))}});
    // A shared weighing is priced once, as MergeWeight times the MPrice of whichever line was
    // edited, so its lines need to agree on both.
    total(weighedWith(line),
          amount("MPrice", line.flag("IsMerge") ? line.number("MergeWeight") : materialQuantity(line)),
          terms.moneyDigits);
}

void setLineFees(const DataRow &line, double fees)
{
    // Set before the sums below, which read the fees back from the rows.
    line.set("OtherAmt", fees);
    // MAmt is passed on as it stands, so a change of fees does not price the material again.
    if (!line.flag("IsMerge"))
        return total({line}, line.number("MAmt"), CentDigits);

    // The fees join the weighing's amount where it stands: on its last line with an amount, or else on its first.
    const std::vector<DataRow> weighing = weighedWith(line);
    DataRow carrier = weighing.front();
    for (const DataRow &each : weighing) {
        if (each.number("LineAmt") > 0)
            carrier = each;
    }
    // Only the carrier's MAmt counts. With 500 there, and 60 of processing, heat and fees over all
    // lines, its LineAmt and every MergeAmt become 560.
    double amount = carrier.number("MAmt");
    for (const DataRow &each : weighing)
        amount += each.number("PAmt") + each.number("HAmt") + each.number("OtherAmt");
    amount = RoundToDigits(amount, CentDigits);
    carrier.set("LineAmt", amount);
    for (const DataRow &each : weighing)
        each.set("MergeAmt", amount);
}

// Lines before the first one with an order number stay untouched. A later line with the same
// QuoNumber takes that number even if it has another; lines of other contracts keep theirs.
void carryOverCustomerPo(const MemoryTable &lines)
{
    DataRow reference;
    for (const DataRow &line : lines) {
        if (!reference && !line.text("CustPo").isEmpty())
            reference = line;
        else if (reference && line.text("QuoNumber") == reference.text("QuoNumber"))
            line.set("CustPo", reference.text("CustPo"));
    }
}

std::optional<LineFault> faultOf(const DataRow &line)
{
    const auto isBlank = [&](const char *field) { return line.text(field).trimmed().isEmpty(); };

    if (isBlank("SalesType"))
        return LineFault{"SalesType", "销售类型不能为空，请检查 ..."};
    if (!hasAtMostDecimals(line.text("Weight"), 3))
        return LineFault{"Weight", "重量信息不正确，请检查 ..."};
    // A line weighed with others has its weight in MergeWeight, and fees and adjustments need
    // none, so 0 is allowed there. Negative weights pass for every line.
    if (line.number("Weight") == 0 && !line.flag("IsMerge") && !isFeeLine(line) && !isAdjustment(line))
        return LineFault{"Weight", "重量不能为0，请检查 ..."};

    const struct
    {
        const char *price, *badPrice, *unit, *noUnit;
    } charges[] = {{"MPrice", "材料单价不正确，请检查 ...", "MUnit", "材料单位不能为空，请检查 ..."},
                   {"PPrice", "加工费单价不正确，请检查 ...", "PUnit", "加工费单位不能为空，请检查 ..."},
                   {"HPrice", "热处理单价不正确，请检查 ...", "HUnit", "热处理单位不能为空，请检查 ..."}};
    // Checked in this order for each line, so the user is led to one cell at a time. An empty
    // price is a fault too; it has to be typed as 0.
    for (const auto &charge : charges) {
        if (!hasAtMostDecimals(line.text(charge.price), 2))
            return LineFault{charge.price, charge.badPrice};
        if (isBlank(charge.unit))
            return LineFault{charge.unit, charge.noUnit};
    }
    return std::nullopt;
}

} // namespace quvex::delivery

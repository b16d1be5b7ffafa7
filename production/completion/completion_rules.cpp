/*
 * Holds the arithmetic and the checks for weighing open lines, working on OpenLine values without
 * database or window. The checks for merging and submitting return the first reason they find, or
 * nothing. A typed reading passes parseReading(), isReadingTaken() and isFarOff() in turn before
 * the window marks its lines with a newMergeTag().
 */
#include "production/completion/completion_rules.h"

#include "sales/lines/weights.h"
#include "shell/helpers/amounts.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace quvex::production {

namespace {

constexpr auto OtherCustomer = "不同客户，不能同时过磅！";
constexpr auto OtherTaxCase = "含税情况不同，不能同时过磅！";

} // namespace

bool isWeighed(Stage stage, const QString &weightType)
{
    return weightType == (stage == Stage::Cutting ? WeightType::Gross : WeightType::Actual);
}

namespace {

double partOf(const OpenLine &line, int pieces)
{
    return sales::partWeight(line.lineWeight, line.orderedPieces, pieces, line.weighedBefore, line.digits);
}

} // namespace

double theoreticalWeight(const OpenLine &line)
{
    return partOf(line, line.pieces);
}

double weightDifference(Stage stage, const OpenLine &line)
{
    return RoundToDigits(line.weight - (stage == Stage::Cutting ? line.theoreticalWeight : line.openWeight), 2);
}

QString mergeRefusal(Stage stage, const OpenLines &lines)
{
    if (lines.empty())
        return "未勾选任何项目，请检查 ...";
    if (lines.size() == 1)
        return "仅勾选一项，不可合磅！";

    // Comparing with the first line is enough, as lines that equal it equal one another. The loop
    // includes the first line itself, so that its weight type is checked too.
    const OpenLine &first = lines.front();
    for (const OpenLine &line : lines) {
        if (line.weightType == WeightType::Theoretical)
            return "理论计重方式，不可合磅！";
        if (line.customer != first.customer)
            return OtherCustomer;
        if (line.contract != first.contract)
            return "不同单号，不能同时过磅！";
        if (line.steel.compare(first.steel, stage == Stage::Cutting ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
            return "不同钢种，不能同时过磅！";
        if (line.taxed != first.taxed)
            return OtherTaxCase;
        if (line.materialPrice != first.materialPrice)
            return "不同销售单价，不能同时过磅！";
    }
    return {};
}

double expectedReading(Stage stage, const OpenLines &lines)
{
    double sum = 0;
    for (const OpenLine &line : lines)
        sum += partOf(line, stage == Stage::Cutting ? line.pieces : line.openPieces);
    return sum;
}

std::optional<double> parseReading(const QString &text)
{
    // The lookahead refuses a superfluous leading zero: "0.5" and "12.345" pass, while "012",
    // "12." and "1.2345" do not. "0.000" fits the pattern and is caught by the comparison with 0.
    static const QRegularExpression weight(R"(^(?!0\d)\d+(\.\d{1,3})?$)");
    if (!text.contains(weight) || text.toDouble() == 0)
        return {};
    return text.toDouble();
}

bool isReadingTaken(double reading, const OpenLines &lines)
{
    return std::ranges::any_of(lines, [reading](const OpenLine &line) {
        return line.merged && RoundToDigits(line.weight, 3) == RoundToDigits(reading, 3);
    });
}

// Both directions count: against an expected 100, readings of 90 and 110 pass and 110.1 does not.
// Without an expected weight above 0 there is nothing to compare with, and any reading passes.
bool isFarOff(double reading, double expected)
{
    // Rounded, so that exactly a tenth is not pushed over the limit by binary fractions.
    return expected > 0 && RoundToDigits(std::abs(reading - expected) / expected, 9) > 0.1;
}

// The template gives the kind of each place: a digit moves by 0 to 9, a letter by 0 to 25. "A00"
// allows just 2600 tags, so the caller has to check for one already in use.
QString newMergeTag(Stage stage)
{
    QString tag = stage == Stage::Cutting ? "A00" : "A000A00";
    for (QChar &place : tag)
        place = QChar(place.unicode() + QRandomGenerator::global()->bounded(place.isDigit() ? 10 : 26));
    return tag;
}

std::optional<SubmitRefusal> submitRefusal(const OpenLines &ticked, const OpenLines &all)
{
    for (const OpenLine &line : ticked) {
        if (line.customer != ticked.front().customer)
            return SubmitRefusal{OtherCustomer, true};
        if (line.taxed != ticked.front().taxed)
            return SubmitRefusal{OtherTaxCase, true};
        // From here on the line is judged by itself, after the comparisons with the first one.
        if (line.pieces <= 0)
            return SubmitRefusal{"完工件数不正确，请检查 ..."};
        if (line.pieces > line.openPieces)
            return SubmitRefusal{"完工件数过大，请检查 ..."};
        if (line.weight <= 0)
            return SubmitRefusal{"完工重量不正确，请检查 ..."};
    }
    // `ticked` is part of `all`, so equal counts mean that no merged line was left out. With three
    // merged lines listed and two of them ticked, the submission is refused, whichever batches
    // they belong to.
    if (std::ranges::count_if(ticked, &OpenLine::merged) != std::ranges::count_if(all, &OpenLine::merged))
        return SubmitRefusal{"合磅项目必须全部提交！"};
    return {};
}

} // namespace quvex::production

/*
 * Tests the rules for completing lines without a window or a database: which lines may be weighed
 * together, what may be submitted, which readings count and how merge tags look. The two
 * table-driven tests start from two equal lines of weighedLine(), change the second and compare
 * the refusal text, where an empty text means allowed.
 */
#include "production/completion/completion_rules.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace quvex::production {
namespace {

// A line that passes the rules unchanged, so that a refusal comes from the one change a case
// makes. Its weight of 101 lies within a tenth of the open 100.
OpenLine weighedLine()
{
    return {.customer = "K1",
            .contract = "Q1",
            .steel = "P20",
            .weightType = WeightType::Actual,
            .materialPrice = 10,
            .orderedPieces = 3,
            .openPieces = 3,
            .pieceWeight = 33.33,
            .openWeight = 100,
            .pieces = 3,
            .weight = 101};
}

// The change is a plain function pointer, so the lambdas in the tables cannot capture anything.
struct Case
{
    void (*change)(OpenLine &);
    QString refusal;
};

TEST(CompletionRules, OnlyLikeLinesGoOntoTheScaleTogether)
{
    // Steel is compared without regard to case here. The third case alters customer and contract
    // at once and expects the customer's text, which fixes the order of the checks.
    for (const auto &[change, refusal] : std::initializer_list<Case>{
             {[](OpenLine &line) { line.steel = "p20"; }, ""},
             {[](OpenLine &line) { line.weightType = WeightType::Theoretical; }, "理论计重方式，不可合磅！"},
             {[](OpenLine &line) { line.customer = line.contract = "2"; }, "不同客户，不能同时过磅！"},
             {[](OpenLine &line) { line.contract = "Q2"; }, "不同单号，不能同时过磅！"},
             {[](OpenLine &line) { line.steel = "718"; }, "不同钢种，不能同时过磅！"},
             {[](OpenLine &line) { line.taxed = true; }, "含税情况不同，不能同时过磅！"},
             {[](OpenLine &line) { line.materialPrice = 10.01; }, "不同销售单价，不能同时过磅！"}}) {
        OpenLines lines(2, weighedLine());
        change(lines[1]);
        EXPECT_EQ(mergeRefusal(Stage::Finishing, lines), refusal);
        // Only the p20 case gets here: at Cutting the same pair is refused, because there P20 and
        // p20 count as different steels.
        if (refusal.isEmpty()) {
            EXPECT_EQ(mergeRefusal(Stage::Cutting, lines), "不同钢种，不能同时过磅！");
        }
    }
    EXPECT_EQ(mergeRefusal(Stage::Finishing, {weighedLine()}), "仅勾选一项，不可合磅！");
}

TEST(CompletionRules, ASubmissionIsOneCustomersAndWithinWhatIsOpen)
{
    // Unlike weighing together, a submission may span several contracts of one customer. Three
    // pieces are open, so 4 is too many and 0 is wrong.
    for (const auto &[change, refusal] :
         std::initializer_list<Case>{{[](OpenLine &line) { line.contract = "Q2"; }, ""},
                                     {[](OpenLine &line) { line.customer = "K2"; }, "不同客户，不能同时过磅！"},
                                     {[](OpenLine &line) { line.taxed = true; }, "含税情况不同，不能同时过磅！"},
                                     {[](OpenLine &line) { line.pieces = 0; }, "完工件数不正确，请检查 ..."},
                                     {[](OpenLine &line) { line.pieces = 4; }, "完工件数过大，请检查 ..."},
                                     {[](OpenLine &line) { line.weight = 0; }, "完工重量不正确，请检查 ..."}}) {
        OpenLines lines(2, weighedLine());
        change(lines[1]);
        EXPECT_EQ(submitRefusal(lines, lines).value_or(SubmitRefusal{}).text, refusal);
    }
}

TEST(CompletionRules, AReadingIsAPlausibleWeightThatNoOtherBatchHas)
{
    // Refused are empty, zero, a leading zero, four decimals and a sign; three decimals pass.
    for (const char *wrong : {"", "0", "0.0", "05", "1.2345", "-3"})
        EXPECT_FALSE(parseReading(wrong)) << wrong;
    EXPECT_EQ(parseReading("0.5"), 0.5);
    EXPECT_EQ(parseReading("12.345"), 12.345);

    // The limit of a tenth is itself allowed: 110 against 100 passes, 110.01 does not. For 1.1
    // against 1 the difference in binary is slightly above 0.1 and must still pass. An expected
    // weight of 0 gives nothing to compare with.
    EXPECT_FALSE(isFarOff(110, 100) || isFarOff(90, 100) || isFarOff(1.1, 1) || isFarOff(5, 0));
    EXPECT_TRUE(isFarOff(110.01, 100) && isFarOff(89.99, 100));

    const OpenLines batch{{.weight = 83.5, .merged = true}};
    EXPECT_TRUE(isReadingTaken(83.5, batch));
    EXPECT_FALSE(isReadingTaken(84, batch));

    // Finishing tags have seven characters and Cutting tags three, so the two cannot be mistaken
    // for each other.
    EXPECT_THAT(newMergeTag(Stage::Finishing).toStdString(), testing::MatchesRegex("[A-Z][0-9]{3}[A-Z][0-9]{2}"));
    EXPECT_THAT(newMergeTag(Stage::Cutting).toStdString(), testing::MatchesRegex("[A-Z][0-9]{2}"));
}

} // namespace
} // namespace quvex::production

#pragma once

#include <QString>

#include <optional>
#include <vector>

/// Weighing pieces and writing them off against their contract lines.
namespace quvex::production {

/// Where pieces are weighed: all of them when they are finished, those sold by gross weight also at the saw.
enum class Stage { Finishing, Cutting };

/// Which weight a line is charged by.
namespace WeightType {
inline constexpr auto Theoretical = "理论";
inline constexpr auto Actual = "实重";
inline constexpr auto Gross = "毛重";
} // namespace WeightType

/// An open contract line, and what the user means to submit of it.
struct OpenLine
{
    QString customer;
    QString contract;
    QString steel;
    QString weightType;
    bool taxed = false;
    double materialPrice = 0;
    int orderedPieces = 0;
    int openPieces = 0;
    double pieceWeight = 0;
    double openWeight = 0; ///< Theoretical, of the open pieces.
    double lineWeight = 0;
    int digits = 2;        ///< Of the contract's weights.
    int weighedBefore = 0; ///< Pieces of the line that the open ones come after.

    int pieces = 0;
    double theoreticalWeight = 0; ///< Of `pieces`.
    double weight = 0;            ///< Of a merged line, the reading of its whole batch.
    bool merged = false;
};
using OpenLines = std::vector<OpenLine>;

/// The lines whose weight is read from the scale at that stage.
bool isWeighed(Stage stage, const QString &weightType);
/// The theoretical weight of the pieces that the user has typed.
double theoreticalWeight(const OpenLine &line);
/// By how much the typed weight exceeds the theoretical one.
double weightDifference(Stage stage, const OpenLine &line);

/// Why these lines cannot go onto the scale together; empty when they can.
QString mergeRefusal(Stage stage, const OpenLines &lines);
/// What the scale should read for them.
double expectedReading(Stage stage, const OpenLines &lines);
/// Nothing unless the text is a weight above 0 with at most three decimals.
std::optional<double> parseReading(const QString &text);
/// Whether a batch among `lines` has that reading already.
bool isReadingTaken(double reading, const OpenLines &lines);
/// More than a tenth off.
bool isFarOff(double reading, double expected);
/// A random name for a batch: "K042T17", or at the saw "K04".
QString newMergeTag(Stage stage);

struct SubmitRefusal
{
    QString text;
    bool isError = false; ///< Lines that never go together, rather than a slip in one of them.
};
/// Why the `ticked` lines out of `all` cannot be submitted.
std::optional<SubmitRefusal> submitRefusal(const OpenLines &ticked, const OpenLines &all);

} // namespace quvex::production

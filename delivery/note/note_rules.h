#pragma once

#include "platform/data/data_row.h"

#include <optional>

/// The rules of a delivery note, over rows with the fields of DV_Delivery_Line.
namespace quvex::delivery {

/// The LineNo of a line that charges a fee and delivers nothing.
inline constexpr int FeeLineNo = 999;
/// The SortNo of the correction that is made when the signed copy comes back.
inline constexpr int AdjustmentSortNo = 0;
inline constexpr int AttributeCount = 7;

/// "Attribute1" to "Attribute7": a customer's captions, and a line's values.
QStringList attributeFields();

bool isFromProduction(const QString &deliveryNo);
bool isFromHandBill(const QString &deliveryNo);

bool isFeeLine(const DataRow &line);
bool isAdjustment(const DataRow &line);
/// A heat-treatment charge whose pieces are on another line.
bool isSplitOffHeat(const DataRow &line);

/// Whether the text is a number, signed or not, with at most so many decimals.
bool hasAtMostDecimals(const QString &text, int decimals);

/// How a customer is charged.
struct PriceTerms
{
    int moneyDigits = 2;
    QString processingWeight = {}; ///< "理论" or "净理论"; anything else means the line's own weight.
    QString heatWeight = {};

    /// From a row with the customer's MoneyDigit, PWtType and HWtType.
    static PriceTerms of(const DataRow &customer);
};

/// Works out the line's amounts from its prices, and those of the lines weighed with it. Sp_Delivery_Price does the
/// same sums when a note is made.
void reprice(const DataRow &line, const PriceTerms &terms);

/// Gives the line a new total of its fees, and carries that into its amount or the amount of its weighing.
void setLineFees(const DataRow &line, double fees);

/// The first order number of the customer holds for all later lines of its contract.
void carryOverCustomerPo(const MemoryTable &lines);

struct LineFault
{
    QString field;
    QString message;
};

/// The first thing that keeps a line from being saved.
std::optional<LineFault> faultOf(const DataRow &line);

} // namespace quvex::delivery

#pragma once

#include "platform/data/data_row.h"

#include <array>

namespace quvex::sales {

/// The weight by which a customer pays for one of the charges.
enum class WeightBasis {
    AsMaterial, ///< Whatever the material goes by.
    Gross,      ///< "理论": with the allowances.
    Net         ///< "净理论": without them.
};

enum class BarFormula {
    ByDensity,
    Quick617 ///< "617速算法", which takes every steel for plain carbon steel.
};

/// One of the free line columns that a customer may name, such as a part number of his own.
struct LineAttribute
{
    QString field;
    QString caption; ///< Empty when the customer does not use it.
    bool required = false;
};

/// What has been agreed with a customer about working out his bills.
struct CustomerTerms
{
    /// From a row with the customer's columns; the terms of nobody for no row.
    static CustomerTerms of(const DataRow &customer, qint64 id);

    qint64 id = 0;
    WeightBasis materialBasis = WeightBasis::Gross;
    WeightBasis processingBasis = WeightBasis::AsMaterial;
    WeightBasis heatBasis = WeightBasis::AsMaterial;
    BarFormula barFormula = BarFormula::ByDensity;
    double leastPieceWeight = 0; ///< A lighter piece is charged as this; 0 for no minimum.
    int moneyDigits = 2;
    std::array<LineAttribute, 7> attributes = {};
    QString note = {};
};

} // namespace quvex::sales

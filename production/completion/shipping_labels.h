#pragma once

#include "platform/data/memory_table.h"

namespace quvex {
class PrintJob;
}

namespace quvex::production {

/// The labels that go onto finished pieces, one record each, as the templates of the folder "label" read them.
/// A `line` has QuoNumber, PieceWeight and the record's own fields, such as CustNumber, Size and Attribute1.
class ShippingLabels
{
public:
    static constexpr auto ReportKind = "label";

    ShippingLabels();

    /// One label for all of the pieces, which weigh `weight`.
    void addBundle(const DataRow &line, int pieces, double weight, const QDateTime &completed);
    /// A label for each of the pieces.
    void addSingles(const DataRow &line, int pieces, const QDateTime &completed);

    bool isEmpty() const { return FDMem.isEmpty(); }
    void handTo(PrintJob &job) const;

private:
    MemoryTable FDMem;
};

} // namespace quvex::production

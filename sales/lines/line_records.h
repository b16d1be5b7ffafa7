#pragma once

#include "sales/lines/contract_line.h"

/// Which of a line's values each kind of contract stores.
namespace quvex::sales {

/// The columns of OP_Quotation_Line apart from HeadId and SteelId.
struct LineRecord
{
    NamedValues (*whole)(const DataRow &line, const ShownFields &shown);
    /// Those that may still change once the line is in use.
    QStringList openInUse;

    NamedValues inUse(const DataRow &line, const ShownFields &shown) const;
};

extern const LineRecord SalesLineRecord;
extern const LineRecord HeatLineRecord;

/// The HotProd of a heat-treated piece that is squared as well.
inline const QString Squaring = QStringLiteral("打直角");

} // namespace quvex::sales

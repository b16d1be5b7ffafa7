#pragma once

#include <QStringList>

#include <optional>

class QWidget;

namespace quvex::sales {

/// Several lines of one kind, whose sizes the clerk types afterwards.
struct BlankLines
{
    int count = 0;
    QString salesType;
    QString wtType; ///< Empty for the sales type's own.
    QString steelCode;
};

/// The dialog of 批量添加. Nothing when it is left without confirming.
std::optional<BlankLines> askForBlankLines(QWidget *owner, const QStringList &salesTypes,
                                           const QStringList &steelCodes);

} // namespace quvex::sales

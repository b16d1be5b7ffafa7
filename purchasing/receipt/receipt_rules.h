#pragma once

#include <QDate>
#include <QString>

namespace quvex::purchasing {

/// The values of a receipt's InType.
namespace receipt_type {
inline constexpr char Purchase[] = "采购入库";
inline constexpr char Stocktaking[] = "盘点入库";
inline constexpr char Return[] = "退货入库";
} // namespace receipt_type

/// The shape type whose thickness is a diameter, and which has no width.
inline constexpr char RoundBar[] = "圆钢";

/// In millimetres.
struct PieceSize
{
    double thick = 0;
    double width = 0;
    double length = 0;
};

/// Kilograms of a line as it is typed into a receipt: every grade weighs 7.85, and π is 3.14.
double typedLineWeight(const QString &steelType, const PieceSize &size, int pieces);

/// Kilograms of one piece by its grade's own density. A piece without a width is round.
double gradePieceWeight(const PieceSize &size, double density);

/// A receipt is dated at most 30 days before or after today.
bool isPlausibleReceiptDate(QDate date, QDate today);

} // namespace quvex::purchasing

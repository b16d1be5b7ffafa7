/*
 * Turns a workbook of steel into the field values of new receipt lines. The columns are found by
 * their headings at construction, and each later step reads cells through them. The calls have an
 * order: headingFault, then firstRowFault, then lines, because the row checks need the columns and
 * the conversion needs rows that passed.
 */
#include "purchasing/receipt/receipt_sheet.h"

#include "basedata/pricing/ranges.h"

#include <QRegularExpression>

namespace quvex::purchasing {

namespace {

using basedata::isPlainNumber;

const QRegularExpression Pieces(R"(\A\d{1,5}\z)");
const QRegularExpression DiameterSign("[Φφ]");
// Up to two decimals are allowed, so 20*100.5*1000 passes and 20.125*100*1000 does not. The \A and
// \z anchors refuse anything around the sizes.
const QRegularExpression BlockSize(R"(\A\d+(\.\d{0,2})?\*\d+(\.\d{0,2})?\*\d+(\.\d{0,2})?\z)");
const QRegularExpression BarSize(R"(\A[Φφ]\d+(\.\d{0,2})?\*\d+(\.\d{0,2})?\z)");

} // namespace

ReceiptSheet::ReceiptSheet(const QString &path, const basedata::SteelCatalogue &steels)
    : m_steels(steels), m_sheet(path)
{
}

QString ReceiptSheet::headingFault() const
{
    if (!m_steel)
        return "未找到【钢种编码】列，请检查 ...";
    if (!m_qty)
        return "未找到【件数】列，请检查 ...";
    // A single size column replaces the three others. Having both is refused, since they could
    // contradict each other.
    if (m_size)
        return m_thick || m_width || m_length ? "不能同时存在尺寸和厚/宽/长！" : "";
    if (!m_thick)
        return "未找到【厚度】列，请检查 ...";
    if (!m_width)
        return "未找到【宽度】列，请检查 ...";
    return m_length ? "" : "未找到【长度】列，请检查 ...";
}

QString ReceiptSheet::firstRowFault() const
{
    for (const int row : m_sheet.rows()) {
        if (const QString fault = rowFault(row); !fault.isEmpty())
            return "第" + QString::number(row) + fault;
    }
    return {};
}

// Each fault starts with 行 because firstRowFault puts 第 and the row number before it: a bad count
// in row 5 reads 第5行件数不正确！
QString ReceiptSheet::rowFault(int row) const
{
    if (!m_steels.find(m_sheet.text(row, m_steel)))
        return "行未维护此钢种！";
    if (!m_sheet.text(row, m_qty).contains(Pieces))
        return "行件数不正确！";
    if (const QString fault = sizeFault(row); !fault.isEmpty())
        return fault;
    // An empty price passes, but one that is filled in must be a number.
    if (const QString price = m_sheet.text(row, m_price); !price.isEmpty() && !isPlainNumber(price))
        return "行单价不正确！";
    if (m_weight && !isPlainNumber(m_sheet.text(row, m_weight)))
        return "行重量不正确！";
    return {};
}

QString ReceiptSheet::sizeFault(int row) const
{
    if (m_size) {
        const QString text = m_sheet.text(row, m_size);
        // The diameter sign decides the pattern: Φ50*1000 is a bar of two sizes, while 50*1000
        // without the sign is refused for lacking a third.
        if (text.contains(DiameterSign))
            return text.contains(BarSize) ? "" : "行圆钢尺寸不正确！";
        return text.contains(BlockSize) ? "" : "行尺寸不正确！";
    }
    if (!isPlainNumber(m_sheet.text(row, m_thick)))
        return "行厚度不正确！";
    if (!isPlainNumber(m_sheet.text(row, m_width)))
        return "行宽度不正确！";
    return isPlainNumber(m_sheet.text(row, m_length)) ? "" : "行长度不正确！";
}

PieceSize ReceiptSheet::size(int row) const
{
    const auto number = [&](Column column) { return m_sheet.text(row, column).toDouble(); };
    if (!m_size)
        return {number(m_thick), number(m_width), number(m_length)};

    // Φ50*1000 becomes thickness 50, width 0 and length 1000; 20*100*1000 fills all three.
    const QStringList parts = m_sheet.text(row, m_size).remove(DiameterSign).split('*');
    return {parts.first().toDouble(), parts.size() == 3 ? parts[1].toDouble() : 0, parts.last().toDouble()};
}

NamedValues ReceiptSheet::line(int row) const
{
    // Used without a null test, so the row must have passed rowFault, which refuses a steel code
    // the catalogue lacks.
    const basedata::TSteels *steel = m_steels.find(m_sheet.text(row, m_steel));
    const PieceSize piece = size(row);
    return {{"SteelCode", steel->SteelCode},
            {"Production", m_sheet.text(row, m_production)},
            {"SteelType", m_sheet.text(row, m_type)},
            {"Thick", piece.thick},
            {"Width", piece.width},
            {"Length", piece.length},
            {"Qty", m_sheet.text(row, m_qty)},
            {"Weight", m_sheet.text(row, m_weight)},
            {"ThWeight", m_length ? gradePieceWeight(piece, steel->Density) : 0},
            {"Price", m_price ? m_sheet.text(row, m_price) : "0"},
            {"Store", m_sheet.text(row, m_store)},
            {"Remark", m_sheet.text(row, m_remark)}};
}

std::vector<NamedValues> ReceiptSheet::lines() const
{
    std::vector<NamedValues> lines;
    for (const int row : m_sheet.rows())
        lines.push_back(line(row));
    return lines;
}

} // namespace quvex::purchasing

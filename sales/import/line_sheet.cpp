/*
 * Turns a spreadsheet of order lines into named values for contract lines. The constructor finds
 * the known columns by their headings, and later steps work with those alone. faultOfHeadings
 * reports what is missing, checkRows tests the cells and writes a message into each row, and
 * lines() converts the rows without testing them again, so it belongs after the other two have
 * passed. The Columns table drives both the checks and the conversion.
 */
#include "sales/import/line_sheet.h"

#include "sales/lines/contract_line.h"

#include <QRegularExpression>

namespace quvex::sales {

namespace {

// Two columns that are no fields of a line.
const QString Message = "Message";
const QString SizeText = "Size";

// The lookahead refuses a leading zero before another digit: "0", "0.5" and "12.25" pass, "05" and
// "1.234" do not.
const QRegularExpression Number(R"(^(?!0\d)\d+(\.\d{1,2})?$)");
const QRegularExpression SignedNumber(R"(^-?\d+(\.\d{1,2})?$)");
// An empty cell passes here, and lines() then leaves the price out.
const QRegularExpression PriceOrNothing(R"(^((?!0\d)\d+(\.\d{1,2})?)?$)");
// No sign and no decimals, at most 99999.
const QRegularExpression Count(R"(^\d{1,5}$)");
const QRegularExpression RingFlag("^(1|0|Y|N|True|False)?$");
// Built from the list of weighing methods, so a new method is accepted without a change here.
const QRegularExpression WtType("^(" + weighing::All.join(u'|') + ")$");
const QRegularExpression DiameterSign("[Φφ]");
const QRegularExpression BarSize(R"(^[Φφ]\d+(\.\d{0,2})?\*\d+(\.\d{0,2})?$)");
const QRegularExpression BlockSize(R"(^\d+(\.\d{0,2})?\*\d+(\.\d{0,2})?\*\d+(\.\d{0,2})?$)");

enum Readers { SalesOnly, BothKinds };

struct SheetColumn
{
    // Key of the found column in m_columns and, apart from Message and Size, also the field of the
    // resulting line.
    QString field;
    QStringList headings;
    // A SalesOnly column is ignored in a sheet of another kind, even if its heading is there.
    Readers readers;
    // Null when there is no pattern to match; the cell then goes to faultOfCell.
    const QRegularExpression *form = nullptr;
    QString fault = {};
};

/// In the order in which the cells of a row are checked.
const std::vector<SheetColumn> Columns = {
    {Message, {"消息", "提示消息"}, BothKinds},
    {"SalesType", {"销售类型"}, SalesOnly},
    {"WtType", {"计重"}, SalesOnly, &WtType, "计重方式错误"},
    {"SteelCode", {"钢种", "钢种编码"}, BothKinds},
    {"Qty", {"件数", "数量"}, BothKinds, &Count, "件数不正确"},
    {"Thick", {"厚度", "厚"}, BothKinds, &Number, "厚度不正确"},
    {"Width", {"宽度", "宽"}, BothKinds, &Number, "宽度不正确"},
    {"Length", {"长度", "长"}, BothKinds, &Number, "长度不正确"},
    {SizeText, {"尺寸", "规格"}, BothKinds},
    {"ThickAdd", {"厚度+", "+厚度", "+厚"}, SalesOnly, &Number, "厚度+不正确"},
    {"WidthAdd", {"宽度+", "+宽度", "+宽"}, SalesOnly, &SignedNumber, "宽度+不正确"},
    {"LengthAdd", {"长度+", "+长度", "+长"}, SalesOnly, &Number, "长度+不正确"},
    {"IsRing", {"圆环"}, SalesOnly, &RingFlag, "圆环值不合法"},
    {"MPrice", {"材料单价"}, SalesOnly, &PriceOrNothing, "材料单价不正确"},
    {"PPrice", {"加工费单价"}, BothKinds, &PriceOrNothing, "加工费单价不正确"},
    {"HPrice", {"热处理单价"}, BothKinds, &PriceOrNothing, "热处理单价不正确"},
    {"Weight", {"重量"}, BothKinds, &Number, "重量不正确"},
    {"MUnit", {"材料单位"}, SalesOnly},
    {"PUnit", {"加工费单位"}, BothKinds},
    {"HUnit", {"热处理单位"}, BothKinds},
    {"Production", {"产地"}, BothKinds},
    {"SteelDesc", {"通用牌号"}, SalesOnly},
    {"ProdType", {"加工工艺"}, SalesOnly},
    {"HotType", {"热处理工艺"}, BothKinds},
    {"Hardness", {"要求硬度"}, BothKinds},
    {"Tolerance", {"公差", "加工公差"}, SalesOnly},
    {"Chamfer", {"倒角"}, SalesOnly},
    {"MouldNo", {"模具编号", "模号"}, BothKinds},
    {"Remark", {"备注"}, SalesOnly},
    {"ProdRemark", {"生产备注", "加工备注"}, BothKinds},
    {"KLRemark", {"开料备注"}, SalesOnly},
    {"DeliveryFlag", {"发运标识"}, BothKinds},
    {"Attribute1", {"客户属性1"}, BothKinds},
    {"Attribute2", {"客户属性2"}, BothKinds},
    {"Attribute3", {"客户属性3"}, BothKinds},
    {"Attribute4", {"客户属性4"}, BothKinds},
    {"Attribute5", {"客户属性5"}, BothKinds},
    {"Attribute6", {"客户属性6"}, BothKinds},
    {"Attribute7", {"客户属性7"}, BothKinds},
};

/// The list's own spelling of `text`; empty when it is not listed.
QString asListed(const QStringList &list, const QString &text)
{
    // Serves as check and as conversion: with "Abc" in the list, "ABC" gives "Abc", and an unknown
    // text gives an empty string.
    const auto found =
        std::ranges::find_if(list, [&](const QString &item) { return item.compare(text, Qt::CaseInsensitive) == 0; });
    return found == list.end() ? QString() : *found;
}

// A diameter sign makes it a bar with two measures, as in "Φ50*200"; without one, three are
// needed, as in "50*100*200".
QString faultOfSize(const QString &text)
{
    if (text.contains(DiameterSign))
        return text.contains(BarSize) ? "" : "圆钢尺寸不正确";
    return text.contains(BlockSize) ? "" : "尺寸不正确";
}

} // namespace

NamedValues splitSize(QString text, SizeOrder order)
{
    // Has to be settled before the next statement removes the sign from the text.
    const bool isBar = text.contains(DiameterSign);
    const QStringList parts = text.remove(DiameterSign).split(u'*');
    double thick = parts.first().toDouble();
    double length = parts.last().toDouble();
    // With Auto the smaller outer number becomes the thickness: "200*100*50" gives Thick 50, Width
    // 100, Length 200. A bar is never swapped, so "Φ50*20" keeps Thick 50 and Length 20, with
    // Width 0.
    if (!isBar && (order == SizeOrder::LengthFirst || (order == SizeOrder::Auto && length < thick)))
        std::swap(thick, length);
    return {{"Thick", thick}, {"Width", isBar ? 0 : parts.value(1).toDouble()}, {"Length", length}};
}

LineSheet::LineSheet(const QString &path, Kind kind, Lists lists)
    : m_sheet(path), m_kind(kind), m_lists(std::move(lists))
{
    for (const SheetColumn &column : Columns) {
        const SheetImport::Column place = m_sheet.column(column.headings);
        // Leaving a column out here is enough to exclude it everywhere, since the checks and the
        // conversion ask has() first.
        if (place && (kind == Kind::Sales || column.readers == BothKinds))
            m_columns.insert(column.field, place);
    }
}

bool LineSheet::hasSizeText() const
{
    return has(SizeText);
}

QString LineSheet::faultOfHeadings() const
{
    // The first requirement that fails is reported, so the order is the order of the messages. A
    // size column stands in for thickness, width and length, but may not appear beside any of
    // them, as both would supply the same fields.
    const std::pair<bool, const char *> requirements[] = {
        {has(Message), "未找到【提示消息】列，请检查 ..."},
        {has("SalesType") || m_kind != Kind::Sales, "未找到【销售类型】列，请检查 ..."},
        {has("SteelCode"), "未找到【钢种编码】列，请检查 ..."},
        {has("Qty"), "未找到【件数】列，请检查 ..."},
        {has("Thick") || hasSizeText(), "未找到【厚度】列，请检查 ..."},
        {has("Width") || hasSizeText(), "未找到【宽度】列，请检查 ..."},
        {has("Length") || hasSizeText(), "未找到【长度】列，请检查 ..."},
        {!hasSizeText() || !(has("Thick") || has("Width") || has("Length")), "不能同时存在尺寸和厚/宽/长！"},
    };
    for (const auto &[holds, fault] : requirements) {
        if (!holds)
            return fault;
    }
    return {};
}

bool LineSheet::checkRows()
{
    bool allValid = true;
    for (const int row : m_sheet.rows()) {
        // Later columns overwrite earlier faults: a row with a bad Qty and a bad Weight reports
        // the weight.
        QString lastFault;
        for (const SheetColumn &column : Columns) {
            if (!has(column.field))
                continue;
            const QString text = cell(row, column.field);
            // faultOfCell is asked only when the cell has no pattern or matches it.
            if (column.form && !text.contains(*column.form))
                lastFault = column.fault;
            else if (const QString fault = faultOfCell(column.field, text); !fault.isEmpty())
                lastFault = fault;
        }
        // Uses the Qty and Message columns without asking has(), so faultOfHeadings must have
        // found none missing.
        if (cell(row, "Qty").contains(Count))
            m_sheet.resetStyle(row, m_columns.value("Qty"));
        // Also called with an empty text, so that a corrected row does not keep its old message.
        m_sheet.setMessage(row, m_columns.value(Message), lastFault);
        // Does not end the loop, so all rows get their message in one pass.
        allValid &= lastFault.isEmpty();
    }
    return allValid;
}

/// The checks that one pattern cannot make.
QString LineSheet::faultOfCell(const QString &field, const QString &text) const
{
    if (field == "SalesType" && asListed(m_lists.salesTypes, text).isEmpty())
        return "加工类型错误";
    if (field == "SteelCode" && asListed(m_lists.steelCodes, text).isEmpty())
        return "系统未维护此钢种";
    // Size has no pattern in Columns because its form depends on the diameter sign.
    return field == SizeText ? faultOfSize(text) : QString();
}

std::vector<NamedValues> LineSheet::lines(SizeOrder order) const
{
    std::vector<NamedValues> lines;
    for (const int row : m_sheet.rows()) {
        // Set for all lines alike: the presence of a weight column marks the weights as entered by
        // hand.
        NamedValues &line = lines.emplace_back(NamedValues{{"IsHandWt", has("Weight")}});
        for (const SheetColumn &column : Columns) {
            const QString text = cell(row, column.field);
            // Price columns are recognised by the pattern they point to. An empty price is
            // omitted, so the line has no such value at all instead of an empty text.
            const bool isEmptyPrice = column.form == &PriceOrNothing && text.isEmpty();
            if (has(column.field) && column.field != Message && !isEmptyPrice)
                std::ranges::move(valuesOfCell(column.field, text, order), std::back_inserter(line));
        }
    }
    return lines;
}

// Returns a list because one size cell yields three fields; other cells yield one.
NamedValues LineSheet::valuesOfCell(const QString &field, const QString &text, SizeOrder order) const
{
    if (field == SizeText)
        return splitSize(text, order);
    if (field == "SalesType")
        return {{field, asListed(m_lists.salesTypes, text)}};
    if (field == "SteelCode")
        return {{field, asListed(m_lists.steelCodes, text)}};
    // The remaining texts that RingFlag admits, including an empty cell, mean false.
    if (field == "IsRing")
        return {{field, text == "1" || text == "Y" || text == "True"}};
    return {{field, text}};
}

} // namespace quvex::sales

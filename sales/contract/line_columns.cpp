/*
 * Declares the table fields and the grid columns of sales lines and of heat-treatment lines. Small
 * builders settle type, format and entry rules for one kind of field or column, and the four
 * public functions string them together. Fields and columns meet only through the field's name, so
 * a rename has to be made in both lists. Each list ends with the customer's attribute columns,
 * taken from the same set of terms, which keeps tables and grids in step when that set changes.
 */
#include "sales/contract/line_columns.h"

#include "basedata/steel/steel_catalogue.h"
#include "sales/lines/charges.h"
#include "sales/lines/contract_line.h"
#include "sales/lines/sales_types.h"
#include "shell/session/lookups.h"

namespace quvex::sales {

namespace {

constexpr int MostPieces = 99'999;

// `size` and `exportWidth` are easily confused: text("SteelCode", 50, 10) has size 50 and is
// exported 10 wide, while text("SteelNo", 30) has size 30, gets tag 0 and stays out of the
// workbook.
Field text(const QString &name, int size, int exportWidth = 0)
{
    return {.name = name, .size = size, .tag = exportWidth};
}

Field real(const QString &name, int exportWidth = 0)
{
    return {.name = name, .type = FieldType::Float, .tag = exportWidth};
}

Field whole(const QString &name, int exportWidth = 0)
{
    return {.name = name, .type = FieldType::Integer, .tag = exportWidth};
}

Field flag(const QString &name, int exportWidth = 0)
{
    return {.name = name, .type = FieldType::Boolean, .tag = exportWidth};
}

/// What both kinds of line end with: the customer's own columns, and what the clerk never sees.
Fields closingFields()
{
    Fields fields;
    // An empty row and id 0 will do here, as only the names of the attribute fields are read and
    // no customer's values.
    for (const LineAttribute &attribute : CustomerTerms::of({}, 0).attributes)
        fields << text(attribute.field, 200, 10);
    // None of these three is given an export width, so they stay out of the workbook. The id is a
    // LargeInt to match the qint64 line ids that the store works with.
    return fields << Field{"Id", FieldType::LargeInt} << text("Guid", 50) << whole("State");
}

GridColumn textColumn(const QString &field, const QString &caption)
{
    return col(field, caption).editable();
}

GridColumn numberColumn(const QString &field, const QString &caption)
{
    // Shows at most two decimals and no trailing zeros: 12.50 appears as 12.5 and 12.00 as 12.
    return col(field, caption).format("0.##").editable();
}

/// A price may be the sum of two rules, and is kept to four decimals.
GridColumn priceColumn(const QString &field, const QString &caption)
{
    return col(field, caption).price().editable();
}

/// The cells take the customer's decimals when the customer is known; the sums are as the lines' own were.
GridColumn amountColumn(const QString &field, const QString &caption)
{
    // Unlike the price column it is not made editable, because an amount is a result and not an
    // entry.
    return col(field, caption).money().sum("0.##");
}

/// The sales contract leaves the number of a fee row blank; the heat-treatment contract shows its 999.
GridColumn lineNumberColumn(bool numbersFeeRows)
{
    GridColumn column = col("LineNo", "行").count();
    if (numbersFeeRows)
        return column;
    // Only the shown text is replaced. The row keeps its number in LineNo, so code that reads the
    // field still finds it.
    return column.text([](const DataRow &line) { return isFeeRow(line) ? QString() : line.text("LineNo"); });
}

GridColumn piecesColumn()
{
    return col("Qty", "件数").editable().range(0, MostPieces).sum("0");
}

GridColumn weightColumn()
{
    // format() shapes what the cell shows and decimals() what is entered. Change the two together,
    // or the cell would hide digits that the clerk has typed.
    return col("Weight", "重量").format("0.###").editable().decimals(3).sum();
}

GridColumn hotTypeColumn()
{
    // The list is read once, while the column is being built; a later change shows only in newly
    // built columns.
    return col("HotType", "热处理工艺").items(ComboBoxHotType().items());
}

/// The column chooser does not offer it.
GridColumn alwaysShown(GridColumn column)
{
    // The attribute columns are internal as well but lack visible(true), which is what puts these
    // on screen from the start.
    return column.internal().visible(true);
}

GridColumns withAttributes(GridColumns columns)
{
    // The heading stays empty because it depends on the customer, who is not known when the
    // columns are declared.
    for (const LineAttribute &attribute : CustomerTerms::of({}, 0).attributes)
        columns.push_back(textColumn(attribute.field, {}).internal());
    return columns;
}

} // namespace

// None of the five amounts has an export width, so a workbook carries prices and units but no
// amounts. MarginType and DeliveryFlag have no column in salesLineColumns(); they travel with the
// row unseen by the clerk.
Fields salesLineFields()
{
    // clang-format off
    return Fields{
        whole("LineNo", 5), text("SteelNo", 30), text("SteelCode", 50, 10), text("SteelDesc", 100),
        text("SalesType", 20, 8), text("Production", 50, 10), text("ProdType", 50, 10), text("WtType", 10, 7),
        real("Thick", 6), real("ThickAdd", 6), real("Width", 6), real("WidthAdd", 6),
        real("Length", 6), real("LengthAdd", 6), flag("IsRing", 5), text("MarginType", 20),
        whole("Qty", 5), flag("IsHandWt"), real("Weight", 7), real("NetWeight"), real("PieceWeight"),
        real("MPrice", 8), text("MUnit", 10, 8), real("MAmt"),
        real("PPrice", 8), real("PArea"), text("PUnit", 10, 8), real("PAmt"),
        text("Tolerance", 100, 10), text("Chamfer", 10, 10), text("Hardness", 20, 10),
        text("HotType", 50, 10), real("HPrice", 10), text("HUnit", 10, 10), real("HAmt"),
        real("OtherAmt"), real("LineAmt"),
        text("MouldNo", 200, 10), text("Remark", 50, 10), text("ProdRemark", 50, 10), text("KLRemark", 50),
        text("DeliveryFlag", 20, 10),
    } + closingFields();
    // clang-format on
}

GridColumns salesLineColumns(const basedata::SteelCatalogue &steels, const SalesTypes &salesTypes,
                             const QStringList &origins)
{
    // The sales types are the same for each line, so the row is ignored here. The next two lists
    // are looked up by row, and two lines of one contract can therefore offer different processes
    // and tolerances.
    const auto types = [&salesTypes](const DataRow &) { return salesTypes.names(); };
    const auto processes = [&salesTypes](const DataRow &line) { return salesTypes.of(line).ProdType; };
    const auto tolerances = [&salesTypes](const DataRow &line) { return salesTypes.of(line).Tolerance; };
    return withAttributes({
        lineNumberColumn(false),
        col("SalesType", "销售类型").itemsFrom(types).listedOnly(),
        steels.shortCodeColumn(),
        steels.codeColumn(),
        textColumn("SteelDesc", "通用牌号"),
        col("Production", "产地").items(origins).hidden(),
        col("ProdType", "加工工艺").itemsFrom(processes),
        col("WtType", "计重").choices(weighing::All),
        numberColumn("Thick", "厚度"),
        numberColumn("ThickAdd", "+厚度"),
        numberColumn("Width", "宽度"),
        numberColumn("WidthAdd", "+宽度"),
        numberColumn("Length", "长度"),
        numberColumn("LengthAdd", "+长度"),
        col("IsRing", "圆环").editable(),
        piecesColumn(),
        col("IsHandWt", "手重").editable(),
        weightColumn(),
        col("NetWeight", "净重").format("0.###").sum().hidden(),
        col("PieceWeight", "单重").format("0.###").hidden(),
        priceColumn("MPrice", "材料单价"),
        col("MUnit", "材料单位").choices({unit::Kilogram, unit::Piece}),
        amountColumn("MAmt", "材料金额"),
        priceColumn("PPrice", "加工单价"),
        col("PArea", "面积(m²)").format("0.####").editable().decimals(4).hidden(),
        col("PUnit", "加工单位").choices({unit::Piece, unit::Kilogram, unit::SquareMetre, unit::Metre}),
        amountColumn("PAmt", "加工金额"),
        col("Tolerance", "加工公差").itemsFrom(tolerances),
        col("Chamfer", "倒角").items({"", "C0.5", "C1.0", "C1.5", "C2.0", "C3.0"}),
        textColumn("Hardness", "要求硬度"),
        hotTypeColumn(),
        priceColumn("HPrice", "热处理单价"),
        col("HUnit", "热处理单位").choices({unit::Kilogram, unit::Piece}),
        amountColumn("HAmt", "热处理金额"),
        amountColumn("OtherAmt", "其它费用").link(),
        amountColumn("LineAmt", "行金额"),
        textColumn("MouldNo", "模具编号"),
        textColumn("Remark", "备注"),
        textColumn("ProdRemark", "生产备注").hidden(),
        textColumn("KLRemark", "开料备注").hidden(),
    });
}

// A heat-treatment line has fields for two charges, processing and heat treatment, and none for
// material, allowances or other fees. IsProd exists only here.
Fields heatLineFields()
{
    // clang-format off
    return Fields{
        whole("LineNo"), text("SteelCode", 50), real("Thick"), real("Width"), real("Length"),
        whole("Qty"), flag("IsHandWt"), real("Weight"),
        flag("IsProd"), real("PPrice"), text("PUnit", 10), real("PAmt"), text("Tolerance", 50),
        text("Hardness", 20), text("HotType", 50), real("HPrice"), text("HUnit", 10), real("HAmt"),
        real("LineAmt"), text("MouldNo", 200), text("ProdRemark", 50), text("DeliveryFlag", 20),
    } + closingFields();
    // clang-format on
}

// The wrapped columns are the number, steel, sizes, count, weight and line amount, which the clerk
// can't remove through the column chooser; the others, apart from the attributes, are left to it.
// ProdRemark is headed 备注 here but 生产备注 in the sales grid: heat-treatment lines have no Remark
// field of their own.
GridColumns heatLineColumns(const basedata::SteelCatalogue &steels)
{
    return withAttributes({
        alwaysShown(lineNumberColumn(true)),
        alwaysShown(steels.codeColumn()),
        alwaysShown(numberColumn("Thick", "厚度")),
        alwaysShown(numberColumn("Width", "宽度")),
        alwaysShown(numberColumn("Length", "长度")),
        alwaysShown(piecesColumn()),
        col("IsHandWt", "手重").editable(),
        alwaysShown(weightColumn()),
        col("IsProd", "打直角").editable(),
        priceColumn("PPrice", "加工单价"),
        col("PUnit", "加工单位").choices({unit::Piece, unit::Kilogram}),
        amountColumn("PAmt", "加工金额"),
        textColumn("Tolerance", "加工公差"),
        textColumn("Hardness", "要求硬度"),
        hotTypeColumn(),
        priceColumn("HPrice", "热处理单价"),
        col("HUnit", "热处理单位").choices({unit::Kilogram, unit::Piece}),
        amountColumn("HAmt", "热处理金额"),
        alwaysShown(amountColumn("LineAmt", "行金额")),
        textColumn("MouldNo", "模具编号"),
        textColumn("ProdRemark", "备注"),
        textColumn("DeliveryFlag", "发运标识").hidden(),
    });
}

} // namespace quvex::sales

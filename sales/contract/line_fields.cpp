/*
 * Declares each line field in one place, with its type, export width, grid column, storage rule
 * and the questions a change to it raises. The two tables at the end chain these settings
 * together, and the LineTable constructor sorts the finished list into plain fields, consequences,
 * worked-out names, amounts and the record that a save writes. Grid columns are made afresh on
 * each call of columns(), since they need steels and sales types that the caller supplies. The
 * tables themselves are built once and shared for the rest of the run, so nothing that belongs to
 * a single contract or customer may go into them.
 */
#include "sales/contract/line_fields.h"

#include "basedata/steel/steel_catalogue.h"
#include "sales/lines/charges.h"
#include "sales/lines/contract_line.h"
#include "sales/lines/sales_types.h"
#include "shell/session/lookups.h"

namespace quvex::sales {

namespace {

constexpr int MostPieces = 99'999;

// The Field turns into a LineField on return. Settings that are not given here keep their defaults
// until a chained call changes them.
LineField text(const QString &name, int size)
{
    return Field{.name = name, .size = size};
}

LineField real(const QString &name)
{
    return Field{.name = name, .type = FieldType::Float};
}

LineField whole(const QString &name)
{
    return Field{.name = name, .type = FieldType::Integer};
}

LineField flag(const QString &name)
{
    return Field{.name = name, .type = FieldType::Boolean};
}

// The columns

GridColumn textColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // The sources are not needed here, but the parameter has to stay: the column makers share one
    // signature so that LineField::column() can store the address of any of them.
    return col(field, caption).editable();
}

/// Check boxes, which the field's type makes of it.
GridColumn tickColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).editable();
}

GridColumn numberColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).format("0.##").editable();
}

/// A price may be the sum of two rules, and is kept to four decimals.
GridColumn priceColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).price().editable();
}

/// The cells take the customer's decimals when the customer is known; the sums are as the lines' own were.
GridColumn amountColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).money().sum("0.##");
}

/// Double-clicked, it shows the fee items.
GridColumn feesColumn(const QString &field, const QString &caption, const ColumnSources &sources)
{
    // It has an address of its own, although it builds on amountColumn. The LineTable constructor
    // recognises amounts by that address and therefore has to name both makers.
    return amountColumn(field, caption, sources).link();
}

/// The sales contract leaves the number of a fee row blank; the heat-treatment contract shows its 999.
GridColumn salesNumberColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // `field` is captured by value because the lambda runs long after this call, when the caller's
    // string may be gone. Only the shown text changes; the row keeps its number.
    return col(field, caption).count().text([field](const DataRow &line) {
        return isFeeRow(line) ? QString() : line.text(field);
    });
}

GridColumn heatNumberColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).count();
}

GridColumn piecesColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).editable().range(0, MostPieces).sum("0");
}

GridColumn weightColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).format("0.###").editable().decimals(3).sum();
}

GridColumn netWeightColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // Not editable, as the net weight is worked out, but summed like the weight.
    return col(field, caption).format("0.###").sum();
}

GridColumn pieceWeightColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // There is no sum here: adding up weights per piece would say nothing about the contract.
    return col(field, caption).format("0.###");
}

GridColumn areaColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // Four decimals both in the display and in what is entered; the two settings belong together.
    return col(field, caption).format("0.####").editable().decimals(4);
}

GridColumn byWeightOrPieceColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).choices({unit::Kilogram, unit::Piece});
}

GridColumn hotTypeColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).items(ComboBoxHotType().items());
}

GridColumn shortCodeColumn(const QString &, const QString &caption, const ColumnSources &sources)
{
    // The field's name is not passed on. The catalogue decides which field its column works on, so
    // renaming the field in the table alone would part the two.
    return sources.steels->shortCodeColumn(caption);
}

GridColumn codeColumn(const QString &, const QString &caption, const ColumnSources &sources)
{
    // Both tables use this maker, so `steels` has to be set for heat-treatment lines too.
    return sources.steels->codeColumn(caption);
}

/// Captions and visibility follow the customer.
GridColumn attributeColumn(const QString &field, const QString &, const ColumnSources &)
{
    return col(field, {}).editable().internal();
}

// Of sales lines alone

GridColumn salesTypeColumn(const QString &field, const QString &caption, const ColumnSources &sources)
{
    // The pointer is copied out because `sources` is only borrowed for this call, whereas the
    // lambda runs later; capturing `sources` by reference would leave it dangling. The SalesTypes
    // object has to outlive the columns. The heat-treatment table uses none of the makers that
    // read it.
    const SalesTypes *types = sources.salesTypes;
    return col(field, caption).itemsFrom([types](const DataRow &) { return types->names(); }).listedOnly();
}

GridColumn processColumn(const QString &field, const QString &caption, const ColumnSources &sources)
{
    const SalesTypes *types = sources.salesTypes;
    // Looked up by row at the time of asking, so the list follows when the line gets another sales
    // type.
    return col(field, caption).itemsFrom([types](const DataRow &line) { return types->of(line).ProdType; });
}

GridColumn toleranceColumn(const QString &field, const QString &caption, const ColumnSources &sources)
{
    const SalesTypes *types = sources.salesTypes;
    return col(field, caption).itemsFrom([types](const DataRow &line) { return types->of(line).Tolerance; });
}

GridColumn originColumn(const QString &field, const QString &caption, const ColumnSources &sources)
{
    return col(field, caption).items(sources.origins);
}

GridColumn weighingColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    return col(field, caption).choices(weighing::All);
}

GridColumn chamferColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // The empty first entry lets the clerk take a chamfer back.
    return col(field, caption).items({"", "C0.5", "C1.0", "C1.5", "C2.0", "C3.0"});
}

GridColumn processingUnitColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // Square metres go with the PArea field, which only sales lines have.
    return col(field, caption).choices({unit::Piece, unit::Kilogram, unit::SquareMetre, unit::Metre});
}

// Of heat-treatment lines alone

GridColumn heatProcessingUnitColumn(const QString &field, const QString &caption, const ColumnSources &)
{
    // Two units fewer than for sales lines; a heat-treatment line has no area field to charge by.
    return col(field, caption).choices({unit::Piece, unit::Kilogram});
}

/// What both kinds of line end with: the customer's own columns, and what the clerk never sees. `openAttributes` of
/// the customer's columns stay open once the line is in use.
std::vector<LineField> closingFields(Kept attributesKept, qsizetype openAttributes)
{
    std::vector<LineField> fields;
    for (const LineAttribute &attribute : CustomerTerms::of({}, 0).attributes) {
        // The reference holds only until the next emplace_back, which may move the whole vector,
        // so it is not used beyond this round of the loop.
        LineField &field = fields.emplace_back(text(attribute.field, 200).exported(10));
        field.column({}, attributeColumn).kept(attributesKept);
        // The size already counts the field just added. With `openAttributes` at 1 the first
        // attribute gives 1 <= 1 and stays open, while the second gives 2 <= 1 and does not.
        // Passing the number of attributes opens them all, and 0 opens none.
        if (qsizetype(fields.size()) <= openAttributes)
            field.openInUse();
    }
    fields.emplace_back(Field{"Id", FieldType::LargeInt});
    // Stored with the line in every case, because staged fee items find their line by its Guid.
    fields.emplace_back(text("Guid", 50).kept(Kept::Always));
    fields.emplace_back(whole("State"));
    return fields;
}

// Takes the left list by value, so the temporary list of a table is extended in place and moved
// out, while the lines of `more` are copied.
std::vector<LineField> operator+(std::vector<LineField> fields, const std::vector<LineField> &more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// For the fields that decide what the line is: its steel, the three sizes, the ring and the number
// of pieces.
constexpr Consequence Everything = always(AllQuestions);
/// A weight: the prices follow it, but an allowance stays unless the weight was filled down.
constexpr Consequence Weighing = {.typed = AllPrices, .filledDown = AllQuestions, .pasted = AllPrices};
/// The tick for a weight typed by hand, as a weight. Who ticks it is about to type the weight.
constexpr Consequence HandWeighing = {
    .typed = AllPrices, .filledDown = AllQuestions, .pasted = AllPrices, .waitsWhenTicked = true};
/// An allowance that the clerk typed stands.
constexpr Consequence Allowance = {.typed = AllPrices};
/// The line is charged again.
constexpr Consequence Recharge = {};

// Works on a copy, so that the short code and the steel code can both start from Everything and
// still differ in what they complete.
constexpr Consequence completing(Consequence consequence, Completion completion)
{
    consequence.completes = completion;
    return consequence;
}

} // namespace

// Like the other setters it changes the object it is called on and returns that same object. On a
// temporary, the result has to be copied within the same statement, as the lists of the two tables
// do; a reference kept for later would dangle.
LineField &LineField::exported(int width)
{
    field.tag = width;
    return *this;
}

// A field that never gets a maker stays in the table but has no place in the grid, as with
// MarginType in the sales lines.
LineField &LineField::column(const QString &heading, Column make, Shown visibility)
{
    caption = heading;
    makeColumn = make;
    shown = visibility;
    return *this;
}

// Moves the column to the front of the grid but leaves the field where it stands in the table;
// columns() does the sorting.
LineField &LineField::leading()
{
    isLeading = true;
    return *this;
}

LineField &LineField::kept(Kept rule)
{
    how = rule;
    return *this;
}

// Marks what may still change once the line is in use. Among the sales lines these are prices,
// units, amounts and descriptive texts, but not the steel code, the sizes, the pieces or the
// weight.
LineField &LineField::openInUse()
{
    isOpenInUse = true;
    return *this;
}

LineField &LineField::follows(const Consequence &what)
{
    consequence = what;
    return *this;
}

// Has no effect on the cell: whether the clerk can type into it is up to the column's maker. The
// two have to be kept in agreement by hand.
LineField &LineField::workedOut()
{
    isWorkedOut = true;
    return *this;
}

namespace {

/// The record that a save writes: the stored fields in their order, those that may be stored empty last.
LineRecord recordOf(const std::vector<LineField> &fields, const DerivedColumns &derived)
{
    QStringList always, ifShown, openInUse;
    for (const LineField &line : fields) {
        // A field whose rule is neither of these two goes into neither list, and so is not among
        // the stored fields handed to the record.
        if (line.how == Kept::Always)
            always << line.field.name;
        else if (line.how == Kept::IfShown)
            ifShown << line.field.name;
        // Tested apart from the storage rule, since a field of either rule may be open.
        if (line.isOpenInUse)
            openInUse << line.field.name;
    }
    // Derived columns need no LineField, so those that stay open are named separately. WtType of
    // the heat-treatment lines is such a case: it is stored, but the table has no field for it.
    return LineRecord(always, ifShown, openInUse + derived.openInUse, derived.columns, derived.values);
}

} // namespace

// The record is made from m_lineFields and not from `fields`, which has been moved from by then.
// This relies on m_lineFields being declared before m_record in the class, because members are
// initialised in the order of their declaration.
LineTable::LineTable(std::vector<LineField> fields, const DerivedColumns &derived)
    : m_lineFields(std::move(fields)), m_record(recordOf(m_lineFields, derived))
{
    for (const LineField &line : m_lineFields) {
        m_fields << line.field;
        // An empty consequence is not the same as none. Recharge holds no questions but is
        // present, so WtType gets an entry here, while Remark, which has no follows(), gets none.
        if (line.consequence)
            m_consequences.insert(line.field.name, *line.consequence);
        if (line.isWorkedOut)
            m_workedOut.insert(line.field.name);
        // Amounts are known by their maker and not by name or type. A new maker for money columns
        // has to be added here, or its fields will be missing from m_amounts.
        if (line.makeColumn == amountColumn || line.makeColumn == feesColumn)
            m_amounts << line.field.name;
    }
}

GridColumns LineTable::columns(const ColumnSources &sources) const
{
    GridColumns columns;
    // Runs over the table twice, first for the leading fields and then for the rest, and keeps the
    // table's order within each pass. In the sales lines LineNo and SalesType lead, so the grid
    // opens with 行, 销售类型, 钢种简码, although SalesType stands fifth in the table.
    const auto add = [&](bool leading) {
        for (const LineField &line : m_lineFields) {
            if (!line.makeColumn || line.isLeading != leading)
                continue;
            GridColumn column = line.makeColumn(line.field.name, line.caption, sources);
            // Applied after the maker has run, so one maker can serve shown, hidden and fixed
            // columns alike. A field with neither setting keeps what its maker chose, which leaves
            // the attribute columns internal.
            if (line.shown == Shown::Hidden)
                column.hidden();
            else if (line.shown == Shown::Fixed)
                column.internal().visible(true);
            columns.push_back(std::move(column));
        }
    };
    add(true);
    add(false);
    return columns;
}

// Built at the first call and handed out by reference from then on. The order of the entries is
// also the order of the fields and, after the leading ones, of the grid. How much a change asks
// again depends on the field: a size raises all questions, the origin only IsMaterial, the process
// IsMaterial and IsProd, and a typed heat treatment only IsHot. The whole number of attributes
// goes to closingFields(), so each of them stays open in a line that is in use.
const LineTable &salesLines()
{
    using enum Kept;
    // clang-format off
    static const LineTable table(std::vector<LineField>{
        whole("LineNo").exported(5).column("行", salesNumberColumn).leading().kept(Always).workedOut(),
        text("SteelNo", 30).column("钢种简码", shortCodeColumn)
            .follows(completing(Everything, Completion::SteelFromShortCode)),
        text("SteelCode", 50).exported(10).column("钢种编码", codeColumn).kept(Always)
            .follows(completing(Everything, Completion::SteelFromCode)),
        text("SteelDesc", 100).column("通用牌号", textColumn).kept(IfShown).openInUse(),
        text("SalesType", 20).exported(8).column("销售类型", salesTypeColumn).leading().kept(Always).openInUse()
            .follows(completing(Everything, Completion::SalesType)),
        text("Production", 50).exported(10).column("产地", originColumn, Shown::Hidden).kept(IfShown).openInUse()
            .follows(always(IsMaterial)),
        text("ProdType", 50).exported(10).column("加工工艺", processColumn).kept(IfShown).openInUse()
            .follows(always(IsMaterial | IsProd)),
        text("WtType", 10).exported(7).column("计重", weighingColumn).kept(Always).openInUse().follows(Recharge),
        real("Thick").exported(6).column("厚度", numberColumn).kept(Always).follows(Everything),
        real("ThickAdd").exported(6).column("+厚度", numberColumn).kept(IfShown).follows(Allowance),
        real("Width").exported(6).column("宽度", numberColumn).kept(Always).follows(Everything),
        real("WidthAdd").exported(6).column("+宽度", numberColumn).kept(IfShown).follows(Allowance),
        real("Length").exported(6).column("长度", numberColumn).kept(Always).follows(Everything),
        real("LengthAdd").exported(6).column("+长度", numberColumn).kept(IfShown).follows(Allowance),
        flag("IsRing").exported(5).column("圆环", tickColumn).kept(IfShown).follows(Everything),
        text("MarginType", 20).kept(IfShown).openInUse(),
        whole("Qty").exported(5).column("件数", piecesColumn).kept(Always).follows(Everything),
        flag("IsHandWt").column("手重", tickColumn).kept(IfShown).follows(HandWeighing),
        real("Weight").exported(7).column("重量", weightColumn).kept(Always).follows(Weighing),
        real("NetWeight").column("净重", netWeightColumn, Shown::Hidden).kept(Always).workedOut(),
        real("PieceWeight").column("单重", pieceWeightColumn, Shown::Hidden).workedOut(),
        real("MPrice").exported(8).column("材料单价", priceColumn).kept(Always).openInUse(),
        text("MUnit", 10).exported(8).column("材料单位", byWeightOrPieceColumn).kept(Always).openInUse(),
        real("MAmt").column("材料金额", amountColumn).kept(Always).openInUse().workedOut(),
        real("PPrice").exported(8).column("加工单价", priceColumn).kept(IfShown).openInUse(),
        real("PArea").column("面积(m²)", areaColumn, Shown::Hidden).kept(Always).openInUse(),
        text("PUnit", 10).exported(8).column("加工单位", processingUnitColumn).kept(Always).openInUse(),
        real("PAmt").column("加工金额", amountColumn).kept(IfShown).openInUse().workedOut(),
        text("Tolerance", 100).exported(10).column("加工公差", toleranceColumn).kept(IfShown).openInUse(),
        text("Chamfer", 10).exported(10).column("倒角", chamferColumn).kept(IfShown).openInUse(),
        text("Hardness", 20).exported(10).column("要求硬度", textColumn).kept(IfShown).openInUse(),
        text("HotType", 50).exported(10).column("热处理工艺", hotTypeColumn).kept(IfShown).openInUse()
            .follows({.typed = IsHot}),
        real("HPrice").exported(10).column("热处理单价", priceColumn).kept(Always).openInUse(),
        text("HUnit", 10).exported(10).column("热处理单位", byWeightOrPieceColumn).kept(Always).openInUse(),
        real("HAmt").column("热处理金额", amountColumn).kept(IfShown).openInUse().workedOut(),
        real("OtherAmt").column("其它费用", feesColumn).kept(IfShown).openInUse().workedOut(),
        real("LineAmt").column("行金额", amountColumn).kept(Always).openInUse().workedOut(),
        text("MouldNo", 200).exported(10).column("模具编号", textColumn).kept(IfShown).openInUse(),
        text("Remark", 50).exported(10).column("备注", textColumn).kept(IfShown).openInUse(),
        text("ProdRemark", 50).exported(10).column("生产备注", textColumn, Shown::Hidden).kept(IfShown).openInUse(),
        text("KLRemark", 50).column("开料备注", textColumn, Shown::Hidden).kept(IfShown).openInUse(),
        text("DeliveryFlag", 20).exported(10).kept(IfShown).openInUse(),
    } + closingFields(IfShown, CustomerTerms::of({}, 0).attributes.size()));
    // clang-format on
    return table;
}

/// A heat-treatment line stores what it is (its sales type, weighing, squaring and units) as its other fields imply.
const LineTable &heatLines()
{
    using enum Kept;
    using enum Shown;
    // clang-format off
    static const LineTable table(std::vector<LineField>{
        whole("LineNo").column("行", heatNumberColumn, Fixed).kept(Always).workedOut(),
        text("SteelCode", 50).column("钢种编码", codeColumn, Fixed).kept(Always),
        real("Thick").column("厚度", numberColumn, Fixed).kept(Always),
        real("Width").column("宽度", numberColumn, Fixed).kept(Always),
        real("Length").column("长度", numberColumn, Fixed).kept(Always),
        whole("Qty").column("件数", piecesColumn, Fixed).kept(Always).follows(Recharge),
        flag("IsHandWt").column("手重", tickColumn).kept(IfShown),
        real("Weight").column("重量", weightColumn, Fixed).kept(Always).follows(Recharge),
        flag("IsProd").column("打直角", tickColumn),
        real("PPrice").column("加工单价", priceColumn).kept(IfShown).follows(Recharge),
        text("PUnit", 10).column("加工单位", heatProcessingUnitColumn).follows(Recharge),
        real("PAmt").column("加工金额", amountColumn).kept(IfShown).workedOut(),
        text("Tolerance", 50).column("加工公差", textColumn).kept(IfShown).openInUse(),
        text("Hardness", 20).column("要求硬度", textColumn).kept(IfShown).openInUse(),
        text("HotType", 50).column("热处理工艺", hotTypeColumn).kept(IfShown),
        real("HPrice").column("热处理单价", priceColumn).kept(IfShown).follows(Recharge),
        text("HUnit", 10).column("热处理单位", byWeightOrPieceColumn).follows(Recharge),
        real("HAmt").column("热处理金额", amountColumn).kept(IfShown).workedOut(),
        real("LineAmt").column("行金额", amountColumn, Fixed).kept(Always).workedOut(),
        text("MouldNo", 200).column("模具编号", textColumn).kept(IfShown).openInUse(),
        text("ProdRemark", 50).column("备注", textColumn).kept(IfShown).openInUse(),
        text("DeliveryFlag", 20).column("发运标识", textColumn, Hidden).kept(IfShown).openInUse(),
    } + closingFields(Always, 1), {.columns = HeatDerived, .values = heatDerived, .openInUse = {"WtType"}});
    // clang-format on
    return table;
}

} // namespace quvex::sales

/*
 * Describes the three kinds of price rule as data: which criteria each can be limited by, and
 * which grid columns show them.
 */
#include "basedata/pricing/price_scopes.h"

namespace quvex::basedata {

Scope materialScope()
{
    using enum Scope::Choice;
    return {.choices = {Steel, Shape, SalesType, ProdType, CustType, Production}};
}

// Differs from the material scope in offering the steel type and not the place of production.
Scope processingScope()
{
    using enum Scope::Choice;
    return {.choices = {Steel, SteelType, Shape, SalesType, ProdType, CustType}};
}

// Heat treatment has no size ranges, so only piece weight and period remain, under captions of
// their own.
Scope heatScope()
{
    return {.choices = {Scope::HotType, Scope::Steel, Scope::CustType},
            .hasSizes = false,
            .pieceWeightCaption = "单重有效",
            .periodCaption = "日期有效"};
}

GridColumns materialColumns()
{
    return {col("SteelCode", "钢种编码"), col("Shape", "钢材形状"), col("SalesType", "销售类型"),
            col("ProdType", "加工工艺")};
}

GridColumns processingColumns()
{
    // Starts from the material columns and puts the steel type second, right after SteelCode. A
    // change to the first two material columns therefore affects this list too.
    GridColumns columns = materialColumns();
    columns.insert(columns.begin() + 1, col("SteelType", "钢种类别"));
    return columns;
}

GridColumns heatColumns()
{
    return {col("HotType", "热处理工艺"), col("SteelCode", "钢种编码")};
}

// "Low" gives LowPriceTax, LowPrice and LowUnit. An empty stem gives PriceTax, Price and Unit.
GridColumns priceColumns(const QString &stem, const QString &unitCaption)
{
    return {col(stem + "PriceTax", "有表头价").money().blankZero(), col(stem + "Price", "无表头价").money().blankZero(),
            col(stem + "Unit", unitCaption)};
}

} // namespace quvex::basedata

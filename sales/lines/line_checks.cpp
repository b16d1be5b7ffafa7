/*
 * Puts a series of demands to a LineCheck about one contract line, passing with each the message
 * for the clerk and mostly the field it concerns. checkSalesLine() first works out from the sales
 * type whether the line is heat treatment or wholesale, since both change what the helpers demand;
 * checkHeatLine() uses a shorter, fixed list. The demands run from top to bottom, so their order
 * decides which message a line with several faults gets. lacksMaterialPrice() demands nothing and
 * only returns its finding.
 */
#include "sales/lines/line_checks.h"

#include "admin/bills/bill_lines.h"
#include "basedata/steel/steel_catalogue.h"
#include "sales/lines/sales_types.h"

namespace quvex::sales {

using admin::LineCheck;

namespace {

void checkSteel(const LineCheck &line, const basedata::SteelCatalogue &steels)
{
    line.require(steels.find(line->text("SteelCode")), "钢种信息不正确，请检查 ...", "SteelCode");
}

void checkSizes(const LineCheck &line, bool isHeatTreatment, const ShownFields &shown)
{
    // An allowance is tested only while its column is shown; whatever a hidden column holds passes
    // here unread.
    const auto checkAllowance = [&](const QString &field, const admin::CheckText &fault) {
        if (!shown.contains(field))
            return;
        line.requireSize(field, fault);
        // For heat treatment an allowance of 2 fails this demand and 0 meets it; for the other
        // families any number meets it.
        line.require(!isHeatTreatment || line->number(field) <= 0, "热处理不能有计价余量。", field);
    };
    line.requireSize("Thick", "厚度信息不正确，请检查 ...");
    line.require(!line->text("WtType").isEmpty(), "计重方式不能为空，请检查 ...", "WtType");
    line.requireNonZero("Thick", "厚度不能为0，请检查 ...");
    checkAllowance("ThickAdd", "+厚度不正确，请检查 ...");
    line.requireSize("Width", "宽度信息不正确，请检查 ...");
    checkAllowance("WidthAdd", "+宽度不正确，请检查 ...");
    line.requireSize("Length", "长度信息不正确，请检查 ...");
    checkAllowance("LengthAdd", "+长度不正确，请检查 ...");
}

void checkCharges(const LineCheck &line, bool isWholesale)
{
    line.requirePlainly(!line->text("MUnit").isEmpty(), "材料费单位不能为空，请检查 ...", "MUnit");
    // Wholesale prices must equal 0 exactly, so a negative one fails as well. The demand for
    // actual weight also means that a wholesale line cannot have IsHandWt ticked, because
    // checkSalesLine() wants theoretical weighing for that.
    if (isWholesale) {
        line.requirePlainly(line->number("PPrice") == 0, "批发不能有加工费！", "PPrice");
        line.requirePlainly(line->number("HPrice") == 0, "批发不能有热处理费！", "HPrice");
        line.requirePlainly(line->text("WtType") == weighing::Actual, "批发计重模式应用实重！", "WtType");
    }
    line.requirePlainly(!line->text("PUnit").isEmpty(), "加工费单位不能为空，请检查 ...", "PUnit");
    line.requirePlainly(!line->text("HUnit").isEmpty(), "热处理费单位不能为空，请检查 ...", "HUnit");
}

void checkAttributes(const LineCheck &line, const CustomerTerms &customer)
{
    for (const LineAttribute &attribute : customer.attributes) {
        if (attribute.required)
            line.require(!line->text(attribute.field).isEmpty(), "【" + attribute.caption + "】不能为空！",
                         attribute.field);
    }
}

// An amount of exactly 0 passes, which leaves room for lines that cost nothing.
void checkAmount(const LineCheck &line)
{
    line.require(line->number("LineAmt") >= 0, "金额不能小于0，请检查 ...", "LineAmt");
}

} // namespace

void checkSalesLine(const LineCheck &line, const basedata::SteelCatalogue &steels, const SalesTypes &salesTypes,
                    const LineContext &context)
{
    // An unlisted sales type gives a blank entry, so its family is empty. Such a line counts as no
    // heat treatment here and then fails the demand for a family below.
    const QString &family = salesTypes.of(line.line()).ParentType;
    const bool isHeatTreatment = family == HeatTreatmentType;
    const bool isWholesale = line->text("SalesType") == WholesaleType;

    checkSteel(line, steels);
    line.require(!family.isEmpty(), "销售类型错误，请联系管理员 ...");
    line.requirePlainly(!isHeatTreatment || context.isFromCust, "热处理必须勾选来料加工！", {}, "警告");
    checkSizes(line, isHeatTreatment, context.shown);
    line.requireCount("Qty", "件数不正确，请检查 ...");
    line.requireNonZero("Qty", "件数不能为0，请检查 ...");
    checkCharges(line, isWholesale);
    checkAttributes(line, context.customer);
    // Only wholesale lines may still have a weight of 0 at this point.
    line.require(line->number("Weight") > 0 || isWholesale, "重量不能为0，请检查 ...", "Weight");
    line.requirePlainly(!line->flag("IsHandWt") || line->text("WtType") == weighing::Theoretical,
                        "手重模式必须为理论计重！", "WtType");
    checkAmount(line);
}

void checkHeatLine(const LineCheck &line, const basedata::SteelCatalogue &steels)
{
    checkSteel(line, steels);
    line.requireSize("Thick", "厚度信息不正确，请检查 ...");
    line.requireSize("Width", "宽度信息不正确，请检查 ...");
    line.requireSize("Length", "长度信息不正确，请检查 ...");
    line.requireCount("Qty", "件数信息不正确，请检查 ...");
    line.requireNonZero("Qty", "件数不能为0，请检查 ...");
    line.requireNonZero("Weight", "重量不能为0，请检查 ...");
    checkAmount(line);
}

bool lacksMaterialPrice(const DataRow &line, const LineContext &context)
{
    return !context.isFromCust && !context.isFree && line.number("MPrice") <= 0;
}

} // namespace quvex::sales

/*
 * Two windows that maintain the details of a single steel grade: its element values and its stock
 * thicknesses. Each receives the grade's id and name, keeps the id in a hidden field, and lists
 * only that grade's rows through rowsOfGrade. Their checks before saving cover the format of the
 * input, while the unique rules cover duplicates within the grade.
 */
#include "basedata/steel/steel_details.h"

#include "shell/helpers/controls.h"
#include "shell/helpers/texts.h"

#include <QRegularExpression>

namespace quvex::basedata {
namespace {

// Shared by the element list and the check, which must compare the same text to let hardness
// through.
constexpr char hardness[] = "硬度";

Sql rowsOfGrade(const QString &table, qint64 steelId, const QString &order)
{
    // Table and order become part of the statement text, while the id is passed as a plain value.
    // Pass only fixed names from the code for the first two.
    return {R"(
        SELECT A.*, B.SteelCode FROM :table A LEFT JOIN BS_Steel_List B ON A.SteelId = B.Id
        WHERE A.SteelId = :steel ORDER BY :order)",
            {{"table", Sql(quotedName(table))}, {"steel", steelId}, {"order", Sql(order)}}};
}

} // namespace

TFrm_Steel_Element::TFrm_Steel_Element(QWidget *owner, qint64 SteelId, const QString &SteelName)
    : TFrm_Base(owner, "Frm_Steel_Element", "【" + SteelName + "】钢种元素详情")
{
    hiddenField("SteelId", SteelId);
    cbbElement->setItems({"", hardness, "C", "Si", "Mn", "P", "S", "Cr", "Mo", "V", "Ni", "Cu", "Al", "W"});
    Combo *cbbProduction = combo("cbbProduction", "产地");
    FillComboFromSql(cbbProduction, "SELECT Production FROM BS_Steel_Production", true, true);
    // An element may occur once per place of production: C can be listed for two places, but not
    // twice for the same one.
    maintain({.TableName = "BS_Steel_Element",
              .InitSQL = rowsOfGrade("BS_Steel_Element", SteelId, "A.Element"),
              .unique = {{"Element = :Element AND Production = :Production AND SteelId = :SteelId",
                          "钢种元素已存在，不可重复 ..."}},
              .columns = listColumns({col("Production", "产地"), col("SteelCode", "钢种名称"),
                                      col("Element", "钢种元素"), col("Value", "标准值"), col("Remark", "备注信息")})},
             FieldGrid{Row{cbbElement, edtValue, cbbProduction}, Row{edit("edtRemark", "备注信息")}});
}

void TFrm_Steel_Element::checkBeforeSave()
{
    if (cbbElement->isBlank())
        refuseWithWarning("钢种元素不能为空！", cbbElement, "提示");
    if (edtValue->isBlank())
        refuseWithWarning("元素标准值不能为空！", edtValue, "提示");
    // Hardness is exempt from the tolerance format, so for it any text that is not blank will do.
    if (cbbElement->text() != hardness && !IsToleranceText(edtValue->text()))
        refuseWithWarning("元素标准值不正确，请检查 ...", edtValue);
}

TFrm_Steel_Thick::TFrm_Steel_Thick(QWidget *owner, qint64 SteelId, const QString &SteelName)
    : TFrm_Base(owner, "Frm_Steel_Thick", "【" + SteelName + "】库存板厚")
{
    hiddenField("SteelId", SteelId);
    maintain({.TableName = "BS_Steel_Thick",
              .InitSQL = rowsOfGrade("BS_Steel_Thick", SteelId, "A.Thick"),
              .unique = {{"Thick = :Thick AND SteelId = :SteelId", "厚度已存在，不可重复 ..."}},
              .columns = listColumns({col("SteelCode", "钢种名称"), col("Thick", "钢种板厚"),
                                      col("AddThick", "钢种偏厚"), col("Remark", "备注信息")})},
             FieldGrid{Row{edtThick, edtAddThick, Span{2, edit("edtRemark", "备注信息")}}});
}

void TFrm_Steel_Thick::checkBeforeSave()
{
    // Digits without a superfluous leading zero, then at most one decimal: "0", "0.5" and "12.3"
    // match, while "05", "1.25", ".5" and "-1" do not.
    static const QRegularExpression oneDecimal(R"(^(?!0\d)\d+(\.\d{1})?$)");
    constexpr double largestAllowance = 20;
    if (edtThick->isBlank())
        refuseWithWarning("板厚不能为空！", edtThick, "提示");
    // A thickness of "0" or "00" is not blank, so it needs a test of its own.
    if (edtThick->number() == 0)
        refuseWithWarning("板厚不能为0，请检查 ...", edtThick, "提示");
    if (edtAddThick->isBlank())
        refuseWithWarning("板偏厚不能为空，请检查 ...", edtAddThick);
    if (!edtAddThick->text().contains(oneDecimal))
        refuseWithWarning("板偏厚不正确1，请检查 ...", edtAddThick);
    // The limit itself is allowed: 20 passes and 20.1 is refused.
    if (edtAddThick->number() > largestAllowance)
        refuseWithWarning("板偏厚不正确2，请检查 ...", edtAddThick);
}

} // namespace quvex::basedata

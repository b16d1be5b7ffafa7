/*
 * Maintains one minimum thickness per steel, with SteelId 0 standing for all steels.
 */
#include "basedata/pricing/pricing_windows.h"
#include "basedata/pricing/ranges.h"

namespace quvex::basedata {

TFrm_Steel_LowThick::TFrm_Steel_LowThick(QWidget *owner) : TFrm_Base(owner, "Frm_Steel_LowThick", "最低厚度")
{
    // The left join keeps the row with SteelId 0, which matches no grade and is listed as 'All'.
    const Sql list = R"(
        SELECT A.*, IIF(A.SteelId = 0, 'All', B.SteelCode) SteelCode
        FROM BS_Steel_LowThick A LEFT JOIN BS_Steel_List B ON B.Id = A.SteelId)";
    maintain({.TableName = "BS_Steel_LowThick",
              .InitSQL = list,
              .RefreshSQL = list + " WHERE A.Id = :Id",
              .unique = {{"SteelId", "最低厚度设置重复，请检查 ..."}}},
             FieldGrid{Row{cbbSteelCode, edtLowThick}, Row{edit("edtRemark", "备注信息")}});
}

void TFrm_Steel_LowThick::checkBeforeSave()
{
    if (cbbSteelCode->isBlank())
        refuseRule("钢种编码不能为空，请检查 ...", cbbSteelCode);
    if (!isPlainNumber(edtLowThick->text()))
        refuseRule("最低厚度不正确 ...", edtLowThick);
    // The user picks a code but the table stores an id, and the duplicate rule is on that id, so
    // it must be set before saving.
    m_steelId->setValue(pickedSteelId(cbbSteelCode));
}

} // namespace quvex::basedata

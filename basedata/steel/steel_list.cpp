/*
 * Maintains the list of steel grades and opens the element and thickness windows for the current
 * one. The base class does the loading, editing and saving from the description given to maintain,
 * and the overrides add the density format and the state of the two detail buttons. The steel type
 * is chosen in a search dialog that fills a hidden id and a visible name.
 */
#include "basedata/steel/steel_list.h"

#include "basedata/steel/steel_details.h"
#include "shell/dialogs/search_dialog.h"

#include <QRegularExpression>

namespace quvex::basedata {

TFrm_Steel_List::TFrm_Steel_List(QWidget *owner) : TFrm_Base(owner, "Frm_Steel_List", "钢种信息")
{
    // Both statements share this select, so a refreshed row has the same fields as the listed
    // ones. The left join keeps grades whose type is not found.
    const Sql grades = "SELECT A.*, B.SteelType FROM BS_Steel_List A LEFT JOIN BS_Steel_Type B ON A.TypeId = B.Id";
    const QStringList machiningClasses{"", "45C", "P20", "718H", "NAK80", "H13", "铬钢", "高硬"};
    maintain(
        {.TableName = "BS_Steel_List",
         .InitSQL = grades + " ORDER BY A.Id",
         .RefreshSQL = grades + " WHERE A.Id = :Id",
         .unique = {{"SteelCode", "钢种编码已存在，不可重复 ..."}, {"SteelNo", "此钢种简码已存在，不可重复 ..."}},
         .columns = listColumns({col("SteelNo", "钢种简码"), col("SteelCode", "钢种编码"), col("SteelType", "钢种类型"),
                                 col("IsActive", "有效?"), col("Density", "钢种密度"), col("SteelColor", "钢种颜色"),
                                 col("Remark", "备注信息")}),
         .feedsLookups = true,
         .buttons = {btnElement, btnThick}},
        FieldGrid{Row{edit("edtSteelNo", "钢种简码")->required(), edit("edtSteelCode", "钢种编码")->required(),
                      edtSteelType, edtDensity},
                  Row{edit("edtSteelColor", "钢种颜色"), combo("cbbCNCType", "加工类别", machiningClasses),
                      edit("edtRemark", "备注信息"), check("chkisActive", "有效")->initially(true)}});
}

void TFrm_Steel_List::SetControlState()
{
    TFrm_Base::SetControlState();
    // The detail windows need the id of a stored grade, which an empty list or a new record does
    // not have. This follows the base call so that its result is the one that stands.
    enableAll({btnElement, btnThick}, !dsData.isEmpty() && DML() != State::New);
}

TFrm_Base::InputFault TFrm_Steel_List::CheckInput()
{
    // One or more digits and up to two decimals: "7", "7." and "7.85" match, "7.855" and ".85" do
    // not.
    static const QRegularExpression density(R"(^\d+(\.\d{0,2})?$)");
    const InputFault fault = TFrm_Base::CheckInput();
    // A fault found by the base comes first; the density is judged only when there is none.
    if (fault.message.isEmpty() && !edtDensity->text().contains(density))
        return {"钢种密度错误，请检查 ...", edtDensity};
    return fault;
}

void TFrm_Steel_List::pickType()
{
    const Sql types = "SELECT Id, SteelType, Remark FROM BS_Steel_Type WHERE OrgId = :myOrgId";
    if (const auto type = ShowSearchDlg("钢种类型查询", types, "ID;钢种类型;备注", 1)) {
        // The id and the name must be set together, or the record would show one type and refer to
        // another. Cancelling the search leaves both as they were.
        typeId->setValue(type->id());
        edtSteelType->setValue(type->value("SteelType"));
    }
}

void TFrm_Steel_List::showElements()
{
    TFrm_Steel_Element(this, CurrentSteelId(), CurrentSteelCode()).showModal();
}

void TFrm_Steel_List::showThicknesses()
{
    TFrm_Steel_Thick(this, CurrentSteelId(), CurrentSteelCode()).showModal();
}

} // namespace quvex::basedata

/*
 * Builds one kind of window for the master lists whose row is a single named field and a remark.
 * nameLists() describes each list as data, registerNameLists() walks that table and registers a
 * factory per entry, and the factory makes a NameListWindow that reads its entry to create the
 * inputs. A further list of this shape therefore needs an entry in the table and no class of its
 * own.
 */
#include "basedata/lists/lists.h"
#include "platform/ui/form_registry.h"
#include "shell/base/frm_base.h"

namespace quvex::basedata {
namespace {

using Manner = Unique::Manner;

// `field` is the bare column name, from which the input's name is formed: "Unit" gives "edtUnit".
struct NameList
{
    QString className;
    QString caption;
    QString field;
    QString label;
    MasterList list;
    // Set as the last value of an entry. Entries that leave it out get a required name.
    bool mayBeEmpty = false;
};

std::vector<NameList> nameLists()
{
    // Shared by the entries whose rows are kept per organisation. Entries without it list their
    // table unfiltered.
    const Sql ours = "OrgId = :myOrgId";
    // clang-format off
    return {
        {"TFrm_Position_List", "职位信息", "Position", "职位名称",
         {.TableName = "BS_Position_List", .where = ours,
          .unique = {{"OrgId = :myOrgId AND Position = :Position", "职位已存在，不可重复 ...", "提示",
                      Manner::InformOnEdit}}}},
        {"TFrm_Education_List", "学历信息", "Education", "学历/学位",
         {.TableName = "BS_Education_List", .unique = {{"Education", "%1重复，请检查 ...", "警告"}}}},
        {"TFrm_Unit_List", "计量单位", "Unit", "计量单位", {.TableName = "BS_Unit_List"}, true},
        {"TFrm_Customer_Type", "客户分类", "CustType", "客户类别",
         {.TableName = "BS_Customer_Type", .rereadsRow = true}, true},
        {"TFrm_Customer_Area", "销售组管理", "Area", "销售区域",
         {.TableName = "BS_Customer_Area", .unique = {{"Area", "销售区域已存在，不可重复 ..."}}}},
        {"TFrm_Customer_DeliveryType", "送货方式", "Delivery", "送货方式",
         {.TableName = "BS_Customer_DeliveryType", .unique = {{"Delivery", "送货方式已存在，不可重复 ..."}}}},
        {"TFrm_Customer_Route", "送货路线", "Route", "送货路线",
         {.TableName = "BS_Customer_Route", .rereadsRow = true, .unique = {{"Route", "送货路线重复，请检查 ..."}},
          .trimmed = {"Route"}, .stampsUpdates = false}},
        {"TFrm_Steel_Type", "钢种分类", "SteelType", "钢种类型",
         {.TableName = "BS_Steel_Type", .where = ours, .unique = {{"SteelType", "钢种类型已存在，不可重复 ..."}}}},
        {"TFrm_Steel_Type2", "钢材类型", "Type", "钢材类型",
         {.TableName = "BS_Steel_Type2", .unique = {{"Type", "钢材类型已存在，不可重复 ..."}}}, true},
        {"TFrm_Steel_Production", "钢材产地", "Production", "钢种产地",
         {.TableName = "BS_Steel_Production", .unique = {{"Production", "钢材产地已存在，不可重复 ..."}}}},
        {"TFrm_Hot_Process", "热处理工艺", "HotType", "工艺名称",
         {.TableName = "BS_Hot_Process", .rereadsRow = true,
          .unique = {{"HotType", "加工工艺配置重复，请检查 ...", "提示", Manner::Warn}}, .feedsLookups = true}},
    };
    // clang-format on
}

class NameListWindow : public TFrm_Base
{
public:
    // mid(1) drops the leading T, so "TFrm_Unit_List" is registered under its full name but handed
    // to the base as "Frm_Unit_List".
    NameListWindow(QWidget *owner, const NameList &names) : TFrm_Base(owner, names.className.mid(1), names.caption)
    {
        Edit *name = edit("edt" + names.field, names.label);
        maintain(names.list,
                 FieldGrid{Row{names.mayBeEmpty ? name : name->required(), Span{3, edit("edtRemark", "备注信息")}}});
    }
};

} // namespace

void registerNameLists()
{
    // The factory captures its entry by value, because the vector lives only as long as this loop
    // while windows are made later.
    for (const NameList &names : nameLists())
        registerForm(names.className, [names](QWidget *owner) { return new NameListWindow(owner, names); });
}

} // namespace quvex::basedata

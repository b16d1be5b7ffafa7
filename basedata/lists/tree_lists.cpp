/*
 * Defines the windows for master data that forms a tree: departments, stores, and the stock
 * positions inside stores. Each row refers to its parent by ParentId, and each InitSQL joins the
 * table to itself to show the parent's name. The parent is not typed: parentEdit calls the
 * window's pickParent(), which opens a tree dialog and passes the choice to setParentRow(). A
 * stock position also belongs to a store, which has to be chosen before its parent.
 */
#include "basedata/lists/lists.h"
#include "basedata/lists/pickers.h"
#include "platform/ui/form_registry.h"
#include "shell/base/frm_base_tree.h"
#include "shell/dialogs/search_dialog.h"

namespace quvex::basedata {
namespace {

// The LEFT JOIN keeps departments at the top, which have no parent row. A new department is a
// duplicate if either its code or its name is taken, not just when both are. The rows are not
// limited to one organisation, unlike those of stores and positions.
class TFrm_Department_List : public TFrm_Base_Tree
{
public:
    explicit TFrm_Department_List(QWidget *owner) : TFrm_Base_Tree(owner, "Frm_Department_List", "部门管理")
    {
        maintain({.TableName = "BS_Dept_List",
                  .InitSQL = R"(
                      SELECT A.*, P.DeptName ParentName
                      FROM BS_Dept_List A LEFT JOIN BS_Dept_List P ON A.ParentId = P.Id ORDER BY A.Id)",
                  .unique = {{"DeptCode = :DeptCode OR DeptName = :DeptName", "部门信息重复，请检查 ...", "警告"}},
                  .columns = withAuditColumns({col("DeptName", "部门名称"), col("DeptCode", "部门编码"),
                                               col("Id", "ID"), col("Remark", "备注信息")})},
                 FieldGrid{Row{edit("edtDeptCode", "部门编码")->required(), edit("edtDeptName", "部门名称")->required(),
                               parentEdit("上级部门", [this] { pickParent(); })},
                           Row{edit("edtRemark", "备注信息")}});
    }

private:
    // Calls pickDepartment() without its flag, so the parents offered cover the same departments
    // as the list. Nothing changes when the dialog is cancelled.
    void pickParent()
    {
        if (const auto department = pickDepartment())
            setParentRow(department->id(), department->text("DeptName"));
    }
};

// The columns must stay in this order, because both callers give their captions by position: name,
// code, id, parent id.
Sql ourStores()
{
    return "SELECT StoreName, StoreCode, Id, ParentId FROM BS_Store_List WHERE OrgId = :myOrgId";
}

// Lists the stores of the user's organisation. The condition names A.OrgId, since both sides of
// the self-join have that column. It restricts the store itself and not the parent, so a store
// without a parent stays in the list.
class TFrm_Store_List : public TFrm_Base_Tree
{
public:
    explicit TFrm_Store_List(QWidget *owner) : TFrm_Base_Tree(owner, "Frm_Store_List", "仓位设置")
    {
        maintain(
            {.TableName = "BS_Store_List",
             .InitSQL = R"(
                      SELECT A.*, P.StoreName ParentName
                      FROM BS_Store_List A LEFT JOIN BS_Store_List P ON A.ParentId = P.Id
                      WHERE A.OrgId = :myOrgId ORDER BY A.Id)",
             .unique = {{"StoreCode = :StoreCode OR StoreName = :StoreName", "仓位已存在，请检查 ...", "警告"}},
             .columns =
                 withAuditColumns({col("StoreCode", "仓位编码"), col("StoreName", "仓位名称"),
                                   col("ParentName", "父仓位"), col("StoreType", "类型"), col("Remark", "备注")})},
            FieldGrid{Row{edit("edtStoreCode", "仓位编码")->required(), edit("edtStoreName", "仓位名称")->required(),
                          combo("cbbStoreType", "类型", {"成品仓", "原料仓", "半成品"})->pickOnly()->required(),
                          parentEdit("父仓名称", [this] { pickParent(); })},
                      Row{edit("edtRemark", "备注信息")}});
    }

private:
    // Offers the stores of the same organisation as the list does. A cancelled dialog keeps the
    // parent.
    void pickParent()
    {
        if (const auto store = ShowSearchDlgTree("父仓编码查询", ourStores(), "父仓名称;父仓编码;ID;父ID"))
            setParentRow(store->id(), store->text("StoreName"));
    }
};

// A position's code and name need to be unique only within its store: A-01 may exist in store 3
// and again in store 5, but not twice in store 3. The brackets around the OR in that rule are
// essential, because AND binds tighter and the store would otherwise limit the name alone.
class TFrm_Stock_List : public TFrm_Base_Tree
{
public:
    explicit TFrm_Stock_List(QWidget *owner) : TFrm_Base_Tree(owner, "Frm_Stock_List", "货位设置")
    {
        GridColumns columns =
            withAuditColumns({col("StockName", "货位名称"), col("StockCode", "货位编码"), col("StoreName", "所属仓位"),
                              col("ParentName", "父货位"), col("Id", "ID"), col("Remark", "备注信息")});
        // Added afterwards so that it stands behind the audit columns, which withAuditColumns()
        // has already put in.
        columns.push_back(col("OrgId", "组织编码"));
        maintain(
            {.TableName = "BS_Stock_List",
             .InitSQL = R"(
                      SELECT A.*, P.StockName ParentName, S.StoreName
                      FROM BS_Stock_List A
                      LEFT JOIN BS_Store_List S ON A.StoreId = S.Id
                      LEFT JOIN BS_Stock_List P ON A.ParentId = P.Id
                      WHERE A.OrgId = :myOrgId ORDER BY A.Id)",
             .unique = {{"(StockCode = :StockCode OR StockName = :StockName) AND StoreId = :StoreId",
                         "货位已存在，请检查 ...", "警告"}},
             .columns = columns},
            FieldGrid{Row{edit("edtStockCode", "货位编码")->required(), edit("edtStockName", "货位名称")->required(),
                          edtStoreName, parentEdit("父货位", [this] { pickParent(); })},
                      Row{edit("edtRemark", "备注信息")}});
    }

private:
    // Keeps the parent when the same store is picked again and clears it otherwise. With a parent
    // in store 3, picking store 5 resets the parent to 0 and an empty name, while picking 3 leaves
    // it alone.
    void pickStore()
    {
        const auto store = ShowSearchDlgTree("仓位编码查询", ourStores(), "仓位名称;仓位编码;ID;父ID", 2);
        if (!store)
            return;
        // A position lies in the same store as its parent.
        if (store->id() != asInteger(StoreId->value()))
            setParentRow(0, {});
        // Must follow the comparison above, which needs the store that was set before.
        StoreId->setValue(store->id());
        edtStoreName->setValue(store->value("StoreName"));
    }

    // The positions offered come from the chosen store alone, so the store has to be known first.
    // refuseWithWarning is expected to end the call, as nothing here returns after it.
    void pickParent()
    {
        if (edtStoreName->isBlank())
            refuseWithWarning("请先选择仓位 ...");
        // The store is read from the hidden id and not from the name on display, and is bound as a
        // number.
        const Sql positions(R"(
            SELECT StockName, StockCode, Id, ParentId FROM BS_Stock_List
            WHERE StoreId = :store AND OrgId = :myOrgId)",
                            {{"store", asInteger(StoreId->value())}});
        if (const auto position = ShowSearchDlgTree("货位查询", positions, "货位名称;货位编码;ID;父ID"))
            setParentRow(position->id(), position->text("StockName"));
    }

    // This id is what the duplicate rule and the search for a parent use. pickStore() sets it
    // together with the name shown, and the two must not drift apart.
    Edit *StoreId = hiddenField("StoreId");
    Edit *edtStoreName = buttonEdit("edtStoreName", "所属仓位", [this] { pickStore(); })->readOnly()->required();
};

} // namespace

// Positions refer to stores, but the order of these lines does not matter: they only register the
// windows.
void registerTreeLists()
{
    registerForm<TFrm_Department_List>("TFrm_Department_List");
    registerForm<TFrm_Store_List>("TFrm_Store_List");
    registerForm<TFrm_Stock_List>("TFrm_Stock_List");
}

} // namespace quvex::basedata

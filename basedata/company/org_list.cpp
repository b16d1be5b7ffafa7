/*
 * Maintains the organisations: the constructor lays out the form and describes the table, and the
 * overrides add this table's own rules. Before a save the code and name must be filled in, and
 * before a delete one query looks for people, customers and bills that still refer to the
 * organisation. After a new organisation is saved, its folder is filled with report templates,
 * layouts and pictures.
 */
#include "basedata/company/org_list.h"

#include "basedata/company/employee_photos.h"
#include "shell/helpers/sql.h"
#include "shell/session/server_files.h"
#include "shell/session/status.h"

namespace quvex::basedata {
namespace {

/// Without templates and pictures in its folder an organisation could print nothing, so it starts with ours.
void furnishFolder(qint64 orgId)
{
    // The busy notice is a named local, so it lasts until all the copying below is done.
    const Busy busy("正在准备报表模板 ...");
    for (const char *folder : {"reports", "layout", "imgs\\status", "imgs\\maps"})
        copyOrgFiles(orgId, folder);
    // Photos are copied one by one by file name, whereas the folders above are passed without one.
    for (const QString &photo : defaultPhotos())
        copyOrgFiles(orgId, photoFolder, photo);
}

/// What still belongs to an organisation. Without it they would have no company, and a sign-in through one of its
/// people would run without one.
QStringList holdingsOf(qint64 orgId, const QString &orgName)
{
    // One round trip answers all three questions as 0 or 1, and EXISTS needs only one matching
    // row, so large bill tables need not be counted. Customers and purchase orders refer to the
    // organisation by name, the other tables by id, which is why both parameters are needed. A new
    // table that refers to organisations has to be added here, or its rows will not stop a delete.
    const DataRow held = queryRow(R"(
        SELECT CASE WHEN EXISTS (SELECT 1 FROM BS_Employee_List WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM SS_User_List WHERE OrgId = :id) THEN 1 ELSE 0 END AS People,
               CASE WHEN EXISTS (SELECT 1 FROM BS_Customer_List WHERE OrgName = :name) THEN 1 ELSE 0 END AS Customers,
               CASE WHEN EXISTS (SELECT 1 FROM OP_Quotation_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM DV_Delivery_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM DV_Delivery_Hand_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM AR_Account_List WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM AR_Receipt_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM AR_Tax_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM AP_Account_List WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM AP_Receipt_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM AP_ExProd_Head WHERE OrgId = :id)
                      OR EXISTS (SELECT 1 FROM Po_Purchase_Head WHERE OrgName = :name) THEN 1 ELSE 0 END AS Bills)",
                                  {{"id", orgId}, {"name", orgName}});
    QStringList holdings;
    // The first text of each pair must match a column alias of the query; the second is what the
    // user reads.
    for (const auto &[field, what] : {std::pair("People", "员工"), {"Customers", "客户"}, {"Bills", "单据"}}) {
        if (held.flag(field))
            holdings << what;
    }
    return holdings;
}

} // namespace

TFrm_Org_List::TFrm_Org_List(QWidget *owner) : TFrm_Base(owner, "Frm_Org_List", "组织信息")
{
    const FieldGrid names{Row{edtOrgCode, edtOrgName}, Row{edit("edtOrgEName", "英文名称")},
                          Row{edit("edtOrgAddress", "公司地址")}, Row{edit("edtOrgEAddress", "英文地址")}};
    const FieldGrid bank{edit("edtOrgBank", "开户银行"), edit("edtOrgAccount", "公司账户"),
                         edit("edtOrgTax", "税务编号")};
    const FieldGrid contact{edit("edtOrgTel", "电话"), edit("edtOrgFax", "传真"), edit("edtOrgEmail", "邮箱")};
    // The unique condition joins code and name with OR, so a clash in either one is enough to
    // refuse the row.
    maintain({.TableName = "BS_Org_List",
              .rereadsRow = true,
              .unique = {{"OrgCode = :OrgCode OR OrgName = :OrgName", "组织信息已存在，请检查 ..."}},
              .trimmed = {"OrgName"},
              .columns =
                  listColumns({col("OrgCode", "组织编码"), col("OrgName", "组织名称"), col("OrgEName", "英文名称"),
                               col("OrgAddress", "组织地址"), col("OrgEAddress", "英文地址"),
                               col("OrgBank", "开户银行"), col("OrgAccount", "公司账户"), col("OrgTax", "税务编号")})},
             Row{Grow{names, 2}, Grow{Group{"开户信息", {bank}}}, Grow{Group{"联系方式", {contact}}}});
}

void TFrm_Org_List::checkBeforeSave()
{
    if (edtOrgCode->isBlank())
        refuseWithWarning("公司简码不能为空，请检查 ...", edtOrgCode, "提示");
    if (edtOrgName->isBlank())
        refuseWithWarning("公司名称不能为空，请检查 ...", edtOrgName, "提示");
}

void TFrm_Org_List::checkBeforeDelete()
{
    // The name comes from the data row and not from the edit box, because the lookup by name has
    // to match what other tables have stored.
    const QString name = dsData.text("OrgName");
    // With people and bills left, the list reads 员工、单据. Passing both texts to a single arg() call
    // fills them in one pass, so a name that contains %2 is not expanded again.
    if (const QStringList holdings = holdingsOf(editId, name); !holdings.isEmpty())
        refuseWithWarning(QString("组织【%1】还有%2，不能删除 ...").arg(name, holdings.join("、")), nullptr, "提示");
}

void TFrm_Org_List::afterSave(State done)
{
    // Only a new organisation is furnished; saving an existing one leaves its folder alone. This
    // relies on editId already being the id of the new row.
    if (done == State::New)
        furnishFolder(editId);
}

} // namespace quvex::basedata

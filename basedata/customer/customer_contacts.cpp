/*
 * Maintains the contact persons of one customer together with their roles. Each role is a pair of
 * check boxes, one for having the role and one for being its default person, and m_roles drives
 * the layout, the checks and the saving alike. Being the default implies having the role, which is
 * kept up both while the user clicks and when the values are collected. Saving a default first
 * takes that mark from the customer's other contacts.
 */
#include "basedata/customer/customer_contacts.h"

#include "basedata/customer/customer_rules.h"

namespace quvex::basedata {
namespace {

GridColumns contactColumns()
{
    return listColumns({col("Name", "姓名"),
                        col("Sex", "性别"),
                        col("Postion", "职位"),
                        col("Mobile", "手机"),
                        col("Tel", "电话"),
                        col("Fax", "传真"),
                        col("QQ"),
                        col("Wechat", "微信"),
                        col("Email", "电子邮件"),
                        col("IsBusiness", "业务"),
                        col("IsBusinessDefault", "业务默认"),
                        col("IsQC", "品质"),
                        col("IsQCDefault", "品质默认"),
                        col("IsDelivery", "收货"),
                        col("IsDeliveryDefault", "收货默认"),
                        col("IsAccount", "对账"),
                        col("IsAccountDefault", "对账默认"),
                        col("IsFinance", "财务"),
                        col("IsFinanceDefault", "财务默认"),
                        col("Remark", "备注信息")});
}

} // namespace

TFrm_Customer_Contacts::TFrm_Customer_Contacts(QWidget *owner, qint64 custId, const QString &custName)
    : TFrm_Base(owner, "Frm_Customer_Contacts", "【" + custName + "】联系详情"), m_custId(custId)
{
    setDesignedSize(1100, 500);
    hiddenField("HeadId", custId);
    const FieldGrid person{
        Row{edit("edtName", "姓名")->required(), combo("cbbSex", "性别", {"", "女", "男"})->pickOnly()->required(),
            edit("edtPostion", "职位")},
        Row{edtMobile, edtTel, edtFax}, Row{edtQQ, edtWechat, edtEmail}, Row{edit("edtRemark", "备注")}};
    // m_roles is filled by its member initialisers before this body runs, so a role added to that
    // list appears here without further change.
    Column roles;
    for (const Role &role : m_roles)
        roles.add(Row{role.has, role.isDefault});
    maintain({.TableName = "BS_Customer_Contacts",
              .where = {"HeadId = :id", {{"id", custId}}},
              .unique = {{"Name = :Name AND HeadId = :HeadId", "联系人已存在，不可重复 ..."}},
              .columns = contactColumns()},
             Row{Grow{person}, Group{"联系人选项", {roles}}});
}

// The field names follow from one stem: IsDelivery gives chkIsDelivery and chkIsDeliveryDefault.
TFrm_Customer_Contacts::Role TFrm_Customer_Contacts::role(const QString &field, const QString &caption)
{
    const Role role{check("chk" + field, caption), check("chk" + field + "Default", "默认")};
    // The lambda copies the pair of pointers, since the local role is gone by the time the box is
    // clicked. Only ticking has an effect: unticking the default leaves the role as it is.
    role.isDefault->onChange([role] {
        if (role.isDefault->isChecked())
            role.has->setChecked(true);
    });
    return role;
}

TFrm_Base::InputFault TFrm_Customer_Contacts::CheckInput()
{
    // The general checks come first and their fault wins; the checks below then report one fault
    // at a time, with the control it concerns.
    if (const InputFault fault = TFrm_Base::CheckInput(); !fault.message.isEmpty())
        return fault;
    if (std::ranges::none_of(m_roles, [](const Role &role) { return role.has->isChecked(); }))
        return {"联系人选项不能为空，请选择 ...", m_roles.first().has};
    // Any one of the six ways to reach the person is enough. The number and address formats are
    // tested only when those boxes are filled, so a contact with just a telephone passes.
    if (std::ranges::all_of(std::array{edtMobile, edtTel, edtFax, edtQQ, edtWechat, edtEmail}, &Edit::isBlank))
        return {"联系方式不能全部为空，请输入 ...", edtMobile};
    if (!edtMobile->isBlank() && !isMobileNumber(edtMobile->text()))
        return {"手机号码不正确，应为11位数字。", edtMobile};
    if (!edtEmail->isBlank() && !isEmailAddress(edtEmail->text()))
        return {"邮箱不正确，请检查 ...", edtEmail};
    return {};
}

NamedValues TFrm_Customer_Contacts::valuesToSave() const
{
    NamedValues roles;
    // The user can tick a default and then untick its role, which the click handler does not
    // prevent. The role is then still saved as true, so no row is a default without the role.
    for (const Role &role : m_roles)
        roles.emplace_back(role.has->fieldName(), role.has->isChecked() || role.isDefault->isChecked());
    return TFrm_Base::valuesToSave() + roles;
}

void TFrm_Customer_Contacts::beforeWrite(SqlBatch &batch)
{
    for (const Role &role : m_roles) {
        // Each ticked default adds its own update, limited to that role's column and this
        // customer. A person who is the default for two roles therefore clears two columns, and
        // the defaults of other roles stay. The update also hits the row being edited, so it must
        // come before that row is written.
        if (isWriting() && role.isDefault->isChecked())
            batch.add(updateSql("BS_Customer_Contacts", {{role.isDefault->fieldName(), false}},
                                {"HeadId = :id", {{"id", m_custId}}}));
    }
}

} // namespace quvex::basedata

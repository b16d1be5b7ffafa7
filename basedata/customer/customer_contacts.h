#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The contact persons of one customer. Each has roles, and each role has at most one default person.
class TFrm_Customer_Contacts : public TFrm_Base
{
public:
    TFrm_Customer_Contacts(QWidget *owner, qint64 custId, const QString &custName);

private:
    struct Role
    {
        Check *has;
        Check *isDefault;
    };

    Role role(const QString &field, const QString &caption);

    InputFault CheckInput() override;
    NamedValues valuesToSave() const override;
    void beforeWrite(SqlBatch &batch) override;

    const qint64 m_custId;
    const QList<Role> m_roles{role("IsPo", "采购"), role("IsDelivery", "收货"), role("IsAccount", "对账"),
                              role("IsFinance", "财务")};
    Edit *edtMobile = edit("edtMobile", "手机")->accepts(keys::digits);
    Edit *edtTel = edit("edtTel", "电话");
    Edit *edtFax = edit("edtFax", "传真");
    Edit *edtQQ = edit("edtQQ", "ＱＱ")->accepts(keys::digits);
    Edit *edtWechat = edit("edtWechat", "微信");
    Edit *edtEmail = edit("edtEmail", "邮箱");
};

} // namespace quvex::basedata

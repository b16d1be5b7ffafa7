/*
 * Declares the customer form, whose editors and buttons are created by their member initialisers.
 * They therefore exist before the constructor body arranges them, in the order in which they are
 * declared. The overrides are called by the base form; the private helpers split up the layout and
 * the steps of a save.
 */
#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The customers, with the settings that their contracts, deliveries and statements follow.
class TFrm_Customer_List : public TFrm_Base
{
public:
    explicit TFrm_Customer_List(QWidget *owner);

    // Both follow the current row of the list, so they mean something only while it is not empty;
    // SetControlState() disables the buttons that use them otherwise.
    qint64 CustId() const { return Id(); }
    QString CustName() const { return dsData.text("CustName"); }

private:
    LayoutItem mainFields();
    LayoutItem switches();
    LayoutItem attributes();
    Combo *listOf(const QString &name, const QString &caption, const Sql &items);

    void SetControlState() override;
    void btnNewClick() override;
    void checkBeforeSave() override;
    InputFault CheckInput() override;
    void checkBeforeDelete() override;
    void afterSave(State done) override;

    void askAboutSimilarNames();
    void drawNumber();
    void showSettings();

    Edit *edtCustNumber = edit("edtCustNumber", "客户编码");
    Edit *edtCustName = edit("edtCustName", "客户名称")->required();
    Edit *edtCustAliasName = edit("edtCustAliasName", "客户简称")->required();
    Combo *cbbSalesArea = listOf("cbbSalesArea", "销售区域", "SELECT Area FROM BS_Customer_Area");
    Combo *cbbOrgName = combo("cbbOrgName", "所属公司");
    // The initial value is also what checkBeforeSave() restores in a blank box, so it must itself
    // pass the checks there.
    Edit *edtLimitAmt = numberEdit("edtLimitAmt", "授信额度", {})->required()->maxChars(13)->initially(0);
    Edit *edtCheckDay = numberEdit("edtCheckDay", "对账日", keys::digits)->required()->unit("0为自然月")->initially(0);
    Combo *cbbWeightDigit =
        combo("cbbWeightDigit", "重量位数", {"0", "1", "2", "3"})->required()->unit("四舍五入位")->initially(2);
    Combo *cbbMoneyDigit =
        combo("cbbMoneyDigit", "金额位数", {"0", "1", "2"})->required()->unit("默认2位数")->initially(2);

    // This button and the next get their click handlers in the constructor.
    Button *btnContacts = button("btnContacts", "联系详情")->withIcon("users");
    Button *btnAddress = button("btnAddress", "地址详情")->withIcon("place");
    Button *btnExtend = button("btnExtend", "拓展信息", [this] { showSettings(); })->withIcon("settings");
};

} // namespace quvex::basedata

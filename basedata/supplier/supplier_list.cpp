/*
 * Maintains the suppliers, with the base class handling the list, the editors and saving. The tax
 * rate takes a path of its own: it is stored as a fraction, shown as a percentage by
 * RecordToControls, and turned back into a fraction by valuesToSave. The other overrides lock the
 * supplier number after creation, give new suppliers a purchaser, and check the kind and the
 * number before saving.
 */
#include "basedata/supplier/supplier_list.h"

#include "basedata/lists/pickers.h"
#include "platform/core/numbers.h"
#include "shell/helpers/controls.h"
#include "shell/session/session.h"

#include <QRegularExpression>

namespace quvex::basedata {
namespace {

/// "13%" and "13" are both 0.13; what is no number is 0.
double rateOf(QString percentage)
{
    // The text is taken by value because remove() changes it. Both the ordinary and the full-width
    // percent sign are dropped, so "13％" also gives 0.13, and a blank rate gives 0.
    return parseNumber(percentage.remove(u'%').remove(u'％')).value_or(0) / 100;
}

GridColumns supplierColumns()
{
    // RateCode is text computed by the query, not a stored column, and is aligned right to read
    // like a number.
    return listColumns({col("SupNumber", "供应商编码"), col("SupAliasName", "供应商简称"), col("SupName", "供应商全称"),
                        col("SupType", "供应类型"), col("LegalPerson", "法人"), col("ContactPerson", "联系人"),
                        col("ContactTel", "联系电话"), col("Fax", "传真"), col("Email"), col("SupAddress", "地址"),
                        col("Purchaser", "采购员"), col("PaymentType", "结算方式"),
                        col("RateCode", "税率(%)").align(Qt::AlignRight), col("TaxNumber", "税号"),
                        col("Bank", "开户银行"), col("BankCode", "银行账号"), col("SupLevel", "等级"),
                        col("IsActive", "有效"), col("Remark", "备注")});
}

} // namespace

TFrm_Supplier_List::TFrm_Supplier_List(QWidget *owner) : TFrm_Base(owner, "Frm_Supplier_List", "供应商信息")
{
    setDesignedSize(1100, 600);
    // Ends without a name for the computed column: each statement below must add RateCode, which
    // the grid reads. A TaxRate of 0.13 is multiplied to 13 before it becomes text.
    const Sql withRate = "SELECT *, CAST(CAST(TaxRate AS FLOAT) * 100 AS VARCHAR)";
    // This box sits among the buttons and not in details(), so it is bound separately.
    bindToo(chkIsActive);
    maintain({.TableName = "BS_Supplier_List",
              .InitSQL = withRate + " + '%' RateCode FROM BS_Supplier_List WHERE OrgId = :myOrgId ORDER BY Id",
              .RefreshSQL = withRate + " RateCode FROM BS_Supplier_List WHERE Id = :Id",
              .unique = {{"SupNumber", "此供应商编码已存在，不可重复 ..."}},
              .columns = supplierColumns(),
              .feedsLookups = true,
              .buttons = {chkIsActive}},
             details());
}

LayoutItem TFrm_Supplier_List::details()
{
    Combo *cbbPaymentType = combo("cbbPaymentType", "结算方式")->required()->initially("现金");
    offerAfresh(cbbPaymentType, itemsOf("SELECT Payment FROM BS_Payment_List", true));
    return FieldGrid{Row{edtSupNumber, Span{2, edtSupName},
                         combo("cbbSupLevel", "供应商等级", {"", "A", "B", "C", "D", "X"}), cbbSupType},
                     Row{edit("edtSupAliasName", "供应商简称")->required(),
                         Span{2, edit("edtSupAddress", "供应商地址")}, edtPurchaser, cbbPaymentType},
                     Row{edit("edtContactPerson", "联系人"), edit("edtContactTel", "联系人电话"),
                         edit("edtFax", "传真"), edit("edtLegalPerson", "法人代表"), cbbTaxRate},
                     Row{Span{2, edit("edtBank", "开户银行")}, edit("edtBankCode", "账号"),
                         edit("edtEmail", "电子邮件"), edit("edtTaxNumber", "税务编号")},
                     Row{Span{2, edit("edtAccount", "账户名称")}, edit("edtBankNo", "行号"),
                         Span{2, edit("edtRemark", "备注信息")}}};
}

void TFrm_Supplier_List::pickPurchaser()
{
    // Only the employee's name is kept, not an id. Closing the picker without a choice leaves the
    // purchaser unchanged.
    if (const auto employee = pickEmployee())
        edtPurchaser->setValue(employee->value("EmpName"));
}

void TFrm_Supplier_List::SetControlState()
{
    TFrm_Base::SetControlState();
    // The number can be typed only for a new supplier, which is also the only time checkBeforeSave
    // tests its form.
    edtSupNumber->setEnabled(DML() == State::New);
}

void TFrm_Supplier_List::RecordToControls()
{
    TFrm_Base::RecordToControls();
    if (!dsData.isEmpty())
        cbbTaxRate->setText(numberToText(dsData.number("TaxRate") * 100) + u'%');
}

void TFrm_Supplier_List::btnNewClick()
{
    TFrm_Base::btnNewClick();
    // The user who is logged in is proposed as purchaser, after the base has set up the new
    // record.
    edtPurchaser->setValue(session().empName);
    edtSupName->setFocus();
}

void TFrm_Supplier_List::checkBeforeSave()
{
    // Purchasing knows more kinds than this window offers; a supplier that has one of them may keep it.
    const bool keepsKind = DML() == State::Edit && cbbSupType->text() == dsData.text("SupType");
    // The comparison is with the kind in dsData, so an unlisted kind passes only if it was left
    // unchanged during an edit.
    if (!cbbSupType->isListed() && !keepsKind)
        refuseWithWarning("供应类型错误，请检查 ...", cbbSupType, "提示");

    // A capital letter and up to four letters, digits or underscores: "A" and "S0012" match,
    // "s001" and "S00123" do not. Existing numbers are not tested, so suppliers with another form
    // of number can still be edited.
    static const QRegularExpression code(R"(^[A-Z]\w{0,4}$)");
    if (DML() == State::New && !edtSupNumber->text().contains(code))
        refuseWithWarning("编码为字母开头的1-5位字符 ...", edtSupNumber, "提示");
}

NamedValues TFrm_Supplier_List::valuesToSave() const
{
    // The box holds a percentage, so the fraction is added here to the values from the base: "13%"
    // is saved as 0.13.
    return TFrm_Base::valuesToSave() + NamedValues{{"TaxRate", rateOf(cbbTaxRate->text())}};
}

} // namespace quvex::basedata

/*
 * Maintains the customers and opens the dialogs for their contacts, addresses and weighing
 * settings. The constructor builds two tabs from the layout helpers and describes the table. On
 * saving, CheckInput asks about similar names and draws a number for a new customer, while
 * checkBeforeSave fills blank boxes with their initial values and checks ranges and lists. A
 * refusal shows a message, and a declined question throws Abort to leave the save. After a save
 * the shared customer lookup is reloaded.
 */
#include "basedata/customer/customer_list.h"

#include "basedata/customer/customer_address.h"
#include "basedata/customer/customer_contacts.h"
#include "basedata/customer/customer_rules.h"
#include "basedata/customer/customer_settings.h"
#include "basedata/customer/customer_store.h"
#include "platform/core/errors.h"
#include "shell/helpers/controls.h"
#include "shell/session/lookups.h"

namespace quvex::basedata {
namespace {

// 0 to 30 are accepted and 31 is refused; 0 stands for the calendar month.
constexpr int lastCheckDay = 30;

void refuseIf(bool wrong, const QString &message, QWidget *control)
{
    if (wrong)
        refuseWithWarning(message, control, "提示");
}

GridColumns customerColumns()
{
    return listColumns({col("CustNumber", "客户编码"), col("CustName", "客户名称"), col("CustAliasName", "客户简称"),
                        col("SalesArea", "销售区域"), col("SalesMan", "销售员"), col("PaymentType", "结算方式"),
                        col("CustType", "客户分类"), col("CheckDay", "对账日"), col("URL", "公司网址"),
                        col("IsActive", "有效"), col("Remark", "备注信息")});
}

} // namespace

TFrm_Customer_List::TFrm_Customer_List(QWidget *owner) : TFrm_Base(owner, "Frm_Customer_List", "客户信息")
{
    setDesignedSize(1240, 620);
    btnEdit->disabledWhenRefused()->setText("修 改(&E)*");
    btnDelete->disabledWhenRefused()->setText("删 除(&D)*");
    // The id and name are read when the button is clicked, so the dialog opens for the customer
    // that is current then.
    btnContacts->onClick([this] { TFrm_Customer_Contacts(this, CustId(), CustName()).showModal(); });
    btnAddress->onClick([this] { TFrm_Customer_Address(this, CustId(), CustName()).showModal(); });
    FillComboFromSql(cbbOrgName, "SELECT OrgName FROM BS_Org_List", false, true);
    grid->showFindPanel();

    // The weighing settings and ledger dates of a new customer are the table's defaults.
    maintain({.TableName = "BS_Customer_List",
              .rereadsRow = true,
              .unique = {{"CustName = :CustName OR CustAliasName = :CustAliasName", "客户信息已存在，不可重复 ..."}},
              .trimmed = {"CustName", "CustAliasName"},
              .columns = customerColumns(),
              .buttons = {btnContacts, btnAddress, btnExtend}},
             Tabs{Page{"基本信息", {mainFields(), switches()}}, Page{"客户属性", {attributes()}}});
}

// This also initialises cbbSalesArea in the class, before the constructor body runs, so it must
// not use members declared after that box.
Combo *TFrm_Customer_List::listOf(const QString &name, const QString &caption, const Sql &items)
{
    return combo(name, caption)->itemsFrom(itemsOf(items, true));
}

LayoutItem TFrm_Customer_List::mainFields()
{
    // Only people who are listed as sales staff and have not resigned are offered.
    const Sql salesmen = R"(
        SELECT B.EmpName FROM BS_Customer_Sales A JOIN BS_Employee_List B ON A.EmpId = B.Id WHERE B.IsResign = 0)";
    return FieldGrid{
        Row{edtCustNumber, Span{2, edtCustName}, edtCustAliasName, edit("edtUsedName", "曾用名")},
        Row{checkCombo("cbbSalesMan", "销售员")->itemsFrom(itemsOf(salesmen))->required(), Span{2, cbbOrgName},
            cbbSalesArea, listOf("cbbCustType", "客户分类", "SELECT CustType FROM BS_Customer_Type")},
        Row{listOf("cbbDeliveryType", "送货方式", "SELECT Delivery FROM BS_Customer_DeliveryType")->required(),
            Span{2, edit("edtDeliveryRemark", "送货说明")},
            listOf("cbbRoute", "送货路线", "SELECT Route FROM BS_Customer_Route"),
            combo("cbbCustLevel", "客户等级", {"", "A", "B", "C", "D", "X"})},
        Row{listOf("cbbPaymentType", "结算方式", "SELECT Payment FROM BS_Payment_List"), edtLimitAmt, edtCheckDay,
            cbbWeightDigit, cbbMoneyDigit},
        Row{edit("edtBank", "开户银行"), edit("edtAccount", "开户帐号"), edit("edtTax", "税务编码"),
            Span{2, edit("edtRemark", "备注信息")}}};
}

LayoutItem TFrm_Customer_List::switches()
{
    return Row{check("chkIsActive", "数据有效")->initially(true),
               check("chkIsTax", "有表头单")->initially(true),
               check("chkIsAuto", "自动放单"),
               check("chkIsAll", "整单发货"),
               check("chkIsQC", "材质证书"),
               check("chkIsFQC", "品检报告"),
               check("chkIsLabel", "出货贴纸")->hint("与实验室数据关联"),
               check("chkIsNoMoney", "无金额货单")};
}

/// The captions of the customer's own columns on its documents, beside the long remark.
LayoutItem TFrm_Customer_List::attributes()
{
    // Builds the caption box and the "required" switch of one attribute. The number 3 gives
    // edtAttribute3, chkIsAttribute3 and the caption 客户属性③, because the circled digits follow each
    // other in Unicode.
    const auto attribute = [this](int number) {
        const QString name = QString("Attribute%1").arg(number);
        return Row{edit("edt" + name, QString("客户属性") + QChar(u'①' + number - 1)), check("chkIs" + name, "必填")};
    };
    const FieldGrid names{Row{attribute(1), attribute(2)}, Row{attribute(3), attribute(4)},
                          Row{attribute(5), attribute(6)}, Row{attribute(7), ""}};
    return Row{Grow{Column{names, Stretch{}}}, Space(), Grow{memo("mmoRemark2")->hint("详细备注")}};
}

void TFrm_Customer_List::SetControlState()
{
    // The base class sets its states first, so that the lines below have the last word.
    TFrm_Base::SetControlState();
    // The number is not typed by the user; drawNumber() fills it in.
    edtCustNumber->setEnabled(false);
    // The three dialogs work on the id of a stored customer, so their buttons are off while a
    // change is pending or the list is empty.
    enableAll({btnContacts, btnAddress, btnExtend}, !isPending() && !dsData.isEmpty());
}

// With a single organisation the list has two items and that organisation is preselected; with
// more, the choice is left to the user.
void TFrm_Customer_List::btnNewClick()
{
    TFrm_Base::btnNewClick();
    // The first item is the empty one.
    if (cbbOrgName->count() == 2)
        cbbOrgName->setItemIndex(1);
}

void TFrm_Customer_List::checkBeforeSave()
{
    // Blank boxes fall back to their initial values before anything is tested: the check day and
    // limit to 0, both digit counts to 2. Without this a blank limit would be refused, as only "0"
    // is accepted for no limit.
    for (Editor *editor : std::initializer_list<Editor *>{edtCheckDay, cbbWeightDigit, cbbMoneyDigit, edtLimitAmt}) {
        if (editor->isBlank())
            editor->reset();
    }
    refuseIf(edtCheckDay->number() > lastCheckDay, "对账日错误，请检查 ...", edtCheckDay);
    refuseIf(!cbbWeightDigit->isListed(), "重量位数不正确，请选择 ...", cbbWeightDigit);
    refuseIf(!cbbMoneyDigit->isListed(), "金额位数不正确，请选择 ...", cbbMoneyDigit);
    refuseIf(!isCreditLimit(edtLimitAmt->trimmed()), "信贷额度错误，请检查 ...", edtLimitAmt);
    // The alias is judged without its outer spaces, and the rule's own text serves as the message.
    const QString fault = aliasFault(edtCustAliasName->trimmed());
    refuseIf(!fault.isEmpty(), fault, edtCustAliasName);
    refuseIf(cbbOrgName->isBlank(), "所属公司不能为空，请检查 ...", cbbOrgName);
    refuseIf(!cbbOrgName->isListed(), "所属公司不正确，请选择 ...", cbbOrgName);
}

TFrm_Base::InputFault TFrm_Customer_List::CheckInput()
{
    // The question comes before the number, so a save that the user gives up draws none. An
    // existing customer keeps the number it has.
    askAboutSimilarNames();
    if (DML() == State::New)
        drawNumber();
    const InputFault fault = TFrm_Base::CheckInput();
    // The area is checked only when the general checks found nothing and the list has items, since
    // with an empty list no value could ever be listed.
    if (fault.message.isEmpty() && cbbSalesArea->count() > 0 && !cbbSalesArea->isListed())
        return {"销售区域不正确，请选择 ...", cbbSalesArea};
    return fault;
}

void TFrm_Customer_List::askAboutSimilarNames()
{
    // An edited customer is excluded from the search, as it would otherwise match its own name; 0
    // is passed for a new one, which has no id to exclude.
    const QStringList similar = similarCustomers(edtCustName->trimmed(), DML() == State::Edit ? editId : 0);
    if (!similar.isEmpty() && !confirm("可能与以下客户重复：\n\n" + similar.join(u'\n') + "\n\n是否继续？请选择 ..."))
        throw Abort();
}

/// The focused customer chooses the series.
void TFrm_Customer_List::drawNumber()
{
    // With SZ-0045 in focus the prefix is SZ- and the new number continues that series. An empty
    // list starts with K-.
    const QString prefix = dsData.isEmpty() ? "K-" : numberPrefix(dsData.text("CustNumber"));
    edtCustNumber->setValue(nextCustomerNumber(prefix).orRefuse("警告").text("CustNumber"));
}

void TFrm_Customer_List::checkBeforeDelete()
{
    // One contract in any state is enough to keep the customer.
    refuseIf(hasContracts(editId), "已产生销售数据，不可删除1 ...", nullptr);
}

// The state is ignored because an edited name has to reach the lookup as much as a new customer
// does.
void TFrm_Customer_List::afterSave(State)
{
    reloadCustomerLookup();
}

void TFrm_Customer_List::showSettings()
{
    // False means that nothing was stored, so the list needs no reload.
    if (!ShowCustomerSettings(this, CustId()))
        return;
    // This has to be a named local created before the reload, so that it spans the reload and can
    // return to the same Id.
    const KeepPosition keep(grid, "Id");
    dsData.reload();
}

} // namespace quvex::basedata

/*
 * Builds the head of a customer's bill on a form and keeps the terms of the chosen customer beside
 * the controls. A pick leads from the lookup's change handler to a query by number, whose row
 * replaces the terms, fills the usual fields and goes on to the bill's own callback. A stored bill
 * takes a shorter path: its list row already carries the terms through the join, so nothing is
 * queried and no field is refilled. The checks before a save read both the terms and the controls.
 */
#include "sales/contract/customer_head.h"

#include "shell/helpers/controls.h"
#include "shell/helpers/sql.h"
#include "shell/session/lookups.h"

namespace quvex::sales {

namespace {

constexpr int UsualWeightDigits = 2;
const QString NoteOnDelivery = "勾选之后,送货单会自动备注";

const char *const Salesmen = R"(
    SELECT E.EmpName
    FROM BS_Customer_Sales S JOIN BS_Employee_List E ON E.Id = S.EmpId
    WHERE S.OrgId = :myOrgId)";

// An inactive customer is treated like an unknown number: the condition leaves no row for either,
// and pick() carries on with that.
DataRow activeCustomer(const QString &number)
{
    return queryRow("SELECT * FROM BS_Customer_List WHERE IsActive = 1 AND CustNumber = :number", {{"number", number}});
}

} // namespace

const QString CustomerHead::termColumns = R"(
    B.MWtType, B.PWtType, B.HWtType, B.Formula, B.LowWeight, B.MoneyDigit, B.Remark2,
    B.Attribute1, B.Attribute2, B.Attribute3, B.Attribute4, B.Attribute5, B.Attribute6, B.Attribute7,
    B.IsAttribute1, B.IsAttribute2, B.IsAttribute3, B.IsAttribute4, B.IsAttribute5, B.IsAttribute6, B.IsAttribute7)";
// The list's statement has to call the bill A and leave B free for the customer. The left join
// keeps a bill in the list even when its customer's row is missing.
const QString CustomerHead::termJoin = "LEFT JOIN BS_Customer_List B ON B.Id = A.CustId";

CustomerHead::CustomerHead(Form &form, std::function<void(const DataRow &)> onPicked, Names names)
    : cbbCustNumber(form.lookup("cbbCustNumber", "客户编码", LookupCustomer())->required()),
      edtCustName(form.edit("edtCustName", "客户名称")->readOnly()),
      edtCustAliasName(form.edit("edtCustAliasName", "客户简称")->readOnly()),
      edtCustPo(form.edit("edtCustPo", "客户PO")->maxChars(100)),
      cbbPaymentType(form.combo("cbbPaymentType", "结算方式")->maxChars(50)),
      cbbCustLevel(form.combo("cbbCustLevel", "客户等级")->maxChars(10)),
      cbbWeightDigit(form.combo("cbbWeightDigit", "重量小数", {"0", "1", "2", "3"})->pickOnly()),
      cbbSalesMan(form.combo("cbbSalesMan", "销售员")->maxChars(200)),
      cbbOrgName(form.combo("cbbOrgName", "所属公司")->pickOnly()->required()),
      dtpDeliveryDate(form.dateEdit("dtpDeliveryDate", "交货日期")->required()),
      cbbDeliveryType(form.combo("cbbDeliveryType", "送货方式")->maxChars(50)),
      edtRoute(form.edit("edtRoute", "送货路线")->field("DeliveryRoute")->maxChars(50)),
      edtDeliveryRemark(form.edit("edtDeliveryRemark", "送货说明")->maxChars(200)),
      edtRemark(form.edit("edtRemark", "备注信息")->maxChars(500)),
      chkFromCust(form.check("chkFromCust", "来料加工")->field("IsFromCust")),
      chkQc(form.check("chkQc", "质量证明书")->field("IsQc")->hint(NoteOnDelivery)),
      chkLabel(form.check("chkLabel", "需送货贴纸")->field("IsLabel")->hint(NoteOnDelivery)),
      chkUrgent(form.check("chkUrgent", "紧急单")->field("IsUrgent")),
      chkFree(form.check("chkFree", "免费单")->field("IsFree")), chkTax(form.check("chkTax", "有表头")->field("IsTax")),
      m_onPicked(std::move(onPicked))
{
    reloadCustomerLookup();
    // The handler holds `this`, which stays right because the class can be neither copied nor
    // moved.
    cbbCustNumber->onChange([this] { pick(); });
    FillComboFromSql(cbbOrgName, "SELECT OrgName FROM BS_Org_List", true, true);
    cbbPaymentType->itemsFrom(itemsOf("SELECT Payment FROM BS_Payment_List", true));
    if (names == Names::Listed) {
        cbbDeliveryType->itemsFrom(itemsOf("SELECT Delivery FROM BS_Customer_DeliveryType", true));
        cbbSalesMan->itemsFrom(itemsOf(Salesmen, true));
    }

    // What the conditions of approval flows may test.
    for (Check *box : {chkFromCust, chkUrgent, chkFree})
        box->tag(1);
    for (Combo *box : {cbbPaymentType, cbbCustLevel})
        box->tag(1)->hint(box->caption());
}

LayoutItem CustomerHead::layout(QWidget *number, QWidget *own, QWidget *tip) const
{
    // Each grid row fills four cells, spans included: 1 + 1 + 2 in the first, 2 + 2 in the last. A
    // further field has to take its cell from a span.
    return Column{FieldGrid{Row{number, cbbCustNumber, Span{2, edtCustName}},
                            Row{edtCustAliasName, edtCustPo, dtpDeliveryDate, cbbPaymentType},
                            Row{cbbSalesMan, own, cbbCustLevel, cbbWeightDigit},
                            Row{cbbDeliveryType, edtRoute, Span{2, edtDeliveryRemark}},
                            Row{Span{2, cbbOrgName}, Span{2, edtRemark}}},
                  Row{chkFromCust, chkQc, chkLabel, chkUrgent, chkFree, chkTax, Stretch{}, tip}};
}

void CustomerHead::show(const DataRow &bill)
{
    // A bill's own id is not the customer's, so CustId is passed along; pick() has the customer's
    // row itself and uses its id.
    m_terms = CustomerTerms::of(bill, bill.id("CustId"));
}

int CustomerHead::weightDigits() const
{
    // Blank is tested apart from the number because 0 is a real choice: "0" gives 0 decimals,
    // blank gives 2.
    return cbbWeightDigit->isBlank() ? UsualWeightDigits : int(cbbWeightDigit->number());
}

void CustomerHead::pick()
{
    // Clearing the number leaves the earlier terms and fields standing, which is why
    // requireCustomer() tests the number as well as the id.
    if (cbbCustNumber->isBlank())
        return;
    const DataRow customer = activeCustomer(cbbCustNumber->text());
    m_terms = CustomerTerms::of(customer, customer.id());

    // These fields have the same name in the bill and in the customer's row. What belongs to the
    // single bill, such as the PO, the delivery date and the remark, is left as the clerk entered
    // it.
    const std::initializer_list<Editor *> usual = {
        edtCustName, edtCustAliasName, cbbPaymentType,    cbbCustLevel, cbbWeightDigit, cbbSalesMan,
        cbbOrgName,  cbbDeliveryType,  edtDeliveryRemark, chkQc,        chkLabel,       chkTax};
    for (Editor *editor : usual)
        editor->setValue(customer.value(editor->fieldName()));
    // Set apart from the loop because the names differ: the editor's field is DeliveryRoute, the
    // customer's column is Route.
    edtRoute->setValue(customer.value("Route"));
    // Comes last, so that the callback finds the new terms and the filled fields in place.
    m_onPicked(customer);
}

void CustomerHead::requireCustomer() const
{
    if (m_terms.id == 0 || cbbCustNumber->isBlank() || edtCustName->isBlank())
        refuseWithWarning("客户信息不正确，请检查 ...", cbbCustNumber);
}

void CustomerHead::requireCompany() const
{
    if (cbbOrgName->isBlank())
        refuseWithWarning("所属公司不能为空，请检查 ...", cbbOrgName, "提示");
    // A filled name is not enough, since it may have come from the customer's row instead of the
    // list. The blank test runs first to give an empty box its own message.
    if (!cbbOrgName->isListed())
        refuseWithWarning("所属公司不正确，请选择 ...", cbbOrgName, "提示");
}

} // namespace quvex::sales

/*
 * Defines the master list windows that have more than a name and a remark, and registers them.
 * Each constructor hands maintain() a description of its table and the layout of its inputs, and
 * the base window does the rest. Rules that the description can't express sit in overrides that
 * run on saving: CheckInput, checkBeforeSave and valuesToSave. Inputs that such a rule or a picker
 * needs later are members. The others are created in the layout itself. The two lists that refer
 * to employees share withEmployees() for their rows.
 */
#include "basedata/lists/lists.h"
#include "basedata/lists/pickers.h"
#include "middleware/system/utils.h"
#include "platform/ui/form_registry.h"
#include "shell/base/frm_base.h"
#include "shell/session/lookups.h"

#include <QRegularExpression>

namespace quvex::basedata {
namespace {

using Manner = Unique::Manner;

// The days are typed as digits and held to four characters, so they run from 0 to 9999 and start
// at 0 on a new row.
class TFrm_Payment_List : public TFrm_Base
{
public:
    explicit TFrm_Payment_List(QWidget *owner) : TFrm_Base(owner, "Frm_Payment_List", "结算方式")
    {
        maintain({.TableName = "BS_Payment_List", .unique = {{"Payment", "结算方式已存在，不可重复 ..."}}},
                 FieldGrid{Row{edit("edtPayment", "结算方式")->required(),
                               numberEdit("edtDays", "回款天数", keys::digits)->required()->maxChars(4)->initially(0),
                               check("chkIsReceive", "是否应收")},
                           Row{edit("edtRemark", "备注信息")}});
    }
};

// The list is limited to active accounts, so an account saved with 可用 unticked no longer meets the
// condition of its own list. New rows start ticked for that reason to hold from the outset.
class TFrm_Bank_List : public TFrm_Base
{
public:
    explicit TFrm_Bank_List(QWidget *owner) : TFrm_Base(owner, "Frm_Bank_List", "银行管理")
    {
        maintain(
            {.TableName = "BS_Bank_List", .where = "Active = 1 AND OrgId = :myOrgId"},
            FieldGrid{Row{edit("edtCode", "银行代码")->required(), Span{2, edit("edtBank", "开户支行")->required()}},
                      Row{edit("edtAsiasName", "简称"), edit("edtAccount", "开户账号")->required(),
                          check("chkActive", "可用")->initially(true)}});
    }
};

// edtCode is a member because CheckInput reads it and puts the focus on it. The other inputs are
// needed by the layout alone.
class TFrm_Customer_Money : public TFrm_Base
{
public:
    explicit TFrm_Customer_Money(QWidget *owner) : TFrm_Base(owner, "Frm_Customer_Money", "币种信息")
    {
        maintain(
            {.TableName = "BS_Customer_Money", .unique = {{"Code", "币种信息已存在，不可重复 ..."}}},
            FieldGrid{Row{edtCode, edit("edtMoney", "币种名称")->required(), Span{2, edit("edtRemark", "备注信息")}}});
    }

private:
    // The base check goes first and its fault wins, so an empty code is reported as missing and
    // not as malformed. The code must be exactly three capitals: "USD" passes, "US" and "USDT" do
    // not.
    InputFault CheckInput() override
    {
        // Static, so that the pattern is built once and not at each save.
        static const QRegularExpression currencyCode("^[A-Z]{3}$");
        const InputFault fault = TFrm_Base::CheckInput();
        if (fault.message.isEmpty() && !edtCode->text().contains(currencyCode))
            return {"币种代码错误，请检查 ...", edtCode};
        return fault;
    }

    // Member initialisers run after the base constructor and before the constructor's body. The
    // input therefore exists by the time the layout in maintain() uses it. The other windows here
    // rely on the same order.
    Edit *edtCode = edit("edtCode", "币种编码")->upperCase()->required();
};

class TFrm_Car_List : public TFrm_Base
{
public:
    explicit TFrm_Car_List(QWidget *owner) : TFrm_Base(owner, "Frm_Car_List", "车辆维护")
    {
        maintain({.TableName = "BS_Car_List", .rereadsRow = true, .unique = {{"CarNo", "车牌编号重复，请检查 ..."}}},
                 FieldGrid{Row{edtCarNo, combo("cbbCarType", "车辆类型", {"", "客车", "货车"})->pickOnly()->required(),
                               Span{2, edit("edtRemark", "备注信息")}}});
    }

private:
    // The plate is judged by IsVehiclePlate, which other code can share, and a refusal puts the
    // focus back on the number.
    void checkBeforeSave() override
    {
        if (!IsVehiclePlate(edtCarNo->text()))
            refuseWithWarning("车牌编号不正确，请检查 ...", edtCarNo, "提示");
    }

    Edit *edtCarNo = edit("edtCarNo", "车牌编号")->upperCase()->required();
};

// Both rules of this window are checked in checkBeforeSave, the weighing method first, so when
// both are broken the user hears of that one.
class TFrm_Sales_Type : public TFrm_Base
{
public:
    explicit TFrm_Sales_Type(QWidget *owner) : TFrm_Base(owner, "Frm_Sales_Type", "销售类型")
    {
        maintain({.TableName = "BS_Sales_Type",
                  .rereadsRow = true,
                  .unique = {{"SalesType", "销售类型重复，请检查 ...", "错误"}},
                  .feedsLookups = true},
                 Row{edtSalesType, cbbDefaultWt});
    }

private:
    void checkBeforeSave() override
    {
        // The box is not set to pickOnly, so its text may be something that is not among the three
        // choices.
        if (!cbbDefaultWt->isListed())
            refuseWithWarning("默认计重不正确，请检查 ...", cbbDefaultWt, "错误");
        // Counts UTF-16 units, which is one for each common Chinese character: four are accepted,
        // a fifth is refused.
        if (edtSalesType->text().size() > 4)
            refuseWithWarning("销售类型不能超过4个字！", edtSalesType, "错误");
    }

    Edit *edtSalesType = edit("edtSalesType", "销售类型")->required();
    Combo *cbbDefaultWt = combo("cbbDefaultWt", "默认计重", {"理论", "实重", "毛重"})->required();
};

// The sales type is the one input here that may stay blank. It then stands for all sales types,
// and valuesToSave() puts that into words.
class TFrm_Prod_Process : public TFrm_Base
{
public:
    explicit TFrm_Prod_Process(QWidget *owner) : TFrm_Base(owner, "Frm_Prod_Process", "加工工艺表")
    {
        maintain({.TableName = "BS_Prod_Process",
                  .rereadsRow = true,
                  .unique = {{"ProdType", "加工工艺配置重复，请检查 ...", "提示", Manner::Warn}}},
                 FieldGrid{Row{cbbSalesType, edit("edtProdType", "加工工艺")->required(),
                               Span{2, edit("edtRemark", "备注信息")}}});
    }

private:
    // Adds the sales type to what the base collects. A blank box is written as "All", never as
    // empty text.
    NamedValues valuesToSave() const override
    {
        const QString salesType = cbbSalesType->isBlank() ? "All" : cbbSalesType->text();
        return TFrm_Base::valuesToSave() + NamedValues{{"SalesType", salesType}};
    }

    // ComboboxSalesType() supplies the items, so the choices come from the shared lookup and are
    // not listed here.
    Combo *cbbSalesType = ComboboxSalesType().offerIn(combo("cbbSalesType", "销售类型"));
};

/// The rows of a table that names employees, with their codes and names.
Sql withEmployees(const QString &table, const Sql &where = {})
{
    // The LEFT JOIN keeps a row whose employee can't be found, with empty code and name. The table
    // name goes in as a quoted piece of SQL and not as a bound value, since a table can't be a
    // parameter. `where` may be left out, as the salesmen's list does, and Conditions must then
    // still give something that can follow WHERE.
    return {R"(
        SELECT A.*, B.EmpCode, B.EmpName
        FROM :table A LEFT JOIN BS_Employee_List B ON A.EmpId = B.Id
        WHERE :where ORDER BY A.Id)",
            {{"table", Sql(quotedName(table))}, {"where", Conditions(where)}}};
}

// The three employee inputs are read-only and required, so a driver can be entered only through
// the picker. The remark is the one thing to type.
class TFrm_Driver_List : public TFrm_Base
{
public:
    explicit TFrm_Driver_List(QWidget *owner) : TFrm_Base(owner, "Frm_Driver_List", "司机管理")
    {
        maintain({.TableName = "BS_Driver_List",
                  .InitSQL = withEmployees("BS_Driver_List", "A.OrgId = :myOrgId"),
                  .unique = {{"EmpId", "司机已存在，不可重复 ...", "提示", Manner::InformOnEdit}}},
                 FieldGrid{Row{edtEmpId, edtEmpCode, edtEmpName}, Row{edit("edtRemark", "备注信息")}});
    }

private:
    // Sets id, code and name together, so that they always describe the same employee. A cancelled
    // dialog leaves all three as they were.
    void pickDriver()
    {
        if (const auto employee = pickEmployee()) {
            edtEmpId->setValue(employee->value("Id"));
            edtEmpCode->setValue(employee->value("EmpCode"));
            edtEmpName->setValue(employee->value("EmpName"));
        }
    }

    Edit *edtEmpId = buttonEdit("edtEmpId", "司机ID", [this] { pickDriver(); })->readOnly()->required();
    Edit *edtEmpCode = edit("edtEmpCode", "司机工号")->readOnly()->required();
    Edit *edtEmpName = edit("edtEmpName", "司机姓名")->readOnly()->required();
};

// Unlike the driver's window, this one chooses the employee from a lookup box, and a change of the
// box fills in the id and the name.
class TFrm_Customer_Sales : public TFrm_Base
{
public:
    explicit TFrm_Customer_Sales(QWidget *owner) : TFrm_Base(owner, "Frm_Customer_Sales", "销售员管理")
    {
        maintain({.TableName = "BS_Customer_Sales",
                  .InitSQL = withEmployees("BS_Customer_Sales"),
                  .unique = {{"EmpId", "销售员已存在，不可重复 ...", "提示", Manner::InformOnEdit}}},
                 FieldGrid{Row{cbbEmpCode, edtEmpName, Span{2, edit("edtRemark", "备注信息")}}});
    }

private:
    // Runs at each change of the code and copies from the row chosen there. The id goes to the
    // hidden field, on which the rule against duplicates is based.
    void takeEmployee()
    {
        sEmpId->setValue(cbbEmpCode->row().id());
        edtEmpName->setValue(cbbEmpCode->row().value("EmpName"));
    }

    // Holds the employee's id without showing it. The user sees the code and the name instead.
    Edit *sEmpId = hiddenField("EmpId");
    Lookup *cbbEmpCode =
        lookup("cbbEmpCode", "销售工号", LookupEmployee())->required()->onChange([this] { takeEmployee(); });
    Edit *edtEmpName = edit("edtEmpName", "销售姓名")->readOnly()->required();
};

} // namespace

// The strings are the names under which the shell opens the windows, so renaming a class must not
// change them unawares.
void registerSimpleLists()
{
    registerForm<TFrm_Payment_List>("TFrm_Payment_List");
    registerForm<TFrm_Bank_List>("TFrm_Bank_List");
    registerForm<TFrm_Customer_Money>("TFrm_Customer_Money");
    registerForm<TFrm_Car_List>("TFrm_Car_List");
    registerForm<TFrm_Sales_Type>("TFrm_Sales_Type");
    registerForm<TFrm_Prod_Process>("TFrm_Prod_Process");
    registerForm<TFrm_Driver_List>("TFrm_Driver_List");
    registerForm<TFrm_Customer_Sales>("TFrm_Customer_Sales");
}

} // namespace quvex::basedata

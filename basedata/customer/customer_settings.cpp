/*
 * Opens a dialog for how a customer's steel is weighed: a column of boxes for the settings and a
 * grid that pairs sales types with weighing methods. The OK button runs save(), which commits the
 * open cell, replaces blanks, checks the minimum weight and passes settings and pairs together to
 * saveWeighing(). The caller learns from the result whether to reload the customer.
 */
#include "basedata/customer/customer_settings.h"

#include "basedata/customer/customer_store.h"
#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"

#include <QRegularExpression>

namespace quvex::basedata {
namespace {

class CustomerSettings : public Form
{
public:
    CustomerSettings(QWidget *owner, qint64 custId) : Form(owner, "Frm_Customer_Settings", "拓展信息"), m_custId(custId)
    {
        const DataRow customer = queryRow("SELECT * FROM BS_Customer_List WHERE Id = :id", {{"id", custId}});
        FieldGrid fields;
        // The editor's field name is the column name, so each box finds its value in the row
        // without a mapping.
        for (Editor *editor : settings()) {
            editor->setValue(customer.value(editor->fieldName()));
            fields.add(editor->widget());
        }
        cbbPWtType->setText("理论");

        dsWtType.open("SELECT SalesType, WtType FROM BS_Customer_WtType WHERE CustId = :id ORDER BY Id",
                      {{"id", custId}});
        gridWtType->setColumns({col("SalesType", "销售类型").choices(queryTexts("SELECT SalesType FROM BS_Sales_Type")),
                                col("WtType", "计重方式").choices({"理论", "实重", "毛重"})});
        // The row order is kept fixed, as the rows are read back sorted by Id.
        gridWtType->fixRowOrder();
        gridWtType->contextMenu()->addActions({action("mnuAdd", "添加项目", [this] { dsWtType.append(NamedValues{}); }),
                                               action("mnuDelete", "删除项目", [this] { removeMethod(); })});

        setContent(Column{Grow{Row{Column{fields, Stretch{}}, Space(), Grow{gridWtType}}},
                          Row{"在表格中右击可添加或删除项目", Stretch{},
                              okButton("btnOK", "确 定(&D)", [this] { save(); }), cancelButton()}});
        setDesignedSize(660, 320);
    }

private:
    // This list drives both loading and saving. A new setting needs an editor named after its
    // column and an entry here, or it is neither shown nor stored.
    QList<Editor *> settings() const
    {
        return {edtLowThick, edtLowWeight, cbbFormula, cbbMWtType, cbbPWtType, cbbHWtType};
    }

    /// `usual` is what an empty box stands for.
    Combo *choice(const QString &name, const QString &caption, const QStringList &items, const QString &usual)
    {
        return combo(name, caption, items)->pickOnly()->initially(usual);
    }

    void removeMethod()
    {
        // An open cell edit is dropped first, since its row is about to go. On an empty list
        // nothing is removed.
        gridWtType->cancelEdit();
        if (!dsWtType.isEmpty())
            dsWtType.removeCurrent();
    }

    void save()
    {
        // The cell being edited has to reach the data set before the rows are copied below. If it
        // cannot, Abort ends the save with nothing stored.
        if (!gridWtType->commitEdit())
            throw Abort();
        NamedValues values;
        for (Editor *editor : settings()) {
            // The reset must come before the value is read: a blank minimum thickness is then
            // stored as 0 and a blank formula as 国际标准.
            if (editor->isBlank())
                editor->reset();
            values.emplace_back(editor->fieldName(), editor->value());
        }
        // Digits with at most two decimals: 12 and 0.55 pass, while 12.345, .5 and -1 are refused.
        // A blank box has already become 0 in the loop above.
        static const QRegularExpression weight(R"(^\d+(\.\d{1,2})?$)");
        if (!edtLowWeight->text().contains(weight))
            refuseWithWarning("最低单重不正确，请检查 ...", edtLowWeight, "提示");

        // All rows are passed on, not just changed ones, because the stored set is replaced as a
        // whole. An empty grid therefore leaves the customer without any methods.
        std::vector<NamedValues> methods;
        for (const DataRow &method : dsWtType)
            methods.push_back({{"SalesType", method.text("SalesType")}, {"WtType", method.text("WtType")}});
        saveWeighing(m_custId, values, methods);
    }

    const qint64 m_custId;
    // Members are initialised in the order of declaration, so this list must stay above the two
    // boxes that take their items from it.
    const QStringList m_weightBases{"按合同", "净理论", "理论"};

    Edit *edtLowThick =
        numberEdit("edtLowThick", "客最低板厚", keys::digits)->maxChars(4)->initially(0)->unit("0或空为不启用");
    Edit *edtLowWeight = numberEdit("edtLowWeight", "客最低单重")->maxChars(9)->initially(0)->unit("0或空为不启用");
    Combo *cbbFormula =
        choice("cbbFormula", "圆棒重公式", {"", "国际标准", "617速算法"}, "国际标准")->unit("速算法仅针对钢料");
    Combo *cbbMWtType = choice("cbbMWtType", "材料费理论", {"", "理论", "净理论"}, "按合同")->unit("对理论重量有效");
    Combo *cbbPWtType = choice("cbbPWtType", "加工费计重", m_weightBases, "按合同")->unit("对手工重量无效");
    Combo *cbbHWtType = choice("cbbHWtType", "热处理计重", m_weightBases, "按合同")->unit("对手工重量无效");

    // The data set is declared before the grid that is built on its address.
    DataSet dsWtType{"dsWtType"};
    DataGrid *gridWtType = add(new DataGrid("gridWtType", &dsWtType), "gridWtType");
};

} // namespace

bool ShowCustomerSettings(QWidget *owner, qint64 custId)
{
    return CustomerSettings(owner, custId).showModal();
}

} // namespace quvex::basedata

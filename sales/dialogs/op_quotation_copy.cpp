/*
 * Asks for a contract number and, once the user confirms, has a stored procedure make the copy;
 * the procedure's answer is shown as an error or as the new number.
 */
#include "sales/dialogs/op_quotation_copy.h"

#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::sales {

TFrm_Quotation_Copy::TFrm_Quotation_Copy(QWidget *owner) : Form(owner, "Frm_Quotation_Copy", "销售合同复制")
{
    setContent(Column{FieldGrid{Row{edtBillNo}}, Space{},
                      Row{Stretch{}, button("btnCopy", "复 制(&C)", [this] { copy(); })->asDefault(), closeButton()}});
}

void TFrm_Quotation_Copy::copy()
{
    // There is no return after the refusal, so the rest of copy() relies on refuseWithWarning not
    // coming back.
    if (edtBillNo->isBlank())
        refuseWithWarning("原合同号不能为空，请检查 ...", edtBillNo);
    const QString number = edtBillNo->text();
    if (!confirm("确定复制【" + number + "】？请确认 ..."))
        return;

    const ProcedureResult result = callProcedure(
        "Sp_Quotation_Copy", byMe({{"OrgId", session().orgId}, {"OrgCode", session().orgCode}, {"BillNo", number}}));
    if (result.refused())
        refuseWithError(result.message(), edtBillNo, "提示");
    showInfo("生成新的合同号【" + result.text("NewBillNo") + "】。");
}

} // namespace quvex::sales

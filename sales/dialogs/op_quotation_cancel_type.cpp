/*
 * Runs a modal form that takes a category and a free description for a cancellation and returns
 * both as text; it stores nothing itself.
 */
#include "sales/dialogs/op_quotation_cancel_type.h"

#include "platform/ui/form.h"

namespace quvex::sales {

std::optional<CancelReason> ShowCancelType(QWidget *owner)
{
    Form dialog(owner, "Frm_Quotation_Cancel_Type", "取消原因分类");
    Combo *cbbCancelType =
        dialog.combo("cbbCancelType", "取消类别", {"价格贵", "定金问题", "交货期", "无原材料", "其它"})->maxChars(50);
    Memo *mmoCancelDesc = dialog.memo("mmoCancelDesc", "取消描述")->lines(5)->maxChars(500);
    Button *btnOK = dialog.okButton("btnOK", "确 定(&D)", [=] {
        // Only the category is required; a blank description is accepted.
        if (cbbCancelType->isBlank())
            refuseWithWarning("取消类别不能为空，请选择 ...", cbbCancelType);
    });
    dialog.setContent(Column{FieldGrid{Row{cbbCancelType}, Row{mmoCancelDesc}}, Stretch{},
                             Row{Stretch{}, btnOK, dialog.cancelButton("btnClose", "关 闭(&X)")}});
    dialog.setDesignedSize(440, 220);
    // Leaving without confirming gives nullopt, which the caller can tell from a confirmed reason
    // with an empty description.
    if (!dialog.showModal())
        return std::nullopt;
    return CancelReason{cbbCancelType->text(), mmoCancelDesc->text()};
}

} // namespace quvex::sales

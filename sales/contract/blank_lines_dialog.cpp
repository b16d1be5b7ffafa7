/*
 * Asks for the number and kind of blank lines to add to a contract. The dialog checks its fields
 * when OK is pressed, and askForBlankLines() returns them as a BlankLines value or nothing.
 */
#include "sales/contract/blank_lines_dialog.h"

#include "platform/ui/form.h"
#include "sales/lines/contract_line.h"

namespace quvex::sales {

namespace {

class BlankLinesDialog : public Form
{
public:
    BlankLinesDialog(QWidget *owner, const QStringList &salesTypes, const QStringList &steelCodes)
        : Form(owner, "pnlAdd", "添加明细")
    {
        cbbSalesType->setItems(salesTypes);
        cbbSteelCode->setItems(steelCodes);
        setContent(Column{
            FieldGrid{Row{cbbSalesType, cbbWtType}, Row{cbbSteelCode, edtQty}},
            Row{Stretch{}, okButton("Button2", "确 定", [this] { checkInput(); }), cancelButton("btnExit", "返 回")}});
    }

    BlankLines lines() const
    {
        return {int(edtQty->number()), cbbSalesType->text(), cbbWtType->text(), cbbSteelCode->trimmed()};
    }

private:
    // The steel code is not checked, so the caller may receive an empty or unlisted one.
    void checkInput() const
    {
        // Only digits, and three of them at most, can be typed, which bounds the count at 999 and
        // leaves 0 to be refused.
        if (edtQty->number() == 0)
            refuseWithInfo("新增行数不正确，请检查!", edtQty);
        if (cbbSalesType->isBlank())
            refuseWithError("销售类型不能为空，请检查 ...", cbbSalesType);
        if (!cbbSalesType->isListed())
            refuseWithError("销售类型不正确，请检查 ...", cbbSalesType);
    }

    Combo *cbbSalesType = combo("cbbSalesType", "销售类型");
    Combo *cbbWtType = combo("cbbWtType", "计重", {weighing::Theoretical, weighing::Actual})->pickOnly();
    Combo *cbbSteelCode = combo("cbbSteelCode", "钢种编码");
    Edit *edtQty = numberEdit("edtQty", "行数", keys::digits)->maxChars(3)->initially(5);
};

} // namespace

std::optional<BlankLines> askForBlankLines(QWidget *owner, const QStringList &salesTypes, const QStringList &steelCodes)
{
    BlankLinesDialog dialog(owner, salesTypes, steelCodes);
    // The values are copied out while the dialog and its controls still exist.
    return dialog.showModal() ? std::optional(dialog.lines()) : std::nullopt;
}

} // namespace quvex::sales

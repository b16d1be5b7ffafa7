/*
 * Shows a modal dialog with three radio buttons and hands back the size order that was picked.
 */
#include "sales/import/size_import_type.h"

#include "platform/ui/form.h"
#include "platform/ui/skin.h"

namespace quvex::sales {

namespace {

class TFrm_Size_Import_Type : public Form
{
public:
    explicit TFrm_Size_Import_Type(QWidget *owner) : Form(owner, "Frm_Size_Import_Type", "请选择")
    {
        setContent(
            Column{Group{"尺寸导入方式", {rgOrder}}, Row{label("lblHint", "自动识别：厚度最小")->colored(colors::muted),
                                                         Stretch{}, okButton("Button1", "确 定(&D)")}});
    }

    // The button's index is cast straight to the enum, so the captions of rgOrder must keep its
    // order: 0 is Auto, 1 ThickFirst, 2 LengthFirst.
    SizeOrder order() const { return SizeOrder(rgOrder->itemIndex()); }

private:
    RadioGroup *rgOrder = radioGroup("rgOrder", {}, {"自动识别", "厚*宽*长", "长*宽*厚"});
};

} // namespace

SizeOrder ShowSizeImportType(QWidget *owner)
{
    TFrm_Size_Import_Type dialog(owner);
    dialog.showModal();
    return dialog.order();
}

} // namespace quvex::sales

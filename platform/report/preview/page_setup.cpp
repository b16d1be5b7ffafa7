/*
 * Runs a modal dialog that edits a sheet's size and margins in millimetres. The width and height
 * fields hold the size: the paper list and the direction rewrite them through showSize, which then
 * looks up the matching name. paper() reads the fields back, both while the dialog runs and once
 * it is accepted.
 */
#include "platform/report/preview/page_setup.h"

#include "platform/ui/form.h"

namespace quvex::report {

namespace {

class PageSetupDialog : public Form
{
public:
    PageSetupDialog(QWidget *owner, const Paper &current) : Form(owner, "Frm_Page_Setup", "页面设置")
    {
        for (const auto &[name, size] : Paper::namedSizes())
            cbbPaper->addItem(name, size);
        cbbPaper->addItem("自定义");
        cbbPaper->pickOnly()->onChange([this] { takeNamedSize(); });
        // Turning the sheet swaps whatever stands in the two fields, so a custom 100 × 150 becomes
        // 150 × 100.
        rgDirection->onChange([this] { showSize(paper().size.transposed()); });
        // A square sheet counts as upright. The size is shown after this call, so it wins even if
        // setting the index runs the handler above.
        rgDirection->setItemIndex(current.size.width() > current.size.height() ? 1 : 0);
        showSize(current.size);
        edtLeft->setValue(current.margins.left());
        edtTop->setValue(current.margins.top());
        edtRight->setValue(current.margins.right());
        edtBottom->setValue(current.margins.bottom());

        setContent(Column{Group{"纸张", {FieldGrid{Row{cbbPaper, rgDirection}, Row{edtWidth, edtHeight}}}},
                          Group{"页边距", {FieldGrid{Row{edtLeft, edtRight}, Row{edtTop, edtBottom}}}},
                          Row{Stretch{}, okButton(), cancelButton()}});
    }

    Paper paper() const
    {
        return {{edtWidth->number(), edtHeight->number()},
                {edtLeft->number(), edtTop->number(), edtRight->number(), edtBottom->number()}};
    }

private:
    Edit *length(const QString &name, const QString &caption)
    {
        return numberEdit(name, caption)->unit("mm")->chars(8);
    }

    void takeNamedSize()
    {
        const QSizeF size = cbbPaper->currentData().toSizeF();
        // The entry for a custom size carries no data, which gives an invalid size; the typed
        // values then stay.
        if (size.isValid())
            showSize(rgDirection->itemIndex() == 1 ? size.transposed() : size);
    }

    void showSize(QSizeF size)
    {
        edtWidth->setValue(size.width());
        edtHeight->setValue(size.height());
        // The custom caption is the default. A named size replaces it in either direction, so 297
        // × 210 gets the same name as 210 × 297.
        cbbPaper->setText("自定义");
        for (const auto &[name, named] : Paper::namedSizes()) {
            if (named == size || named == size.transposed())
                cbbPaper->setText(name);
        }
    }

    Combo *cbbPaper = combo("cbbPaper", "纸型")->chars(8);
    RadioGroup *rgDirection = radioGroup("rgDirection", "方向", {"纵向", "横向"});
    Edit *edtWidth = length("edtWidth", "宽度");
    Edit *edtHeight = length("edtHeight", "高度");
    Edit *edtLeft = length("edtLeft", "左边");
    Edit *edtRight = length("edtRight", "右边");
    Edit *edtTop = length("edtTop", "上边");
    Edit *edtBottom = length("edtBottom", "下边");
};

} // namespace

std::optional<Paper> askForPaper(QWidget *owner, const Paper &current)
{
    PageSetupDialog dialog(owner, current);
    return dialog.showModal() ? std::optional(dialog.paper()) : std::nullopt;
}

} // namespace quvex::report

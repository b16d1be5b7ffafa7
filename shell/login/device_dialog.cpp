/*
 * Shows the computer's name and its device id in two read-only boxes and copies both to the
 * clipboard as one text. The boxes are filled while the dialog is built and again on request.
 * Copying takes what the boxes show, not a fresh reading.
 */
#include "shell/login/device_dialog.h"

#include "middleware/system/utils.h"
#include "platform/ui/form.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quvex {
namespace {

class TFrm_Service : public Form
{
public:
    explicit TFrm_Service(QWidget *owner) : Form(owner, "Frm_Service", "获取设备信息")
    {
        setContent(Column{FieldGrid{Row{Memo1}, Row{Memo2}},
                          Row{Stretch{}, button("Button1", "获 取(&G)", [this] { fetch(); }),
                              button("Button2", "复制到粘贴板", [this] { copy(); }), closeButton("Button3")}});
        setMinimumWidth(420);
        fetch();
    }

private:
    void fetch()
    {
        Memo1->setText(ComputerName());
        Memo2->setText(GetDeviceID());
    }

    // The values are joined without a separator, so the second label alone marks where the first
    // value ends.
    void copy() { QGuiApplication::clipboard()->setText("设备类型:" + Memo1->text() + "设备标识:" + Memo2->text()); }

    Memo *Memo1 = memo("Memo1", "设备类型")->lines(2)->readOnly();
    Memo *Memo2 = memo("Memo2", "设备标识")->lines(2)->readOnly();
};

} // namespace

void showDeviceDialog(QWidget *owner)
{
    TFrm_Service(owner).showModal();
}

} // namespace quvex

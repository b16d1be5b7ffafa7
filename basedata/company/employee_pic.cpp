/*
 * Shows an employee's photo in a modal dialog and hands back the path of the picture the user
 * confirmed. The picture box holds the state: opening a file loads it there, the OK button checks
 * what it holds, and the path is read from it once the dialog has closed. A cancelled dialog
 * yields no value.
 */
#include "basedata/company/employee_pic.h"

#include "basedata/company/employee_photos.h"
#include "platform/ui/form.h"

#include <QFileInfo>
#include <QToolTip>

namespace quvex::basedata {
namespace {

// 204800 bytes; a file of exactly this size still passes.
constexpr qint64 largestFile = 200 * 1024;

/// A one-inch photo is 25 mm by 35 mm.
bool hasPhotoShape(QSize size)
{
    // Cross-multiplying keeps width/height between 0.70 and 0.73 in whole numbers: 250 by 350
    // gives 25000, between 24500 and 25550, while 300 by 400 gives 30000, above 29200. The empty
    // test is needed because 0 by 0 would satisfy both comparisons.
    return !size.isEmpty() && size.width() * 100 >= size.height() * 70 && size.width() * 100 <= size.height() * 73;
}

class TFrm_Employee_Pic : public Form
{
public:
    TFrm_Employee_Pic(QWidget *owner, const QString &path, bool viewOnly) : Form(owner, "Frm_Employee_Pic", "员工图片")
    {
        setContent(Column{Grow{imgPhoto}, Row{btnOpen, btnHelp, Stretch{}, btnOK, closeButton()}});
        setDesignedSize(317, 505);
        imgPhoto->load(path);
        enableAll({btnOpen, btnOK}, !viewOnly);
    }

    QString path() const { return imgPhoto->path(); }

private:
    void openPicture()
    {
        const QString file = chooseFileToOpen(
            "All(*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|BMP图像(*.bmp)|*.bmp|PNG图像(*.png)|*.png|"
            "JPG图像(*.jpg)|*.jpg|JPEG图像(*.jpeg)|*.jpeg");
        // A cancelled file dialog gives an empty name and changes nothing.
        if (!file.isEmpty() && !imgPhoto->load(file))
            refuseWithWarning("无法读取该图像，请重新选择。");
    }

    void checkPicture()
    {
        // This measures the file on disk, not the decoded image.
        if (QFileInfo(path()).size() > largestFile)
            refuseWithWarning("图像不得大于200Kb，请压缩。");
        if (!hasPhotoShape(imgPhoto->pixmap().size()))
            refuseWithWarning("长宽比例不正确，请使用1寸照尺寸。");
    }

    void showSample()
    {
        const QString sample = R"(<img src="%1" width="100" height="140"><br>1寸照，不大于200Kb)";
        // Escaping keeps a path that contains & or < from breaking the tooltip's markup.
        QToolTip::showText(btnOpen->mapToGlobal(btnOpen->rect().center()),
                           sample.arg(defaultPhoto("男").toHtmlEscaped()), btnOpen);
    }

    Picture *imgPhoto = picture("imgPhoto")->framed();
    Button *btnOpen = button("btnOpen", "打开...", [this] { openPicture(); });
    Button *btnHelp = button("btnHelp", "", [this] { showSample(); })->withIcon("help")->hint("示例");
    Button *btnOK = okButton("btnOK", "确 定(&D)", [this] { checkPicture(); });
};

} // namespace

std::optional<QString> ShowEmployeePic(QWidget *owner, const QString &path, bool viewOnly)
{
    TFrm_Employee_Pic dialog(owner, path, viewOnly);
    return dialog.showModal() ? std::optional(dialog.path()) : std::nullopt;
}

} // namespace quvex::basedata

/*
 * Shows picture files in a single window that stays on top and does not block the caller.
 * ShowPicture decodes the file, finds or creates the window and passes it the image; the window
 * sizes itself with pictureWindowSize, and paintEvent scales the image to whatever size the window
 * has.
 */
#include "sales/dialogs/op_show_picture.h"

#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "shell/main/windows.h"

#include <QImageReader>
#include <QScreen>

namespace quvex::sales {

namespace {

class TFrm_Show_Picture : public Form
{
public:
    explicit TFrm_Show_Picture(QWidget *owner) : Form(owner, "Frm_Show_Picture", "图片浏览")
    {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
        // Closing deletes the window, which clears the QPointer in ShowPicture.
        setAttribute(Qt::WA_DeleteOnClose);
    }

    void showPicture(const QImage &image)
    {
        m_image = image;
        const QRect desktop = screen()->availableGeometry();
        resize(pictureWindowSize(image.size(), desktop.size()));
        // QRect::right() is one less than left plus width, hence the + 1: on a desktop 1920 wide
        // starting at 0, a window 960 wide goes to 1919 + 1 - 960 = 960.
        move(desktop.right() + 1 - width(), desktop.top());
        showNormal();
        raise();
        update();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }

    /// Also larger than its own size, to make a small print readable.
    void paintEvent(QPaintEvent *) override
    {
        // Scaled to physical pixels and then marked with the ratio, so the print stays sharp: at
        // ratio 2 an 800 x 600 window gets up to 1600 x 1200 pixels.
        QImage scaled = m_image.scaled(size() * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(devicePixelRatio());
        QRect place({}, scaled.deviceIndependentSize().toSize());
        place.moveCenter(rect().center());
        QPainter(this).drawImage(place.topLeft(), scaled);
    }

private:
    QImage m_image;
};

} // namespace

QSize pictureWindowSize(QSize picture, QSize screen)
{
    const QSizeF room = QSizeF(screen) / 2;
    if (picture.width() <= room.width() && picture.height() <= room.height())
        return picture;
    // A 1000 x 3000 picture on a 1920 x 1080 screen has 960 x 540 of room and becomes 180 x 540.
    return QSizeF(picture).scaled(room, Qt::KeepAspectRatio).toSize();
}

void ShowPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    // The content decides, so a picture with the wrong file extension still opens.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true); // a photo of an order stands as the phone was held
    const QImage image = reader.read();
    if (image.isNull())
        throw Error("无法打开图片：" + fileName);

    static QPointer<TFrm_Show_Picture> viewer;
    // Deletion on close is deferred, so a closed window can still exist for a moment; isHidden()
    // keeps it from being reused.
    if (!viewer || viewer->isHidden())
        viewer = new TFrm_Show_Picture(mainWindow());
    viewer->showPicture(image);
}

} // namespace quvex::sales

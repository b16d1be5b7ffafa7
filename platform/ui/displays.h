#pragma once

#include "platform/ui/guard.h"

#include <QDateTime>
#include <QLabel>
#include <QPixmap>

namespace quvex {

/// Plain text that the window changes or colours. A fixed text needs no label: a layout takes it as it is.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(const QString &text = {}, QWidget *parent = nullptr);

    /// See `colors` in skin.h; an invalid colour is the normal one.
    Label *colored(const QColor &color);
    Label *bold();
    Label *pointSize(int points);
    Label *wrapped();
};

/// A picture at its own size, or scaled down to fit, centred. Without a fixed size it takes the spare room.
class Picture : public QFrame
{
    Q_OBJECT

public:
    explicit Picture(QWidget *parent = nullptr);

    Picture *fixedSize(int width, int height);
    Picture *framed();
    Picture *onClick(Handler handler);

    /// Goes by the file's content, not its extension. A missing or unreadable file leaves it empty and gives false.
    bool load(const QString &path);
    void setPixmap(const QPixmap &pixmap);
    void clear() { setPixmap({}); }
    const QPixmap &pixmap() const { return m_pixmap; }
    /// The file shown; empty when there is none.
    QString path() const { return m_path; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_pixmap;
    QString m_path;
    QDateTime m_fileTime; ///< When the file shown was last written.
    Handler m_onClick;
};

} // namespace quvex

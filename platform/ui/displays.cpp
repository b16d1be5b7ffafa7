/*
 * Provides a text label and a picture widget whose setters return the object, so that calls can be
 * chained while a window is built. Picture keeps the pixmap at full size and scales it anew at
 * each paint; load also remembers path and file time to spare a second reading.
 */
#include "platform/ui/displays.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace quvex {

Label::Label(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Otherwise QLabel would guess, and show a text such as "<b>" as formatting.
    setTextFormat(Qt::PlainText);
}

Label *Label::colored(const QColor &color)
{
    // Starting from an empty palette drops an earlier colour, so an invalid one falls back to the
    // inherited text colour.
    QPalette colors;
    if (color.isValid())
        colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
    return this;
}

Label *Label::bold()
{
    QFont changed = font();
    changed.setBold(true);
    setFont(changed);
    return this;
}

Label *Label::pointSize(int points)
{
    QFont changed = font();
    changed.setPointSize(points);
    setFont(changed);
    return this;
}

Label *Label::wrapped()
{
    setWordWrap(true);
    return this;
}

Picture::Picture(QWidget *parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

Picture *Picture::fixedSize(int width, int height)
{
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return this;
}

Picture *Picture::framed()
{
    setFrameShape(StyledPanel);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    return this;
}

// A second call replaces the first handler.
Picture *Picture::onClick(Handler handler)
{
    m_onClick = std::move(handler);
    setCursor(Qt::PointingHandCursor);
    return this;
}

bool Picture::load(const QString &path)
{
    // A bill's stamp is loaded again at every save; the file is read again only when it has changed.
    const QDateTime written = QFileInfo(path).lastModified();
    if (!m_pixmap.isNull() && path == m_path && written == m_fileTime)
        return true;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // setPixmap clears m_path, so path and time may be recorded only afterwards. If reading fails,
    // the path stays empty and the next load tries again.
    setPixmap(QPixmap::fromImage(reader.read()));
    if (!m_pixmap.isNull()) {
        m_path = path;
        m_fileTime = written;
    }
    return !m_pixmap.isNull();
}

void Picture::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    // The picture no longer stands for the file, so loading the same path must read it again.
    m_path.clear();
    update();
}

void Picture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    const QRect room = contentsRect();
    // Counts in logical units: 400 pixels at a ratio of 2 are 200 wide. If that exceeds the room,
    // both sides shrink alike, so 400 by 200 in a room of 100 by 100 becomes 100 by 50.
    QSize size = m_pixmap.deviceIndependentSize().toSize();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    QRect place({}, size);
    place.moveCenter(room.center());
    // Scaled to physical pixels, which keeps the picture sharp on dense screens.
    QPainter(this).drawPixmap(
        place, m_pixmap.scaled(size * devicePixelRatio(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        guarded(m_onClick);
}

} // namespace quvex

/*
 * Wraps a widget in a pop-up frame, places it next to its anchor and gives it the focus. The
 * layout makes the content a child of the frame, so both are deleted together.
 */
#include "platform/ui/drop_down.h"

#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

namespace quvex {

void dropDown(QWidget *content, QWidget *anchor)
{
    auto *popup = new QFrame(anchor, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The click on the anchor that closes the pop-up must not open it again.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    popup->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins({});
    layout->addWidget(content);
    // The size must be settled before dropDownPlace can tell whether the pop-up fits.
    popup->resize(popup->sizeHint());

    popup->move(dropDownPlace(popup->size(), anchor, anchor->rect()).topLeft());
    popup->show();
    content->setFocus();
}

QRect dropDownPlace(QSize size, const QWidget *anchor, const QRect &part)
{
    const QRect screen = anchor->screen()->availableGeometry();
    QRect place(anchor->mapToGlobal(part.bottomLeft() + QPoint(0, 1)), size);
    // For a field from y = 1000 to 1024 and a pop-up 200 high on a screen ending at 1079, the
    // place below would reach 1224, so the top moves to 800.
    if (place.bottom() > screen.bottom())
        place.moveTop(qMax(screen.top(), anchor->mapToGlobal(part.topLeft()).y() - size.height()));
    place.moveRight(qMin(place.right(), screen.right()));
    return place;
}

} // namespace quvex

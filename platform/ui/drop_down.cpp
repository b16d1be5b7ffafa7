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
    popup->adjustSize();

    const QRect screen = anchor->screen()->availableGeometry();
    QRect place(anchor->mapToGlobal(QPoint(0, anchor->height())), popup->size());
    if (place.bottom() > screen.bottom())
        place.moveBottom(anchor->mapToGlobal(QPoint()).y() - 1);
    place.moveRight(qMin(place.right(), screen.right()));
    popup->move(place.topLeft());
    popup->show();
    content->setFocus();
}

} // namespace quvex

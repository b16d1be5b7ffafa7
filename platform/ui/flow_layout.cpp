/*
 * Wraps items into rows of equal height, with one routine that both measures and places, so the
 * reported height matches the rows laid out later.
 */
#include "platform/ui/flow_layout.h"

namespace quvex {

QSize FlowLayout::minimumSize() const
{
    QSize size(0, 0);
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->sizeHint());
    return size;
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::arrange(const QRect &room, bool move) const
{
    const int lineHeight = minimumSize().height();
    QPoint next(0, 0);
    int widest = 0;
    for (QLayoutItem *item : m_items) {
        const int width = item->sizeHint().width();
        if (item->isEmpty() || width <= 0)
            continue;
        // The first item of a row stays there even when too wide. In a room of 100, widths 60 and
        // 40 with gap 5 need 105, so the second wraps.
        if (next.x() > 0 && next.x() + width > room.width())
            next = {0, next.y() + lineHeight + m_gap.height()};
        if (move)
            item->setGeometry({room.topLeft() + next, QSize(width, lineHeight)});
        widest = qMax(widest, next.x() + width);
        next.rx() += width + m_gap.width();
    }
    return {widest, next.y() + lineHeight};
}

} // namespace quvex

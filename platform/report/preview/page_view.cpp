/*
 * Stacks the pages of a document in one scrollable column and tracks the current page and one
 * marked item. arrangePages turns page sizes and zoom into page tops and scroll ranges; pageRect
 * and itemRect derive viewport positions from them for painting, clicking and searching alike.
 * Scrolling picks a current page by itself, so methods that aim at a certain page set it again
 * after moving the bars. Changes of page or zoom go through setCurrentPage, which repaints and
 * emits moved.
 */
#include "platform/report/preview/page_view.h"

#include "platform/report/output/painting.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace quvex::report {

namespace {

constexpr int Gap = 16;
constexpr double ScreenPixelsPerMillimetre = 96 / MillimetresPerInch;

} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void PageView::setDocument(Document document)
{
    m_document = std::move(document);
    // The mark holds indexes into the old pages. The tops must then be rebuilt before showPage
    // reads them.
    m_mark.reset();
    arrangePages();
    showPage(0);
}

void PageView::setZoom(double zoom)
{
    // Moving the bars runs scrollContentsBy, which may change m_currentPage, so the page is kept
    // here and set again at the end.
    const int page = m_currentPage;
    // Measured with the old zoom: a page top 300 pixels above the viewport at zoom 1.5 gives 200,
    // which becomes 400 at zoom 2. A top still in sight gives nothing positive, and the page is
    // then placed one gap below the edge.
    const double scrolledPast = -pageRect(size_t(page)).top() / m_zoom;
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    arrangePages();
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
    verticalScrollBar()->setValue(m_pageTops[size_t(page)] + qRound(scrolledPast > 0 ? scrolledPast * m_zoom : -Gap));
    setCurrentPage(page);
}

double PageView::zoomForWidth() const
{
    const QSizeF paper = m_document.pages[size_t(m_currentPage)].size;
    // The spare pixel absorbs rounding: a viewport of 800 leaves 767 for the paper, and 767 + 32
    // stays within 800, so no horizontal scrolling arises.
    return (viewport()->width() - 2 * Gap - 1) / (paper.width() * ScreenPixelsPerMillimetre);
}

double PageView::zoomForPage() const
{
    const QSizeF paper = m_document.pages[size_t(m_currentPage)].size;
    return std::min(zoomForWidth(), (viewport()->height() - 2 * Gap) / (paper.height() * ScreenPixelsPerMillimetre));
}

void PageView::showPage(int page)
{
    page = std::clamp(page, 0, int(m_pageTops.size()) - 1);
    verticalScrollBar()->setValue(m_pageTops[size_t(page)] - Gap);
    // The bar stops at the end of the document, where the last page may not reach the top, so the
    // page is set and not left to scrollContentsBy.
    setCurrentPage(page);
}

bool PageView::findNext(const QString &wanted)
{
    const size_t pageCount = m_document.pages.size();
    Mark at = m_mark ? Mark{m_mark->page, m_mark->item + 1} : Mark{size_t(m_currentPage), 0};
    // The page where the search begins comes twice, for what stands above the mark.
    for (size_t visited = 0; visited <= pageCount; ++visited, at = {(at.page + 1) % pageCount, 0}) {
        const std::vector<Item> &items = m_document.pages[at.page].items;
        for (; at.item < items.size(); ++at.item) {
            if (!items[at.item].text.contains(wanted, Qt::CaseInsensitive))
                continue;
            m_mark = at;
            // Taken once before either bar moves, because itemRect depends on both.
            const QPoint offset = itemRect(at).center().toPoint() - viewport()->rect().center();
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + offset.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() + offset.y());
            setCurrentPage(int(at.page));
            return true;
        }
    }
    // An earlier mark stays when nothing is found.
    return false;
}

QString PageView::textToCopy() const
{
    return m_mark ? m_document.pages[m_mark->page].items[m_mark->item].text
                  : m_document.pages[size_t(m_currentPage)].text();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0xd9, 0xdd, 0xe3));
    for (size_t page = 0; page < m_pageTops.size(); ++page) {
        const QRect rect = pageRect(page);
        if (!rect.intersects(viewport()->rect()))
            continue;
        painter.fillRect(rect.adjusted(-1, -1, 2, 2), QColor(0, 0, 0, 45));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        painter.scale(pixelsPerMillimetre(), pixelsPerMillimetre());
        paintPage(painter, m_document.pages[page]);
        painter.restore();
    }
    // Drawn after the page's painter state is restored, since itemRect is in viewport pixels, not
    // in millimetres.
    if (m_mark)
        painter.fillRect(itemRect(*m_mark), QColor(255, 200, 0, 90));
}

void PageView::resizeEvent(QResizeEvent *)
{
    arrangePages();
}

void PageView::scrollContentsBy(int, int)
{
    // The current page is the last one whose top is not below this line. With tops 16, 1155 and
    // 2294, a scroll value of 900 and a viewport 900 high, the line is at 1200 and picks index 1.
    // Half the first page caps the distance, so that at a small zoom the first page is still
    // current when scrolled to the top.
    const int readingLine = verticalScrollBar()->value() + std::min(viewport()->height() / 3, pageRect(0).height() / 2);
    setCurrentPage(std::max(0, int(std::ranges::upper_bound(m_pageTops, readingLine) - m_pageTops.begin()) - 1));
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    m_mark.reset();
    for (size_t page = 0; page < m_pageTops.size(); ++page) {
        const std::vector<Item> &items = m_document.pages[page].items;
        // There is no stop at the first hit: where items overlap, the last in the list gets the
        // mark. A click beside the texts leaves no mark, and textToCopy falls back to the page.
        for (size_t item = 0; item < items.size() && pageRect(page).contains(event->pos()); ++item) {
            if (!items[item].text.isEmpty() && itemRect({page, item}).contains(event->pos()))
                m_mark = {page, item};
        }
    }
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent *event)
{
    // A wheel notch is 120 units and scales by 1.1, so two notches up give 1.21; setZoom limits
    // the result.
    if (event->modifiers() & Qt::ControlModifier)
        setZoom(m_zoom * std::pow(1.1, event->angleDelta().y() / 120.0));
    else
        QAbstractScrollArea::wheelEvent(event);
}

double PageView::pixelsPerMillimetre() const
{
    return ScreenPixelsPerMillimetre * m_zoom;
}

QRect PageView::pageRect(size_t page) const
{
    const QSize size = (m_document.pages[page].size * pixelsPerMillimetre()).toSize();
    const int left = (std::max(m_contentWidth, viewport()->width()) - size.width()) / 2;
    return {QPoint(left - horizontalScrollBar()->value(), m_pageTops[page] - verticalScrollBar()->value()), size};
}

QRectF PageView::itemRect(Mark mark) const
{
    const QRectF rect = m_document.pages[mark.page].items[mark.item].rect;
    return {pageRect(mark.page).topLeft() + rect.topLeft() * pixelsPerMillimetre(),
            rect.size() * pixelsPerMillimetre()};
}

void PageView::arrangePages()
{
    m_pageTops.clear();
    m_contentWidth = 0;
    int top = Gap;
    for (const Page &page : m_document.pages) {
        const QSize size = (page.size * pixelsPerMillimetre()).toSize();
        m_pageTops.push_back(top);
        top += size.height() + Gap;
        m_contentWidth = std::max(m_contentWidth, size.width() + 2 * Gap);
    }
    // After the loop, top is one gap below the last page, so the range ends with that gap in
    // sight. Content that fits gives a range of 0.
    verticalScrollBar()->setRange(0, std::max(0, top - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::setCurrentPage(int page)
{
    m_currentPage = page;
    viewport()->update();
    emit moved();
}

} // namespace quvex::report

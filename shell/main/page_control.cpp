/*
 * Extends the tab widget with a list of all pages in the corner and with close buttons that show
 * only on the current and the hovered tab. A close button merely asks the page to close; whoever
 * owns the page then calls removePage. The widget hides itself when its last page goes.
 */
#include "shell/main/page_control.h"

#include <QHoverEvent>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace quvex {
namespace {

QToolButton *pageListButton(QTabWidget *pages)
{
    auto *list = new QMenu(pages);
    // Filled anew at each opening, so the indexes held by the items match the tabs even after some
    // were moved or closed.
    QObject::connect(list, &QMenu::aboutToShow, pages, [pages, list] {
        list->clear();
        for (int index = 0; index < pages->count(); ++index) {
            QAction *item = list->addAction(pages->tabText(index), pages, [=] { pages->setCurrentIndex(index); });
            item->setCheckable(true);
            item->setChecked(index == pages->currentIndex());
        }
    });

    auto *button = new QToolButton(pages);
    button->setObjectName("btnPageList");
    button->setToolTip("所有页面");
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setArrowType(Qt::DownArrow);
    QObject::connect(button, &QToolButton::clicked, list, [button, list] {
        emit list->aboutToShow(); // for its width
        // Lines up the right edges: a button 20 wide and a menu 120 wide give x = -100.
        list->popup(button->mapToGlobal(QPoint(button->width() - list->sizeHint().width(), button->height())));
    });
    return button;
}

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setObjectName("cxPageControl");
    setAutoFillBackground(true);
    setDocumentMode(true);
    setMovable(true);
    setTabsClosable(true);
    setCornerWidget(pageListButton(this));
    tabBar()->setAttribute(Qt::WA_Hover);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    // The tab bar gets the hover events, not this widget, hence the filter.
    tabBar()->installEventFilter(this);
    hide();

    connect(this, &QTabWidget::currentChanged, this, [this] { showCloseButtons(); });
    connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) { widget(index)->close(); });
}

void PageControl::addFixedPage(QWidget *page, const QString &caption)
{
    // Taking the button away leaves a null, which showCloseButtons has to skip.
    tabBar()->setTabButton(addTab(page, caption), QTabBar::RightSide, nullptr);
    show();
}

void PageControl::addClosablePage(QWidget *page)
{
    show();
    setCurrentIndex(addTab(page, page->windowTitle()));
    // Looks the page up at each change, since its tab can be dragged elsewhere.
    connect(page, &QWidget::windowTitleChanged, this,
            [this, page](const QString &title) { setTabText(indexOf(page), title); });
}

void PageControl::removePage(QWidget *page)
{
    const int index = indexOf(page);
    const bool othersToChooseFrom = count() > 2;
    removeTab(index);
    // Counted before the removal, so at least two pages remain here. Closing tab 4 selects tab 2,
    // closing tab 1 selects the one that moves into its place, and closing tab 0 selects the new
    // first.
    if (othersToChooseFrom)
        setCurrentIndex(index == 1 ? 1 : std::max(index - 2, 0));
    setVisible(count() > 0);
}

bool PageControl::eventFilter(QObject *watched, QEvent *event)
{
    // tabAt gives -1 beside the tabs, which matches no index and leaves just the current tab's
    // button.
    if (event->type() == QEvent::HoverMove)
        showCloseButtons(tabBar()->tabAt(static_cast<QHoverEvent *>(event)->position().toPoint()));
    else if (event->type() == QEvent::Leave)
        showCloseButtons();
    return QTabWidget::eventFilter(watched, event);
}

void PageControl::showCloseButtons(int hovered)
{
    for (int index = 0; index < count(); ++index) {
        if (QWidget *button = tabBar()->tabButton(index, QTabBar::RightSide))
            button->setVisible(index == currentIndex() || index == hovered);
    }
}

} // namespace quvex

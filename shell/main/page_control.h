#pragma once

#include <QTabWidget>

namespace quvex {

/// The tabs that hold the flow page and the docked forms. It is visible while it has a page.
class PageControl : public QTabWidget
{
public:
    explicit PageControl(QWidget *parent = nullptr);

    /// A page without a close button.
    void addFixedPage(QWidget *page, const QString &caption);
    /// Adds the page and makes it the active one. Its close button asks it to close.
    void addClosablePage(QWidget *page);
    /// Takes the page out, without deleting it.
    void removePage(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCloseButtons(int hovered = -1);
};

} // namespace quvex

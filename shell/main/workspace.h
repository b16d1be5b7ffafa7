#pragma once

#include "shell/main/windows.h"

#include <QMap>
#include <QMdiArea>

#include <memory>

namespace quvex {

class PageControl;

/// Where an MDI child goes: across by the width of the screen, down by the height of the main window less 24 for its
/// bars, each half rounded to the even neighbour. Never so high that its title bar would be out of reach.
QPoint mdiChildPosition(int screenWidth, int mainWindowHeight, QSize child);

/// The middle of the main window: the page control, with the MDI children floating above it.
/// It owns the forms that commands open, at most one of each class.
class Workspace : public QMdiArea
{
public:
    explicit Workspace(QWidget *parent = nullptr);
    ~Workspace() override;

    PageControl *pages() const { return m_pages; }
    int mdiChildCount() const;
    /// Null when no form of the class is open.
    Form *form(const QString &className) const { return m_forms.value(className); }

    /// Opens a form of a registered class, or brings the open one forward. A `tag` other than 0 becomes the Tag of a
    /// form that this call docks.
    void open(const QString &className, ShowType showType, int tag = 0);
    /// False when a form refused to close.
    bool closeAllForms();
    /// Ctrl+Tab and Ctrl+Shift+Tab: the next or previous window, docked or floating, in the order of the tabs.
    void switchForms(int step);
    /// Ctrl+F4: closes the window in front, which may first ask about what it holds.
    void closeFormInFront();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Form> create(const QString &className, int tag);
    Form *keep(std::unique_ptr<Form> form);
    void discard(Form *form);
    void openAsMdiChild(const QString &className);
    void openAsPage(const QString &className, int tag);
    void openModally(const QString &className);
    void bringForward(Form *form);
    /// The forms in the order of the tabs, then the MDI children in the order of their activation.
    QList<Form *> formsInOrder() const;
    Form *formInFront() const;

    PageControl *m_pages;
    QMap<QString, Form *> m_forms;
};

} // namespace quvex

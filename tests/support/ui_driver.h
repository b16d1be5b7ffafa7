#pragma once

#include "tests/support/grid_driver.h"
#include "tests/support/printers.h"
#include "tests/support/scripted_desktop.h"

#include <QPointer>
#include <QWidget>

namespace quvex::test {

/// Works a window as its user would, finding controls by name:
///
///     Window units(&form);
///     units.press("btnNew").type("edtUnit", "吨").press("btnSave");
///     EXPECT_EQ(units.text("lblTip"), "数据保存成功");
///
/// What the user could not do (a hidden, disabled or read-only control) fails the test and does nothing.
/// A control on another tab page is brought to the front first.
class Window
{
public:
    /// Shows the widget if it is not yet showing.
    explicit Window(QWidget *widget);

    /// Clicks a button, a check box or a radio button, or chooses a menu item.
    Window &press(const QString &name);
    /// Clicks the button at the right end of an editor.
    Window &pressSideButton(const QString &name);
    /// Replaces the text key by key, then leaves the editor.
    Window &type(const QString &name, const QString &text);
    /// Chooses an item of a combo, lookup, list, radio group or tab bar; in lists with check boxes it toggles the item.
    Window &pick(const QString &name, const QString &item);
    /// Clicks a check box or check group unless it is already so.
    Window &tick(const QString &name, bool checked = true);
    Window &key(const QString &name, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    Window &enter(const QString &name) { return key(name, Qt::Key_Return); }
    Window &doubleClick(const QString &name);
    Window &focus(const QString &name);
    /// As with the button in the title bar.
    Window &close();

    /// What an editor, label, button or menu item shows; the current title of tabs.
    QString text(const QString &name) const;
    /// What a combo, list or tab bar offers once the user has come to it.
    QStringList items(const QString &name);
    bool isChecked(const QString &name) const;
    bool isEnabled(const QString &name) const;
    bool isVisible(const QString &name) const;
    /// The name of the control that has the focus.
    QString focused() const;
    QString caption() const { return widget()->windowTitle(); }
    bool isOpen() const { return m_widget && m_widget->isVisible(); }

    /// Saves a picture of the window, after resizing it when a size is given.
    Window &screenshot(const QString &path, QSize size = {});

    /// The grid or tree of that name, or without a name the first one. Its tab page is brought to the front.
    GridDriver grid(const QString &name = {});

    QWidget *widget() const;
    /// The control of that name, or without a name the first of that type. Throws when there is none.
    template <class T>
    T *find(const QString &name = {}) const
    {
        const auto isWanted = [](QObject *object) { return dynamic_cast<T *>(object) != nullptr; };
        return dynamic_cast<T *>(findObject(name, isWanted));
    }

private:
    QObject *findObject(const QString &name, bool (*isWanted)(QObject *)) const;
    /// The control with the focus on it; null, and a failure, when the user cannot get at it.
    QWidget *reach(const QString &name);

    QPointer<QWidget> m_widget;
};

/// Brings the tab pages that hold the control to the front.
void turnToPageOf(QWidget *control, const QWidget *window);

/// Sends a text as key presses, whatever its script.
void typeKeys(QWidget *widget, const QString &text);

/// Lets queued events, layouts and deferred deletions happen.
void settle();

} // namespace quvex::test

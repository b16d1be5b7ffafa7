/*
 * Drives windows in tests by the object names of their controls. Most actions go through reach(),
 * which turns to the right tab page, checks that the control is visible and enabled, and gives it
 * the focus before keys or clicks are sent. A control in the wrong state adds a test failure and
 * the chain of calls goes on, while a missing control or a closed window throws an Error.
 * Questions such as text() and isChecked() look a control up without reaching for it, so they also
 * work on hidden ones.
 */
#include "tests/support/ui_driver.h"

#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace quvex::test {

namespace {

void fail(const QString &name, const QString &why)
{
    ADD_FAILURE() << name.toStdString() << ' ' << why.toStdString();
}

// Accepts a tab widget or a bare tab bar. Null for anything else, which callers use to tell the
// kind of control.
QTabBar *tabBarOf(QObject *control)
{
    auto *tabs = qobject_cast<QTabWidget *>(control);
    return tabs ? tabs->tabBar() : qobject_cast<QTabBar *>(control);
}

// With everything selected, the first key typed replaces the old text. An empty text sends no
// keys, so Delete has to clear the control.
void replaceText(QWidget *editor, const QString &text)
{
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    typeKeys(editor, text);
}

/// An item of a split button cannot be chosen while the button cannot be pressed.
bool isReachable(const QAction &action)
{
    // An action in no menu depends on its own state alone. Otherwise one menu that can be opened
    // is enough, and a menu that does not belong to a Button always counts as such.
    const QList<QObject *> menus = action.associatedObjects();
    const auto canOpen = [](QObject *menu) {
        const auto *button = qobject_cast<Button *>(menu->parent());
        return !button || (button->isEnabled() && button->isVisible());
    };
    return action.isEnabled() && action.isVisible() && (menus.isEmpty() || std::ranges::any_of(menus, canOpen));
}

// The index comes from items(), so both must treat the kinds of control alike and list entries in
// the same order.
void chooseItem(QWidget *control, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Setting the index from code does not emit activated(), which a user's choice would, so
        // it is emitted by hand.
        combo->setCurrentIndex(index);
        combo->setEditText(combo->itemText(index));
        emit combo->activated(index);
    } else if (auto *checks = qobject_cast<CheckCombo *>(control)) {
        checks->toggle(checks->items()[index]);
    } else if (auto *list = qobject_cast<QListWidget *>(control)) {
        list->setCurrentRow(index);
        // Only an item with a check box has a check state. Choosing such an item flips it, so
        // choosing it twice restores it.
        if (QListWidgetItem *item = list->item(index); item && item->data(Qt::CheckStateRole).isValid())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else if (QTabBar *bar = tabBarOf(control)) {
        bar->setCurrentIndex(index);
    } else {
        control->findChildren<QRadioButton *>()[index]->click();
    }
}

} // namespace

// Climbs from the control to the window and turns each tab widget on the way, so nested tabs work.
// A page whose tab is hidden is not turned to, and reach() then reports the control as hidden.
void turnToPageOf(QWidget *control, const QWidget *window)
{
    for (QWidget *page = control; page != window && page->parentWidget(); page = page->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget());
        auto *tabs = pages ? qobject_cast<QTabWidget *>(pages->parentWidget()) : nullptr;
        if (tabs && tabs->isTabVisible(tabs->indexOf(page)))
            tabs->setCurrentWidget(page);
    }
}

// Sends key presses straight to the widget, whether it has the focus or not. Qt's key codes for
// letters are the capitals, so "a" goes out as code 65 with the text "a". A character beyond ASCII
// has code 0 and counts by its text alone, and a line break becomes Return.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        const bool isBreak = character == '\n';
        const int key = isBreak ? Qt::Key_Return : character.unicode() < 128 ? character.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
    }
}

void settle()
{
    QApplication::processEvents();
    // processEvents() leaves objects passed to deleteLater() alive, so their deletion is carried
    // out here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Window::Window(QWidget *widget) : m_widget(widget)
{
    // The parameter hides the method of the same name; "this" calls the method, which throws for a
    // null window.
    this->widget()->show();
    QApplication::processEvents();
    // Handling the events may have closed the window already.
    if (m_widget)
        QApplication::setActiveWindow(widget->window());
}

Window &Window::press(const QString &name)
{
    // Actions are not widgets, so reach() cannot find them. Triggering a disabled one would do
    // nothing without a word, hence the check.
    if (auto *action = qobject_cast<QAction *>(find<QObject>(name))) {
        if (isReachable(*action))
            action->trigger();
        else
            fail(name, "is disabled or hidden");
    } else if (QWidget *control = reach(name)) {
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->click();
        else
            QTest::mouseClick(control, Qt::LeftButton);
    }
    // A press may close windows; what they leave for deletion is gone before the next step.
    settle();
    return *this;
}

Window &Window::pressSideButton(const QString &name)
{
    QAction *button = find<LineEditor>(name)->sideButton();
    if (!button)
        fail(name, "has no button");
    else if (reach(name))
        button->trigger();
    return *this;
}

Window &Window::type(const QString &name, const QString &text)
{
    // Typing may delete the control, for example by closing its window. The QPointer then turns
    // null, and the steps at the end are skipped.
    const QPointer control = reach(name);
    if (!control)
        return *this;
    const auto *combo = qobject_cast<QComboBox *>(control);
    // A combo box counts as read-only when it has no line editor or a read-only one. A control
    // without a "readOnly" property counts as writable.
    if (combo ? !combo->lineEdit() || combo->lineEdit()->isReadOnly() : control->property("readOnly").toBool()) {
        fail(name, "is read-only");
        return *this;
    }
    replaceText(control, text);
    if (auto *lookup = qobject_cast<Lookup *>(control))
        lookup->finishTyping();
    if (control) {
        // Typing may have opened another window, so the control's own is made active again. Taking
        // the focus away then runs what the control does when the user leaves it.
        QApplication::setActiveWindow(control->window());
        control->clearFocus();
    }
    return *this;
}

Window &Window::pick(const QString &name, const QString &item)
{
    QWidget *control = reach(name);
    if (auto *lookup = qobject_cast<Lookup *>(control)) {
        bool found = false;
        // The connection ends with this object, so the lambda cannot outlive the local variable it
        // writes to.
        QObject listener;
        QObject::connect(lookup, &Lookup::chosen, &listener, [&] { found = true; });
        type(name, item);
        // A lookup that already showed the item need not emit chosen(), so an equal text is
        // accepted too.
        if (!found && lookup->text() != item)
            fail(name, "does not offer " + item);
    } else if (control) {
        const QStringList offered = items(name);
        if (offered.contains(item))
            chooseItem(control, int(offered.indexOf(item)));
        else
            fail(name, QString("does not offer \"%1\" but: %2").arg(item, offered.join(", ")));
    }
    return *this;
}

Window &Window::tick(const QString &name, bool checked)
{
    // Looking first makes repeated calls harmless, since the steps below only flip the state.
    if (isChecked(name) == checked)
        return *this;
    if (!qobject_cast<QGroupBox *>(find<QObject>(name)))
        return press(name);
    // press() would click the middle of the group box, not its check box, so the space bar is
    // used.
    if (QWidget *group = reach(name))
        QTest::keyClick(group, Qt::Key_Space);
    return *this;
}

Window &Window::key(const QString &name, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // QTest sends keys to the widget it is given, so a control that passes its focus on needs them
    // sent to its proxy.
    if (QWidget *control = reach(name))
        QTest::keyClick(control->focusProxy() ? control->focusProxy() : control, key, modifiers);
    return *this;
}

Window &Window::doubleClick(const QString &name)
{
    if (QWidget *control = reach(name)) {
        // Scrolling controls receive the mouse on their viewport, not on their frame.
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        QTest::mouseDClick(area ? area->viewport() : control, Qt::LeftButton);
    }
    return *this;
}

Window &Window::focus(const QString &name)
{
    reach(name);
    return *this;
}

Window &Window::close()
{
    widget()->close();
    // A window that is deleted on closing is gone after this, and further calls throw.
    settle();
    return *this;
}

QString Window::text(const QString &name) const
{
    auto *control = find<QObject>(name);
    if (const Editor *editor = Editor::of(control))
        return editor->text();
    if (const QTabBar *bar = tabBarOf(control))
        return bar->tabText(bar->currentIndex());
    return control->property(qobject_cast<QComboBox *>(control) ? "currentText" : "text").toString();
}

QStringList Window::items(const QString &name)
{
    auto *control = find<QWidget>(name);
    // The control gets the focus first where it can, so that a list filled at that moment is
    // complete. A disabled or hidden one is read as it stands, without a failure.
    if (control->isEnabled() && control->isVisible())
        reach(name);
    if (const auto *checks = qobject_cast<CheckCombo *>(control))
        return checks->items();

    QStringList texts;
    if (const auto *combo = qobject_cast<QComboBox *>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    } else if (const auto *list = qobject_cast<QListWidget *>(control)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    } else if (const QTabBar *bar = tabBarOf(control)) {
        for (int i = 0; i < bar->count(); ++i)
            texts << bar->tabText(i);
    } else {
        for (const QRadioButton *button : control->findChildren<QRadioButton *>())
            texts << button->text();
    }
    return texts;
}

bool Window::isChecked(const QString &name) const
{
    return find<QObject>(name)->property("checked").toBool();
}

bool Window::isEnabled(const QString &name) const
{
    return find<QObject>(name)->property("enabled").toBool();
}

bool Window::isVisible(const QString &name) const
{
    // Also false for a control on a tab page that is not in front, since this does not turn to it.
    return find<QObject>(name)->property("visible").toBool();
}

QString Window::focused() const
{
    // The focus often sits on an inner part without a name of its own, such as
    // "qt_spinbox_lineedit" in a spin box. Climbing finds the named control around it.
    const QWidget *control = widget()->focusWidget();
    while (control && (control->objectName().isEmpty() || control->objectName().startsWith("qt_")))
        control = control->parentWidget();
    return control ? control->objectName() : QString();
}

Window &Window::screenshot(const QString &path, QSize size)
{
    if (size.isValid())
        widget()->resize(size);
    settle();
    settle(); // The first round's layouts ask for more.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!widget()->grab().save(path))
        fail(path, "could not be written");
    return *this;
}

QWidget *Window::widget() const
{
    if (!m_widget)
        throw Error("The window is not open");
    return m_widget;
}

QObject *Window::findObject(const QString &name, bool (*isWanted)(QObject *)) const
{
    // A form's own components are tried first, then all children, then menu items. The first match
    // wins, and an empty name matches any object of the wanted kind.
    QList<QObject *> candidates;
    if (const auto *form = qobject_cast<Form *>(widget()))
        candidates = form->components();
    candidates += widget()->findChildren<QObject *>();
    // The menu items of a panel that is shown as a dialog stay with the form that made them.
    for (const QMenu *menu : widget()->findChildren<QMenu *>()) {
        for (QAction *item : menu->actions())
            candidates << item;
    }
    for (QObject *candidate : candidates) {
        if ((name.isEmpty() || candidate->objectName() == name) && isWanted(candidate))
            return candidate;
    }
    throw Error(QString("%1 has no control \"%2\" of the wanted kind").arg(widget()->objectName(), name));
}

GridDriver Window::grid(const QString &name)
{
    auto *grid = find<DataGrid>(name);
    turnToPageOf(grid, widget());
    return GridDriver(grid);
}

QWidget *Window::reach(const QString &name)
{
    auto *control = find<QWidget>(name);
    // The page is turned before the check, as controls on a page behind are not visible. Callers
    // get null after a failure and must skip their action.
    turnToPageOf(control, widget());
    if (!control->isVisible() || !control->isEnabled()) {
        fail(name, control->isVisible() ? "is disabled" : "is hidden");
        return nullptr;
    }
    QApplication::setActiveWindow(control->window());
    if (control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::MouseFocusReason);
    return control;
}

} // namespace quvex::test

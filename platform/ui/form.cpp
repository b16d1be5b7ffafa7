/*
 * Creates the controls of a window, finds them again by name, and carries the window from first
 * show to agreed close. The factory methods pass through `adopt`, which names a component, marks
 * its maker and records it; lookups, guarded actions and editor lists read that record. `accept`,
 * `reject` and closing by the window frame meet in `closeEvent`, which may refuse, and `showModal`
 * reports what is left in `m_accepted`. An application-wide key filter, installed with the first
 * form, lets Alt and a letter press a form's button before a menu takes the key.
 */
#include "platform/ui/form.h"

#include "platform/core/errors.h"
#include "platform/data/memory_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace quvex {

namespace {

constexpr int narrowestDialog = 320;
constexpr char makerProperty[] = "madeByForm";

QString captionOf(QObject *control)
{
    if (const Editor *editor = Editor::of(control)) {
        // Only editors that act like a switch give a caption here. An ordinary input returns an
        // empty one, so its label text cannot turn it into a guarded action.
        const bool isSwitch = qobject_cast<QAbstractButton *>(control) || editor->kind() == Editor::Kind::RadioGroup;
        return isSwitch ? editor->caption() : QString();
    }
    if (const auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (const auto *action = qobject_cast<QAction *>(control))
        return action->text();
    return {};
}

Button *defaultButtonOf(const QWidget *form)
{
    for (Button *button : form->findChildren<Button *>()) {
        // The search goes through nested widgets too. Comparing windows leaves out buttons in a
        // separate window owned by this form, and the visibility test skips a default button on a
        // tab page that is not showing.
        if (button->isDefault() && button->window() == form->window() && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

/// Alt and a letter, the only keys that press a button by its letter.
bool isMnemonicKey(const QKeyEvent *event)
{
    // The keypad flag is masked out, but any other extra modifier fails the comparison: Alt+O
    // qualifies, Ctrl+Alt+O and Alt+Shift+O do not.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::AltModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
}

/// The button or check box of `form` whose letter is the key, where the user can reach it.
QAbstractButton *mnemonicOf(const Form *form, const QKeyEvent *event)
{
    // Built in the form that `QKeySequence::mnemonic` returns, so the caption "确 定(&O)" matches
    // Alt+O. If two reachable buttons share a letter, the first in child order wins; buttons
    // belonging to a nested form are left to that form.
    const QKeySequence wanted(Qt::ALT | Qt::Key(event->key()));
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == wanted
            && Form::of(button) == form)
            return button;
    }
    return nullptr;
}

/// The form that the key is meant for: the one that has the focus or, when nothing in the window has it, the only
/// window in sight that has a button with that letter.
const Form *formFor(QObject *receiver, const QKeyEvent *event)
{
    if (const auto *form = qobject_cast<const Form *>(receiver))
        return form;
    // An application filter also sees events sent to objects that are not widgets, such as
    // `QWindow`; the cast below is valid only after this test.
    if (!receiver->isWidgetType())
        return nullptr;
    // A widget inside a window but outside any form ends the search with null, so the key keeps
    // its usual meaning there. Only a top-level window receiving the key itself goes on to the
    // search below.
    if (const Form *form = Form::of(receiver); form || !static_cast<QWidget *>(receiver)->isWindow())
        return form;
    const Form *only = nullptr;
    for (const Form *form : receiver->findChildren<Form *>()) {
        if (form->isVisible() && mnemonicOf(form, event)) {
            // A second form with the same letter makes the choice ambiguous, so neither gets the
            // key.
            if (only)
                return nullptr;
            only = form;
        }
    }
    return only;
}

/// Alt and a letter press the button of the window being worked in before any menu of the main window that has the
/// same letter, as in other desktop programs; the menus keep their letters wherever no window has them.
class Mnemonics : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        // The static initializer runs once, however many forms are made, so a key is not handled
        // by several filters. It needs an existing `QApplication`, which then owns the filter.
        static const bool installed = [] {
            qApp->installEventFilter(new Mnemonics(qApp));
            return true;
        }();
        Q_UNUSED(installed);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isMnemonicKey(key))
            return false;
        const Form *form = formFor(receiver, key);
        QAbstractButton *button = form ? mnemonicOf(form, key) : nullptr;
        if (!button)
            return false;
        // Qt sends `ShortcutOverride` before it tries shortcuts. Accepting it keeps a menu from
        // taking the letter and makes Qt deliver the key as an ordinary `KeyPress`, which is where
        // the button is pressed. Acting on both events would click twice.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            // Focus moves before the click, so an editor being typed in is left before the
            // button's handler runs.
            button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        }
        return true;
    }
};

/// Over the window that the user is working in, and never beyond the screen.
void placeAsDialog(QWidget &dialog)
{
    const QWidget *over = QApplication::activeWindow();
    const QRect screen = (over ? over : &dialog)->screen()->availableGeometry();
    // `WA_Resized` is set once a size was given explicitly, as `setDesignedSize` does through
    // `resize`. Otherwise the content decides, with a minimum width.
    const QSize wanted =
        dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint().expandedTo({narrowestDialog, 0});
    QRect place({}, wanted.boundedTo(screen.size()));
    place.moveCenter(over ? over->geometry().center() : screen.center());
    // `right()` is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a dialog 800
    // wide may start at 1120 at most. Limiting the size to the screen beforehand keeps the upper
    // bound from falling below the lower one.
    place.moveTo(qBound(screen.left(), place.left(), screen.right() + 1 - place.width()),
                 qBound(screen.top(), place.top(), screen.bottom() + 1 - place.height()));
    dialog.setGeometry(place);
    // A dialog without an owner must still stay above the window that it blocks.
    if (over && over != &dialog && !dialog.parentWidget() && dialog.winId())
        dialog.windowHandle()->setTransientParent(over->windowHandle());
}

} // namespace

Form::Form(QWidget *owner, const QString &name, const QString &caption) : QWidget(owner), m_shelf(new QWidget(this))
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    m_shelf->hide();
    Mnemonics::install();
}

Form::~Form()
{
    // The derived form is gone by now, so its handlers must not hear of the focus and the pages going too.
    for (Editor *editor : editors())
        editor->clearHandlers();
    // Handlers connected by `on` have the form as their receiver. `QWidget` deletes its children
    // before `QObject` drops the connections, so without this a signal sent by a dying child would
    // still reach them.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

Form *Form::of(const QObject *control)
{
    for (const QObject *object = control; object; object = object->parent()) {
        // The maker mark is tried before the parent at each step, so a control moved into another
        // window still leads to the form that created it. A form without a mark or an enclosing
        // form yields null for itself.
        if (auto *maker = object->property(makerProperty).value<Form *>())
            return maker;
        if (auto *form = qobject_cast<Form *>(object->parent()))
            return form;
    }
    return nullptr;
}

void Form::setContent(const LayoutItem &content)
{
    layOut(this, content, windowMargin);
}

void Form::setDesignedSize(int width, int height)
{
    m_designedSize = {width, height};
    resize(m_designedSize);
}

QSize Form::sizeHint() const
{
    // The designed size grows where the content needs more: 400 x 300 with a minimum of 500 x 200
    // gives 500 x 300. An unset `QSize` is invalid and falls back to the layout's hint.
    return m_designedSize.isValid() ? m_designedSize.expandedTo(minimumSizeHint()) : QWidget::sizeHint();
}

void Form::adopt(QObject *component, const QString &name)
{
    component->setObjectName(name);
    component->setProperty(makerProperty, QVariant::fromValue(this));
    if (auto *popup = qobject_cast<QMenu *>(component))
        popup->setParent(this, popup->windowFlags());
    else if (auto *widget = qobject_cast<QWidget *>(component))
        widget->setParent(m_shelf);
    else
        component->setParent(this);
    // Held as a `QPointer`, so a component deleted early becomes null here and `components` skips
    // it.
    m_components << component;
}

Edit *Form::edit(const QString &name, const QString &caption)
{
    return add(new Edit(caption), name);
}

Edit *Form::numberEdit(const QString &name, const QString &caption, const QString &characters)
{
    return edit(name, caption)->numeric(characters);
}

Edit *Form::buttonEdit(const QString &name, const QString &caption, Handler onButton)
{
    return edit(name, caption)->withButton(std::move(onButton));
}

Edit *Form::searchEdit(const QString &name, const QString &caption, const Handler &onSearch)
{
    return edit(name, caption)->withButton(onSearch, "search")->onEnter(onSearch);
}

Memo *Form::memo(const QString &name, const QString &caption)
{
    return add(new Memo(caption), name);
}

Combo *Form::combo(const QString &name, const QString &caption, const QStringList &items)
{
    return add(new Combo(caption, items), name);
}

CheckCombo *Form::checkCombo(const QString &name, const QString &caption, const QStringList &items)
{
    return add(new CheckCombo(caption, items), name);
}

Lookup *Form::lookup(const QString &name, const QString &caption, const LookupSource &source)
{
    return add(new Lookup(caption, source), name);
}

DateEdit *Form::dateEdit(const QString &name, const QString &caption)
{
    return add(new DateEdit(caption, DateEdit::Shows::Date), name);
}

DateEdit *Form::monthEdit(const QString &name, const QString &caption)
{
    return add(new DateEdit(caption, DateEdit::Shows::Month), name);
}

DateEdit *Form::timeEdit(const QString &name, const QString &caption)
{
    return add(new DateEdit(caption, DateEdit::Shows::Time), name);
}

Spin *Form::spin(const QString &name, const QString &caption, double minimum, double maximum)
{
    return add(new Spin(caption, minimum, maximum), name);
}

Check *Form::check(const QString &name, const QString &caption)
{
    return add(new Check(caption), name);
}

CheckGroup *Form::checkGroup(const QString &name, const QString &caption)
{
    return add(new CheckGroup(caption), name);
}

Radio *Form::radio(const QString &name, const QString &caption)
{
    return add(new Radio(caption), name);
}

RadioGroup *Form::radioGroup(const QString &name, const QString &caption, const QStringList &items)
{
    return add(new RadioGroup(caption, items), name);
}

ListBox *Form::listBox(const QString &name, const QStringList &items)
{
    return add(new ListBox(items), name);
}

Label *Form::label(const QString &name, const QString &text)
{
    return add(new Label(text), name);
}

Picture *Form::picture(const QString &name)
{
    return add(new Picture, name);
}

QTabWidget *Form::tabs(const QString &name)
{
    return add(new QTabWidget, name);
}

QTabBar *Form::tabBar(const QString &name, const QStringList &titles)
{
    auto *bar = add(new QTabBar, name);
    bar->setExpanding(false);
    for (const QString &title : titles)
        bar->addTab(title);
    return bar;
}

QWidget *Form::panel(const QString &name, const LayoutItem &content)
{
    auto *panel = add(new QWidget, name);
    layOut(panel, content);
    return panel;
}

Button *Form::button(const QString &name, const QString &caption, Handler onClick)
{
    return add(new Button(caption, std::move(onClick)), name);
}

Button *Form::okButton(const QString &name, const QString &caption, Handler onAccept)
{
    Button *ok = button(name, caption)->asDefault();
    // The handler is attached after creation because it needs the button's own pointer. `endModal`
    // is reached only when `onAccept` returns normally; an exception leaves the dialog open.
    return ok->onClick([ok, onAccept = std::move(onAccept)] {
        if (onAccept)
            onAccept();
        endModal(ok, true);
    });
}

Button *Form::cancelButton(const QString &name, const QString &caption)
{
    Button *cancel = button(name, caption);
    return cancel->onClick([cancel] { endModal(cancel, false); });
}

Button *Form::closeButton(const QString &name, const QString &caption)
{
    return cancelButton(name, caption);
}

Action *Form::action(const QString &name, const QString &caption, Handler onClick)
{
    return add(new Action(caption, std::move(onClick)), name);
}

QMenu *Form::menu(const QString &name, const QList<QAction *> &items)
{
    return add(makeMenu(items), name);
}

QMenu *Form::popupMenu(QWidget *target, const QList<QAction *> &items)
{
    // The target must have its name by now: "gridList" gives a menu called "gridListMenu".
    QMenu *popup = menu(target->objectName() + "Menu", items);
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup is the context object, so the connection ends with the menu. The signal's own
    // position is relative to the target, while `popup` wants screen coordinates, hence the cursor
    // position.
    connect(target, &QWidget::customContextMenuRequested, popup, [popup] { popup->popup(QCursor::pos()); });
    return popup;
}

void Form::shortcut(const QKeySequence &key, Handler handler, QWidget *scope)
{
    auto *shortcut = new QShortcut(key, scope ? scope : this);
    // The key works only while the focus is in the shortcut's parent or its children, so two forms
    // in one window can use the same key.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    on(shortcut, &QShortcut::activated, std::move(handler));
}

QList<QObject *> Form::components() const
{
    QList<QObject *> alive;
    for (QObject *component : m_components) {
        if (component)
            alive << component;
    }
    return alive;
}

QList<Editor *> Form::editors() const
{
    QList<Editor *> found;
    for (QObject *component : components()) {
        if (Editor *editor = Editor::of(component))
            found << editor;
    }
    return found;
}

QObject *Form::component(const QString &name) const
{
    for (QObject *component : components()) {
        // Case does not matter here, unlike in `published`, which compares names exactly. With
        // duplicate names the earliest component is returned.
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

QList<Form::GuardedAction> Form::guardedActions() const
{
    QList<GuardedAction> actions;
    for (QObject *component : components()) {
        if (const QString caption = captionOf(component); isGuardedCaption(caption))
            actions.append({component->objectName(), caption});
    }
    return actions;
}

void Form::publish(const QString &name, std::function<QVariant()> read)
{
    m_published.emplaceBack(name, std::move(read));
}

QStringList Form::publishedNames() const
{
    QStringList names;
    for (const auto &[name, read] : m_published)
        names << name;
    return names;
}

QVariant Form::published(const QString &name) const
{
    const qsizetype index = publishedNames().indexOf(name);
    if (index < 0)
        throw Error(QString("属性 %1 不存在").arg(name));
    // `publishedNames` keeps the order of `m_published`, so its index fits both. The reader runs
    // at each call and gives the value of that moment.
    return m_published[index].second();
}

bool Form::showModal()
{
    // Whoever shows a dialog reads it out afterwards, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Dialog | (windowFlags() & Qt::FramelessWindowHint));
    setWindowModality(Qt::ApplicationModal);
    placeAsDialog(*this);
    // Cleared for each showing, so a form shown a second time does not report the earlier result.
    m_accepted = false;
    // The form may be deleted while the modal loop runs; its member is read only if it still
    // exists, and a vanished form counts as not accepted.
    const QPointer alive(this);
    Desktop::current().runModal(*this);
    return alive && m_accepted;
}

void Form::accept()
{
    // Set before closing, because `closeEvent` takes it back when the close is refused.
    m_accepted = true;
    close();
}

void Form::reject()
{
    m_accepted = false;
    close();
}

Form::Leaving Form::askBeforeLeaving()
{
    return askBeforeLeaving([this] { return holdsChanges(); }, [this] { saveChanges(); });
}

Form::Leaving Form::askBeforeLeaving(const std::function<bool()> &holdsChanges, const Handler &saveChanges)
{
    if (!holdsChanges())
        return Leaving::Go;
    // A caption such as "单位" becomes "【单位】"; one that already starts with the bracket is left as
    // it is.
    const QString name = caption().startsWith(u'【') ? caption() : "【" + caption() + "】";
    const QString question = name + "的数据已经变更，是否保存？";
    switch (
        messageBox({question, "提示", MessageIcon::Question, {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Yes})) {
    case Answer::Yes:
        saveChanges();
        // Saving may return without having stored the input, so the changes are checked again: if
        // some remain, the user stays instead of losing them.
        return holdsChanges() ? Leaving::Stay : Leaving::Saved;
    case Answer::No:
        return Leaving::Go;
    default:
        return Leaving::Stay;
    }
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever a hidden form reappears. The flag is set before `FormShow`
    // runs, so even a failed first run is not repeated, and `skipFormShow` has an effect only
    // before the first showing.
    if (std::exchange(m_wasShown, true))
        return;
    orderTabsByLayout(this);
    if (!m_skipFormShow)
        guarded([this] { FormShow(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    bool agreed = false;
    // `agreed` becomes true only if both checks finish and consent, so an exception in saving or
    // in the query counts as a refusal. `FormCloseQuery` is not asked when the user chose to stay.
    guarded([&] { agreed = askBeforeLeaving() != Leaving::Stay && FormCloseQuery(); });
    event->setAccepted(agreed);
    // A refusal also withdraws an earlier `accept`; otherwise a dialog kept open and then ended in
    // another way could still report acceptance.
    if (agreed)
        emit closed();
    else
        m_accepted = false;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && isModal()) {
        reject();
    } else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        // Enter does not reach the base class. With no default button it moves the focus on from
        // an editor, and elsewhere it does nothing, but the event stays accepted and does not
        // travel to the parent.
        QWidget::keyPressEvent(event);
    } else if (Button *button = defaultButtonOf(this)) {
        button->click();
    } else if (Editor::of(focusWidget())) {
        focusNextChild();
    }
}

QVariantList inputValues(const QList<Editor *> &editors, const MemoryTable *rows)
{
    // Two results are comparable only if taken with the same editors in the same order. Three
    // editors and two rows of four values give 11 entries, so an added or removed row already
    // shows in the length.
    QVariantList values;
    for (const Editor *editor : editors)
        values << editor->value();
    if (rows) {
        for (const DataRow &row : rows->rows()) {
            for (const auto &[field, value] : row.values())
                values << value;
        }
    }
    return values;
}

void enableAll(const QList<QObject *> &controls, bool enabled)
{
    for (QObject *control : controls) {
        // Set as a property because widgets and actions both have "enabled" but share no base
        // class that declares it. Null entries are skipped.
        if (control)
            control->setProperty("enabled", enabled);
    }
}

} // namespace quvex

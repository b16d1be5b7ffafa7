#pragma once

#include "platform/ui/buttons.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/editors.h"
#include "platform/ui/layout.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace quvex {

class MemoryTable;

/// A window of the program: docked, an MDI child or modal. It makes its controls, each under the name by which
/// rights, flow conditions and tests know it, and lays them out with `setContent`. A control that no layout
/// places stays out of sight. Derived forms need no Q_OBJECT. See docs/windows.md.
class Form : public QWidget
{
    Q_OBJECT

public:
    /// `name` is the class name without its "T": "Frm_Unit_List".
    Form(QWidget *owner, const QString &name, const QString &caption);
    ~Form() override;

    /// The form that made a control, or else the nearest one around it.
    static Form *of(const QObject *control);

    QString name() const { return objectName(); }
    QString className() const { return "T" + name(); }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    void setContent(const LayoutItem &content);
    /// Its size as a window of its own. A dialog without one is as large as its content needs.
    void setDesignedSize(int width, int height);
    QSize sizeHint() const override;

    // Controls.

    Edit *edit(const QString &name, const QString &caption = {});
    Edit *numberEdit(const QString &name, const QString &caption = {}, const QString &characters = keys::decimal);
    Edit *buttonEdit(const QString &name, const QString &caption, Handler onButton);
    /// Its button and Enter both search.
    Edit *searchEdit(const QString &name, const QString &caption, const Handler &onSearch);
    Memo *memo(const QString &name, const QString &caption = {});
    Combo *combo(const QString &name, const QString &caption = {}, const QStringList &items = {});
    CheckCombo *checkCombo(const QString &name, const QString &caption = {}, const QStringList &items = {});
    Lookup *lookup(const QString &name, const QString &caption, const LookupSource &source = {});
    DateEdit *dateEdit(const QString &name, const QString &caption = {});
    DateEdit *monthEdit(const QString &name, const QString &caption = {});
    DateEdit *timeEdit(const QString &name, const QString &caption = {});
    Spin *spin(const QString &name, const QString &caption, double minimum = 0, double maximum = 999999);
    Check *check(const QString &name, const QString &caption);
    CheckGroup *checkGroup(const QString &name, const QString &caption);
    Radio *radio(const QString &name, const QString &caption);
    RadioGroup *radioGroup(const QString &name, const QString &caption, const QStringList &items);
    ListBox *listBox(const QString &name, const QStringList &items = {});
    Label *label(const QString &name, const QString &text = {});
    Picture *picture(const QString &name);
    QTabWidget *tabs(const QString &name);
    /// Tabs without pages, which choose what one grid shows.
    QTabBar *tabBar(const QString &name, const QStringList &titles = {});
    /// A part that is shown, hidden or disabled as a whole, or kept for `ShowPanelAsDialog`.
    QWidget *panel(const QString &name, const LayoutItem &content);

    Button *button(const QString &name, const QString &caption, Handler onClick = {});
    /// Ends its dialog with OK, unless `onAccept` refuses. Enter presses it.
    Button *okButton(const QString &name = "btnOK", const QString &caption = "确 定(&O)", Handler onAccept = {});
    Button *cancelButton(const QString &name = "btnCancel", const QString &caption = "取 消(&C)");
    Button *closeButton(const QString &name = "btnClose", const QString &caption = "关 闭(&X)");
    Action *action(const QString &name, const QString &caption, Handler onClick = {});
    /// Null among the items is a separator.
    QMenu *menu(const QString &name, const QList<QAction *> &items);
    /// Opens the items on a right click in `target`.
    QMenu *popupMenu(QWidget *target, const QList<QAction *> &items);
    /// A key that works while the focus is inside `scope`, or anywhere in the form.
    void shortcut(const QKeySequence &key, Handler handler, QWidget *scope = nullptr);

    /// Makes any other widget or object a named component of the form: `add(new QProgressBar, "pbDownload")`.
    template <class T>
    T *add(T *component, const QString &name)
    {
        adopt(component, name);
        return component;
    }

    /// `connect`, with the handler inside the guard. It takes the signal's arguments or none.
    template <class Sender, class Signal, class Function>
    void on(Sender *sender, Signal signal, Function handler)
    {
        if constexpr (std::is_invocable_v<Function>)
            connect(sender, signal, this, [handler] { guarded(handler); });
        else
            connectWithArguments(sender, signal, handler);
    }

    // What the shell and the workflow read.

    /// In the order of their creation.
    QList<QObject *> components() const;
    QList<Editor *> editors() const;
    /// Null when there is none. Editors have the properties "Text", "Checked" and "ItemIndex", as their kind allows.
    QObject *component(const QString &name) const;

    struct GuardedAction
    {
        QString name;
        QString caption;
    };
    /// The buttons, check boxes, radio controls and menu items whose caption ends in "*".
    QList<GuardedAction> guardedActions() const;

    /// Offers a value to flow conditions under a name that begins with "_".
    void publish(const QString &name, std::function<QVariant()> read);
    QStringList publishedNames() const;
    /// Throws `Error` for a name that was not published.
    QVariant published(const QString &name) const;

    // Showing and closing.

    /// Shows it as a modal dialog; true when it was ended by `accept`.
    bool showModal();
    void accept();
    void reject();
    /// `FormShow` will not run.
    void skipFormShow() { m_skipFormShow = true; }

    /// What the user chose about input that is not saved: it is saved, or to be dropped, or he stays with it.
    enum class Leaving { Go, Saved, Stay };
    /// While `holdsChanges()`, asks whether to save the input (是), drop it (否) or stay (取消); else it goes. Closing
    /// the window asks by itself, in whatever way it is closed; an editor's 返回 asks too.
    Leaving askBeforeLeaving();
    /// The same about a part of the window, such as one of its pages.
    Leaving askBeforeLeaving(const std::function<bool()> &holdsChanges, const Handler &saveChanges);

signals:
    /// It has agreed to close; whoever shows it takes it away.
    void closed();

protected:
    /// Runs once, inside the guard, when the form is first shown.
    virtual void FormShow() {}
    /// Return false, or refuse, to stay open.
    virtual bool FormCloseQuery() { return true; }
    /// Whether leaving would lose what the user has typed or chosen. An editor that saves overrides it and
    /// `saveChanges`; it may store what is being typed into a cell first.
    virtual bool holdsChanges() { return false; }
    /// Saves the input as the window's 保存 does. A refusal keeps the window as it is.
    virtual void saveChanges() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void adopt(QObject *component, const QString &name);

    template <class Sender, class Owner, class... Arguments, class Function>
    void connectWithArguments(Sender *sender, void (Owner::*signal)(Arguments...), Function handler)
    {
        connect(sender, signal, this, [handler](Arguments... arguments) { guarded([&] { handler(arguments...); }); });
    }

    QWidget *m_shelf;
    QList<QPointer<QObject>> m_components;
    QList<std::pair<QString, std::function<QVariant()>>> m_published;
    QSize m_designedSize;
    bool m_accepted = false;
    bool m_wasShown = false;
    bool m_skipFormShow = false;
};

/// The values of the editors and of the rows, to tell later whether the user has changed any.
QVariantList inputValues(const QList<Editor *> &editors, const MemoryTable *rows = nullptr);

/// Enables or disables several controls at once.
void enableAll(const QList<QObject *> &controls, bool enabled);

} // namespace quvex

#pragma once

#include "platform/ui/guard.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;

namespace quvex {

/// The Tag of a control or form: a number whose meaning is its window's. 0 until set.
int tagOf(const QObject *control);
void setTag(QObject *control, int tag);

/// What all input controls have in common. Setting a value from the program never runs `onChange`; only the user does.
class Editor
{
public:
    enum class Kind {
        Edit,
        ButtonEdit,
        Memo,
        Combo,
        Lookup,
        CheckCombo,
        Date,
        Spin,
        Check,
        CheckGroup,
        Radio,
        RadioGroup,
        List,
    };
    enum class Event { Change, Enter, Focus, Leave, DoubleClick };

    struct Traits
    {
        QString field;    ///< Empty: the control's name without its prefix.
        QString unit;     ///< Shown behind the editor.
        QVariant initial; ///< What `reset` puts in.
        bool required = false;
        bool stored = true; ///< False for a value that a window shows but does not write.
        int chars = 0;      ///< The width wanted, in digits; 0 is the kind's usual one.
    };

    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;
    virtual ~Editor();

    /// Null when the object is no editor.
    static Editor *of(QObject *object) { return dynamic_cast<Editor *>(object); }

    virtual Kind kind() const = 0;
    /// What a statement would store: text, bool, number, QDateTime or a lookup's key; invalid for no date or key.
    virtual QVariant value() const { return text(); }
    /// An invalid value empties the editor.
    virtual void setValue(const QVariant &value) = 0;
    /// What the user sees.
    virtual QString text() const = 0;
    virtual void setLocked(bool locked) { m_widget->setEnabled(!locked); }
    /// Takes no more text than this from the user, or than an earlier limit. Editors without free text ignore it.
    virtual void limitLength(int /*characters*/) {}

    QString trimmed() const { return text().trimmed(); }
    bool isBlank() const { return trimmed().isEmpty(); }
    /// The text as a number; 0 when it is empty or no number.
    double number() const;
    void reset() { setValue(traits.initial); }

    QWidget *widget() const { return m_widget; }
    QString fieldName() const;
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    /// The label that layouts put in front; it hides and shows with the editor. Null when there is none.
    QLabel *label();
    /// Paints the label of a required editor red, or normal again.
    void markRequired(bool marked);

    void addHandler(Event event, Handler handler);
    void addKeyHandler(Qt::Key key, Handler handler);
    bool hasHandler(Event event) const;
    void clearHandlers();

    Traits traits;

protected:
    Editor(QWidget *widget, QString caption);

    /// Runs the handlers of an event inside the guard; false when there is none.
    bool notify(Event event);
    /// Also takes the keys and clicks of an inner widget as the editor's own.
    void watch(QWidget *inner);
    /// Called before the handlers of Enter and Leave, to take over what has been typed.
    virtual void finishTyping() {}
    /// Check boxes and groups show their caption themselves.
    virtual bool showCaption(const QString & /*caption*/) { return false; }
    QSize sizeFor(int usualChars, int extraPixels = 0) const;

private:
    class Watcher;

    QWidget *m_widget;
    Watcher *m_watcher;
    QString m_caption;
    QPointer<QWidget> m_label;
};

/// The options that every editor takes where it is declared: `edit("edtCode", "编码")->required()->chars(8)`.
template <class Self>
class EditorOptions
{
public:
    Self *required() { return set(&Editor::Traits::required, true); }
    /// The column it shows, when its name does not say so.
    Self *field(const QString &name) { return set(&Editor::Traits::field, name); }
    /// Shown from its column but never written back, such as a joined name.
    Self *notStored() { return set(&Editor::Traits::stored, false); }
    Self *unit(const QString &text) { return set(&Editor::Traits::unit, text); }
    Self *chars(int digits) { return set(&Editor::Traits::chars, digits); }
    /// The value now, and after each `reset` (a master list's New).
    Self *initially(const QVariant &value)
    {
        self()->setValue(value);
        return set(&Editor::Traits::initial, value);
    }
    Self *tag(int tag) { return setTag(self(), tag), self(); }
    Self *hint(const QString &text) { return self()->setToolTip(text), self(); }
    Self *readOnly() { return self()->setLocked(true), self(); }
    Self *maxChars(int characters) { return self()->limitLength(characters), self(); }
    Self *disabled() { return self()->setEnabled(false), self(); }
    Self *hidden() { return self()->hide(), self(); }

    /// The user changed the value.
    Self *onChange(Handler handler) { return on(Editor::Event::Change, std::move(handler)); }
    /// The Enter key; without a handler it presses the dialog's default button or moves on.
    Self *onEnter(Handler handler) { return on(Editor::Event::Enter, std::move(handler)); }
    Self *onFocus(Handler handler) { return on(Editor::Event::Focus, std::move(handler)); }
    Self *onLeave(Handler handler) { return on(Editor::Event::Leave, std::move(handler)); }
    Self *onDoubleClick(Handler handler) { return on(Editor::Event::DoubleClick, std::move(handler)); }
    /// Runs in place of what the key would do.
    Self *onKey(Qt::Key key, Handler handler) { return self()->addKeyHandler(key, std::move(handler)), self(); }

private:
    Self *self() { return static_cast<Self *>(this); }
    Self *on(Editor::Event event, Handler handler) { return self()->addHandler(event, std::move(handler)), self(); }
    template <class T>
    Self *set(T Editor::Traits::*member, const T &value)
    {
        self()->traits.*member = value;
        return self();
    }
};

} // namespace quvex

/*
 * Adapts Qt's single-line and multi-line text widgets to the common editor interface. Program
 * values enter through `setValue`, while user input passes the key filter or length limit and is
 * then announced as a change. `LineEditor` supplies the size and the optional side button, `Edit`
 * builds filtering and number conversion on it, and `Memo` stands apart because its Qt base has
 * neither a validator nor a length limit.
 */
#include "platform/ui/text_editors.h"

#include "platform/core/number_format.h"
#include "platform/core/numbers.h"
#include "platform/data/value.h"
#include "platform/ui/icons.h"
#include "platform/ui/style.h"

#include <QAction>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QValidator>

namespace quvex {

LineEditor::LineEditor(const QString &caption, QWidget *parent) : QLineEdit(parent), Editor(this, caption)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize LineEditor::sizeHint() const
{
    return sizeFor(usualChars(), m_sideButton ? metrics::arrowWidth : 0);
}

QSize LineEditor::minimumSizeHint() const
{
    // Dates and what was given a width are of no use when cut.
    const bool keepsWidth = traits.chars > 0 || kind() == Kind::Date;
    // Other editors may shrink to six characters plus the button.
    return keepsWidth ? sizeHint() : sizeFor(6, m_sideButton ? metrics::arrowWidth : 0);
}

// There is at most one button: a second call replaces the first together with its handler.
void LineEditor::addSideButton(const QString &iconName, Handler handler)
{
    delete m_sideButton;
    m_sideButton = addAction(icon(iconName), TrailingPosition);
    connect(m_sideButton, &QAction::triggered, this, [this, handler = std::move(handler)] {
        // Triggering by mouse does not focus the editor by itself, so it takes the focus before
        // the handler runs.
        setFocus();
        guarded(handler);
    });
}

void LineEditor::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier);
    // Without a button both keys go on to `QLineEdit` like any other.
    if (m_sideButton && (altDown || event->key() == Qt::Key_F4))
        m_sideButton->trigger();
    else
        QLineEdit::keyPressEvent(event);
}

// Checks characters one by one, not the text as a whole: "1.2.3" passes a decimal filter. As the
// result is never `Intermediate`, one wrong character makes the line edit refuse the whole paste.
class Edit::Filter : public QValidator
{
public:
    using QValidator::QValidator;

    QString accepted;
    bool upperCase = false;

    State validate(QString &input, int &) const override
    {
        // Done before the check, so a filter that lists only capitals also takes "ab", as "AB".
        if (upperCase)
            input = input.toUpper();
        const auto isAccepted = [this](QChar character) { return accepted.contains(character); };
        return accepted.isEmpty() || std::all_of(input.cbegin(), input.cend(), isAccepted) ? Acceptable : Invalid;
    }
};

Edit::Edit(const QString &caption, QWidget *parent) : LineEditor(caption, parent), m_filter(new Filter(this))
{
    setValidator(m_filter);
    // Qt emits `textEdited` for user input but not for `setText`, so `setValue` announces nothing.
    connect(this, &QLineEdit::textEdited, this, [this] { notify(Event::Change); });
}

Edit *Edit::accepts(const QString &characters)
{
    // An empty string lifts the filter. Text already in the field is not checked again here.
    m_filter->accepted = characters;
    // An input method would only get in the way of digits.
    setAttribute(Qt::WA_InputMethodEnabled, characters.isEmpty());
    return this;
}

// The default characters have no minus sign; negative numbers need `keys::signedDecimal`.
Edit *Edit::numeric(const QString &characters)
{
    m_numeric = true;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return accepts(characters);
}

Edit *Edit::upperCase()
{
    m_filter->upperCase = true;
    return this;
}

Edit *Edit::password()
{
    setEchoMode(Password);
    return this;
}

Edit *Edit::placeholder(const QString &text)
{
    setPlaceholderText(text);
    return this;
}

Edit *Edit::withButton(Handler handler, const QString &iconName)
{
    addSideButton(iconName, std::move(handler));
    return this;
}

QVariant Edit::value() const
{
    if (!m_numeric)
        return text();
    // An empty number is an invalid variant, which keeps it distinct from 0.
    if (isBlank())
        return {};
    // What is no number stays text, so that it is refused and not stored as 0.
    const std::optional<double> parsed = parseNumber(text());
    return parsed ? QVariant(*parsed) : QVariant(text());
}

Edit *Edit::shows(const QString &look)
{
    m_look = look;
    return this;
}

void Edit::setValue(const QVariant &value)
{
    // The look applies only to what can be read as a number; null and other texts are shown as
    // they are.
    const std::optional<double> number = m_look.isEmpty() || value.isNull() ? std::nullopt : parseNumber(asText(value));
    setText(number ? NumberFormat(m_look).text(*number) : asText(value));
    // `setText` leaves the cursor at the end, which would scroll a long text out of view at its
    // start.
    setCursorPosition(0);
}

void Edit::limitLength(int characters)
{
    // Limits only tighten: 20 followed by 50 stays 20.
    setMaxLength(qMin(characters, maxLength()));
}

Memo::Memo(const QString &caption, QWidget *parent) : QPlainTextEdit(parent), Editor(this, caption)
{
    setTabChangesFocus(true);
    // A scroll area receives its mouse events on the viewport, so watching the memo alone would
    // miss them.
    watch(viewport());
    connect(this, &QPlainTextEdit::textChanged, this, &Memo::textEdited);
}

Memo *Memo::lines(int count)
{
    // Frame and document margin count at top and bottom. Three lines of 15 pixels with a frame of
    // 1 and a margin of 4 give 45 + 10 + 2 = 57. The font is measured now, so set it first.
    setFixedHeight(count * fontMetrics().lineSpacing() + 2 * (frameWidth() + int(document()->documentMargin())) + 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return this;
}

void Memo::setValue(const QVariant &value)
{
    // Unlike `textEdited` of a line edit, `textChanged` also fires for program changes. The flag
    // keeps them from being announced, and also from being cut to the maximum length.
    const QScopedValueRollback setting(m_settingValue, true);
    setPlainText(asText(value));
}

void Memo::textEdited()
{
    if (m_settingValue)
        return;
    if (const int excess = int(text().size()) - m_maxLength; excess > 0) {
        // What was just typed or pasted ends at the cursor.
        const QScopedValueRollback setting(m_settingValue, true);
        QTextCursor cursor = textCursor();
        // With a limit of 10, pasting 5 characters at position 3 of 8 gives 13 and puts the cursor
        // at 8. Positions 5 to 8 are removed, so the text that was there before stays whole.
        cursor.setPosition(qMax(0, cursor.position() - excess), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Reached once per edit and after the cut: the removal fires `textChanged` again, but the flag
    // turns that call away.
    notify(Event::Change);
}

} // namespace quvex

/*
 * Adds events, a caption and a size to input widgets, beside their Qt class. A Watcher filters the
 * events of the widget and of inner parts given to watch, and notify runs the handlers kept in it.
 * On Enter and on leaving, finishTyping runs before the handlers, so they find the settled value.
 * The caption label is made only when label is called, and from then on follows the widget's
 * visibility.
 */
#include "platform/ui/editor.h"

#include "platform/core/numbers.h"
#include "platform/ui/displays.h"
#include "platform/ui/skin.h"
#include "platform/ui/style.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <map>

namespace quvex {

// A control without a tag counts as 0.
int tagOf(const QObject *control)
{
    return control->property("Tag").toInt();
}

void setTag(QObject *control, int tag)
{
    control->setProperty("Tag", tag);
}

/// Turns the widget's events into the editor's, and keeps the handlers.
class Editor::Watcher : public QObject
{
public:
    explicit Watcher(Editor &editor) : m_editor(editor) {}

    // An event may have several handlers, run in the order they were added; a key has one, and a
    // later one replaces it.
    std::multimap<Event, Handler> handlers;
    std::map<int, Handler> keyHandlers;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Tested before the check on `watched`, so a double click on an inner part counts too. It
        // is swallowed only if there is a handler.
        if (event->type() == QEvent::MouseButtonDblClick)
            return m_editor.m_widget->isEnabled() && m_editor.notify(Event::DoubleClick);
        if (watched != m_editor.m_widget)
            return false;

        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(static_cast<QKeyEvent *>(event)->key());
        // The exchange stands first in the condition so that the first visit is recorded whatever
        // the reason for the focus.
        case QEvent::FocusIn:
            // A dialog's first editor gets the focus by the window's activation, which is a visit all the same.
            if (!std::exchange(m_wasVisited, true) || isRealMove(event))
                m_editor.notify(Event::Focus);
            break;
        case QEvent::FocusOut:
            if (isRealMove(event)) {
                m_editor.finishTyping();
                m_editor.notify(Event::Leave);
            }
            break;
        // These events tell of the widget's own showing and hiding, even while its window is not
        // visible.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (m_editor.m_label && m_editor.m_label->parentWidget())
                m_editor.m_label->setVisible(event->type() == QEvent::ShowToParent);
            break;
        default:
            break;
        }
        return false;
    }

private:
    /// A drop-down list or a message box borrows the focus only.
    static bool isRealMove(QEvent *event)
    {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }

    // A key handler takes the key entirely: one for Enter also replaces finishTyping and the Enter
    // event. Without any handler Enter is not swallowed and goes on to the widget.
    bool keyPressed(int key)
    {
        if (const auto found = keyHandlers.find(key); found != keyHandlers.end()) {
            guarded(found->second);
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_editor.finishTyping();
        return m_editor.notify(Event::Enter);
    }

    Editor &m_editor;
    bool m_wasVisited = false;
};

Editor::Editor(QWidget *widget, QString caption)
    : m_widget(widget), m_watcher(new Watcher(*this)), m_caption(std::move(caption))
{
    watch(widget);
}

Editor::~Editor()
{
    // The widget half of the editor lives a little longer and may still signal.
    m_widget->disconnect(m_widget);
    delete m_watcher;
}

// Text that is not a number gives 0, the same as a typed zero.
double Editor::number() const
{
    return parseNumber(text()).value_or(0);
}

QString Editor::fieldName() const
{
    // The listed prefixes are tried before the run of small letters, so "edtqty" gives "qty" and
    // "spnCount" gives "Count".
    static const QRegularExpression prefix("^(edt|cbb|chk|dtp|mmo|redt|dxcgb|[a-z]+)");
    return traits.field.isEmpty() ? m_widget->objectName().remove(prefix) : traits.field;
}

// When showCaption returns true the widget carries the caption itself, and no label is touched.
void Editor::setCaption(const QString &caption)
{
    m_caption = caption;
    if (!showCaption(caption) && m_label)
        label()->setText(caption);
}

// Returns null when there is no caption or the widget shows it itself.
QLabel *Editor::label()
{
    if (!m_label && !m_caption.isEmpty() && !showCaption(m_caption)) {
        auto *label = new Label(m_caption, m_widget->parentWidget());
        label->setBuddy(m_widget);
        // The Watcher could not pass on a hide that came before the label existed. The attribute
        // tells a deliberate hide from a widget that has merely not been shown yet.
        if (m_widget->isHidden() && m_widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            label->hide();
        m_label = label;
    }
    return static_cast<QLabel *>(m_label.data());
}

// Acts only on a label that already exists; an invalid colour restores the normal one.
void Editor::markRequired(bool marked)
{
    if (m_label)
        static_cast<Label *>(m_label.data())->colored(marked && traits.required ? colors::alert : QColor());
}

void Editor::addHandler(Event event, Handler handler)
{
    m_watcher->handlers.emplace(event, std::move(handler));
}

void Editor::addKeyHandler(Qt::Key key, Handler handler)
{
    m_watcher->keyHandlers[key] = std::move(handler);
}

bool Editor::hasHandler(Event event) const
{
    return m_watcher->handlers.contains(event);
}

void Editor::clearHandlers()
{
    m_watcher->handlers.clear();
    m_watcher->keyHandlers.clear();
}

bool Editor::notify(Event event)
{
    const auto [first, last] = m_watcher->handlers.equal_range(event);
    // A copy, because a handler may add or clear handlers, which would upset a walk through the
    // map itself.
    const std::vector<std::pair<Event, Handler>> handlers(first, last);
    // One guard spans the whole loop, so an exception in one handler skips those after it.
    guarded([&] {
        for (const auto &entry : handlers) {
            if (entry.second)
                entry.second();
        }
    });
    return !handlers.empty();
}

void Editor::watch(QWidget *inner)
{
    inner->installEventFilter(m_watcher);
}

// A width set in traits goes before the usual one. Ten digits of 8 pixels with 20 extra come to 80
// + 18 + 20 = 118; the height grows with the font but never falls below controlHeight.
QSize Editor::sizeFor(int usualChars, int extraPixels) const
{
    constexpr int padding = 18;
    const QFontMetrics font = m_widget->fontMetrics();
    const int chars = traits.chars > 0 ? traits.chars : usualChars;
    return {font.horizontalAdvance(QString(chars, '0')) + padding + extraPixels,
            qMax(metrics::controlHeight, font.height() + 8)};
}

} // namespace quvex

#include "platform/ui/buttons.h"

#include "platform/ui/form.h"
#include "platform/ui/icons.h"
#include "platform/ui/style.h"

#include <QKeyEvent>

namespace quvex {

namespace {

constexpr char disabledWhenRefusedProperty[] = "disabledWhenRefused";

RightsCheck rightsCheck;

void runIfAllowed(QObject *control, bool needsRight, const Handler &handler)
{
    // A copy, because the handler may replace itself or close its window.
    guarded([control, needsRight, handler] {
        if (handler && (!needsRight || isActionAllowed(control)))
            handler();
    });
}

} // namespace

bool isGuardedCaption(const QString &caption)
{
    return caption.endsWith('*');
}

void setRightsCheck(RightsCheck check)
{
    rightsCheck = std::move(check);
}

bool isActionAllowed(QObject *control, bool showMessage)
{
    const Form *form = Form::of(control);
    const bool allowed = rightsCheck && form && rightsCheck(control->objectName(), form->name(), showMessage);
    if (!allowed && control->property(disabledWhenRefusedProperty).toBool())
        control->setProperty("enabled", false);
    return allowed;
}

void disableWhenRefused(QObject *control)
{
    control->setProperty(disabledWhenRefusedProperty, true);
}

Button::Button(const QString &caption, Handler handler, QWidget *parent)
    : QToolButton(parent), m_handler(std::move(handler))
{
    setText(caption);
    setIcon(iconForCaption(caption));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize({metrics::iconSize, metrics::iconSize});
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Taking the focus makes the editor that had it finish what was typed.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, &Button::run);
}

Button *Button::onClick(Handler handler)
{
    m_handler = std::move(handler);
    setPopupMode(menu() ? MenuButtonPopup : DelayedPopup);
    return this;
}

Button *Button::withMenu(const QList<QAction *> &items)
{
    setMenu(makeMenu(items, this));
    setPopupMode(m_handler ? MenuButtonPopup : InstantPopup);
    return this;
}

Button *Button::withIcon(const QString &iconName)
{
    setIcon(quvex::icon(iconName));
    return this;
}

Button *Button::hint(const QString &text)
{
    setToolTip(text);
    return this;
}

Button *Button::primary()
{
    m_isPrimary = true;
    return this;
}

Button *Button::asDefault()
{
    m_isDefault = true;
    return primary();
}

Button *Button::checksOwnRight()
{
    m_checksOwnRight = true;
    return this;
}

Button *Button::disabled()
{
    setEnabled(false);
    return this;
}

Button *Button::hidden()
{
    hide();
    return this;
}

QSize Button::sizeHint() const
{
    constexpr int narrowest = 72;
    if (text().isEmpty())
        return {metrics::controlHeight + (menu() ? metrics::arrowWidth : 0), metrics::controlHeight};
    int width = fontMetrics().size(Qt::TextShowMnemonic, text()).width() + 2 * metrics::buttonPadding;
    if (!icon().isNull())
        width += iconSize().width() + metrics::iconGap;
    return {qMax(narrowest, width) + (menu() ? metrics::arrowWidth : 0),
            qMax(metrics::controlHeight, fontMetrics().height() + 8)};
}

void Button::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else if (event->key() == Qt::Key_Down && menu())
        showMenu();
    else
        QToolButton::keyPressEvent(event);
}

void Button::run()
{
    // Events are delivered while a handler waits for the server, so a second click can arrive during the first.
    if (std::exchange(m_running, true))
        return;
    const QPointer alive(this);
    runIfAllowed(this, isGuardedCaption(text()) && !m_checksOwnRight, m_handler);
    if (alive)
        m_running = false;
}

Action::Action(const QString &caption, Handler handler, QObject *parent)
    : QAction(iconForCaption(caption), caption, parent), m_handler(std::move(handler))
{
    connect(this, &QAction::triggered, this,
            [this] { runIfAllowed(this, isGuardedCaption(text()) && !m_checksOwnRight, m_handler); });
}

Action *Action::onClick(Handler handler)
{
    m_handler = std::move(handler);
    return this;
}

Action *Action::withIcon(const QString &iconName)
{
    setIcon(quvex::icon(iconName));
    return this;
}

Action *Action::checksOwnRight()
{
    m_checksOwnRight = true;
    return this;
}

Action *Action::hidden()
{
    setVisible(false);
    return this;
}

QMenu *makeMenu(const QList<QAction *> &items, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (QAction *item : items) {
        if (item)
            menu->addAction(item);
        else
            menu->addSeparator();
    }
    return menu;
}

} // namespace quvex

#pragma once

#include "platform/ui/guard.h"

#include <QAction>
#include <QToolButton>

namespace quvex {

/// A caption that ends in "*" marks a guarded action: one that needs a right of the user's role.
bool isGuardedCaption(const QString &caption);

/// The shell's answer to "may this user use that action of that form?". Until one is set, nobody may.
using RightsCheck = std::function<bool(const QString &actionName, const QString &formName, bool showMessage)>;
void setRightsCheck(RightsCheck check);

/// Asks the rights check about a control of a form, whatever its caption.
bool isActionAllowed(QObject *control, bool showMessage = true);
/// From now on a refused right also disables the control.
void disableWhenRefused(QObject *control);

/// A button whose handler runs inside the guard, never twice at a time, and for a guarded caption only with the
/// right. It takes the icon that fits its caption.
class Button : public QToolButton
{
    Q_OBJECT

public:
    explicit Button(const QString &caption, Handler handler = {}, QWidget *parent = nullptr);

    Button *onClick(Handler handler);
    /// Makes it a split button. Without a handler of its own the whole button opens the menu. Null is a separator.
    Button *withMenu(const QList<QAction *> &items);
    Button *withIcon(const QString &iconName);
    Button *hint(const QString &text);
    /// The main action of its window, drawn in the accent colour.
    Button *primary();
    /// Primary, and pressed by Enter in any editor of its dialog.
    Button *asDefault();
    /// Keeps the "*" in the catalogue but leaves the check to the handler (`isActionAllowed`).
    Button *checksOwnRight();
    Button *disabledWhenRefused() { return disableWhenRefused(this), this; }
    Button *disabled();
    Button *hidden();

    bool isPrimary() const { return m_isPrimary; }
    bool isDefault() const { return m_isDefault; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void run();

    Handler m_handler;
    bool m_isPrimary = false;
    bool m_isDefault = false;
    bool m_checksOwnRight = false;
    bool m_running = false;
};

/// An item of a pop-up menu or of a split button, with the manners of `Button`.
class Action : public QAction
{
    Q_OBJECT

public:
    explicit Action(const QString &caption, Handler handler = {}, QObject *parent = nullptr);

    Action *onClick(Handler handler);
    Action *withIcon(const QString &iconName);
    Action *checksOwnRight();
    Action *disabledWhenRefused() { return disableWhenRefused(this), this; }
    Action *hidden();

private:
    Handler m_handler;
    bool m_checksOwnRight = false;
};

/// Null among the items is a separator.
QMenu *makeMenu(const QList<QAction *> &items, QWidget *parent = nullptr);

} // namespace quvex

/*
 * Puts messages and questions to the user through the current `Desktop`. The show, confirm and ask
 * functions fill in a `Message` and pass it to `messageBox`; the refuse functions go through
 * `refuse`, which also moves the focus and then throws `Abort`, so no code after them runs.
 */
#include "platform/ui/messages.h"

#include "platform/core/errors.h"
#include "platform/ui/desktop.h"

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

namespace quvex {

namespace {

/// Turns to the page that the control is on, so that the user sees where the focus went.
void bringFocusTo(QWidget *control)
{
    // Climbs to the window, since tabs can be nested and each level must show the right page. The
    // pages of a `QTabWidget` sit in a `QStackedWidget` inside it, hence the two parents tested.
    for (QWidget *page = control; page->parentWidget(); page = page->parentWidget()) {
        if (auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget())) {
            if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()))
                tabs->setCurrentWidget(page);
        }
    }
    // Comes after the page turning, as a control on a hidden page cannot take the focus.
    control->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
}

} // namespace

Answer messageBox(const Message &message)
{
    return Desktop::current().showMessage(message);
}

void showInfo(const QString &text, const QString &caption)
{
    messageBox({text, caption, MessageIcon::Information});
}

void showWarning(const QString &text, const QString &caption)
{
    messageBox({text, caption, MessageIcon::Warning});
}

void showError(const QString &text, const QString &caption)
{
    messageBox({text, caption, MessageIcon::Error});
}

bool confirm(const QString &text, const QString &caption, Answer defaultButton)
{
    // Cancel stands last so that Esc counts as a no.
    return messageBox({text, caption, MessageIcon::Question, {Answer::Ok, Answer::Cancel}, defaultButton})
           == Answer::Ok;
}

bool askYesNo(const QString &text, const QString &caption, Answer defaultButton)
{
    return messageBox({text, caption, MessageIcon::Question, {Answer::Yes, Answer::No}, defaultButton}) == Answer::Yes;
}

void refuse(const Message &message, QWidget *focus)
{
    // The control may be destroyed while the message is open; the `QPointer` then turns null and
    // the focus step is skipped, as it is when no control was given.
    const QPointer control(focus);
    messageBox(message);
    if (control)
        bringFocusTo(control);
    // Thrown in either case, which is what `[[noreturn]]` promises to callers.
    throw Abort();
}

void refuseWithInfo(const QString &text, QWidget *focus, const QString &caption)
{
    refuse({text, caption, MessageIcon::Information}, focus);
}

void refuseWithWarning(const QString &text, QWidget *focus, const QString &caption)
{
    refuse({text, caption, MessageIcon::Warning}, focus);
}

void refuseWithError(const QString &text, QWidget *focus, const QString &caption)
{
    refuse({text, caption, MessageIcon::Error}, focus);
}

void ShowInformation(const QString &text, const QString &caption)
{
    Desktop::current().showLongText(text, caption);
}

} // namespace quvex

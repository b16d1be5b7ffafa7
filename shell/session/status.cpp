/*
 * Keeps the current status text and the wait cursor in step: every change passes through `show`,
 * which also hands the text to the registered display, if there is one.
 */
#include "shell/session/status.h"

#include <QGuiApplication>

namespace quvex {
namespace {

struct Status
{
    QString text = ReadyText;
    bool hourglass = false;
    std::function<void(const QString &)> display;
};

Status &status()
{
    static Status current;
    return current;
}

void show(const QString &text, bool hourglass)
{
    // Qt stacks override cursors, so one is pushed or popped only when the state changes; a second
    // busy text must not push another.
    if (hourglass && !status().hourglass)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!hourglass && status().hourglass)
        QGuiApplication::restoreOverrideCursor();
    status().hourglass = hourglass;
    status().text = text;
    if (status().display)
        status().display(text);
}

} // namespace

QString statusText()
{
    return status().text;
}

void setStatusText(const QString &text)
{
    show(text, text != ReadyText);
}

void showStatusNotice(const QString &text)
{
    show(text, false);
}

void setStatusDisplay(std::function<void(const QString &)> display)
{
    status().display = std::move(display);
}

// Inside other long work, that work's text comes back afterwards.
Busy::Busy(const QString &text) : m_after(status().hourglass ? status().text : ReadyText)
{
    setStatusText(text);
}

Busy::~Busy()
{
    // With "A" framing "B", the end of B brings back "A" and the end of A brings back `ReadyText`.
    setStatusText(m_after);
}

} // namespace quvex

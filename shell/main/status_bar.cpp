/*
 * Shows status, employee, clock and organisation in four labels and paints its own background and
 * dividers. The status panel has two sources: the callback given to setStatusDisplay, and Qt's
 * temporary messages. The other panels stay empty until showSession fills them and starts the
 * timer.
 */
#include "shell/main/status_bar.h"

#include "middleware/comp/rf_connection.h"
#include "platform/core/lunar_calendar.h"
#include "platform/ui/skin.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"
#include "shell/session/status.h"

#include <QLabel>
#include <QPainter>

using namespace std::chrono_literals;

namespace quvex {

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent), m_status(addPanel(300, Qt::AlignLeft)), m_employee(addPanel(200, Qt::AlignHCenter)),
      m_clock(addPanel(300, Qt::AlignHCenter)), m_organisation(addPanel(0, Qt::AlignLeft))
{
    setObjectName("StatusBar");
    setSizeGripEnabled(false);
    m_status->setText(statusText());
    setStatusDisplay([this](const QString &text) {
        m_status->setText(text);
        // Paints at once, so that the text appears even while long work keeps the event loop
        // waiting.
        m_status->repaint();
    });
    // paintEvent does not draw Qt's message, so the first panel shows it; when the message is
    // cleared, the status text returns.
    connect(this, &QStatusBar::messageChanged, this,
            [this](const QString &hint) { m_status->setText(hint.isEmpty() ? statusText() : hint); });

    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StatusBar::showTime);
}

StatusBar::~StatusBar()
{
    // The callback holds this object and must be gone before the labels are.
    setStatusDisplay({});
}

void StatusBar::showSession()
{
    m_employee->setText(session().empName);
    m_organisation->setText(session().orgCName + " [" + session().orgCode + "]     " + "账套："
                            + DM().RFConnection().ConnectionDefName);
    // Fills the clock now instead of a second later.
    showTime();
    m_timer.start(1s);
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentSkin().band);
    painter.setPen(currentSkin().line);
    painter.drawLine(0, 0, width(), 0);
    for (const QLabel *panel : {m_employee, m_clock, m_organisation})
        painter.drawLine(panel->x() - 3, 6, panel->x() - 3, height() - 6);
}

/// A panel with a width gives way on a narrow screen, so that the one without can show its whole text.
QLabel *StatusBar::addPanel(int width, Qt::Alignment alignment)
{
    auto *panel = new QLabel;
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setIndent(6);
    // A width of 300 allows 150 to 300 pixels; a width of 0 sets no limits.
    if (width > 0) {
        panel->setMinimumWidth(width / 2);
        panel->setMaximumWidth(width);
    }
    // Permanent, because Qt hides ordinary widgets while a temporary message is up.
    addPermanentWidget(panel, std::max(width, 1));
    return panel;
}

void StatusBar::showTime()
{
    m_clock->setText(clockText(QDateTime::currentDateTime()));
}

QString clockText(const QDateTime &moment)
{
    const QString solar = moment.toString("yyyy-MM-dd HH:mm:ss");
    const std::optional<LunarDate> lunar = toLunarDate(moment.date());
    return lunar ? "农历" + lunar->name() + "  " + solar : solar;
}

} // namespace quvex

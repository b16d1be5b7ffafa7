#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace quvex {

/// The main window's four panels: status text, employee, clock, organisation and account set.
class StatusBar : public QStatusBar
{
public:
    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    /// Shows who is signed in, and starts the clock.
    void showSession();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *addPanel(int width, Qt::Alignment alignment);
    void showTime();

    QLabel *m_status;
    QLabel *m_employee;
    QLabel *m_clock;
    QLabel *m_organisation;
    QTimer m_timer;
};

/// "农历冬月十八  2026-12-26 08:30:00"; without the lunar date where the calendar has none.
QString clockText(const QDateTime &moment);

} // namespace quvex

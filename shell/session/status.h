#pragma once

#include <QString>

#include <functional>

namespace quvex {

/// The status text of a program that waits for its user.
inline const QString ReadyText = QStringLiteral("准备");

QString statusText();
/// Shows `text` in the status bar at once, with the hourglass for any text but `ReadyText`. Prefer `Busy`.
void setStatusText(const QString &text);
/// Reports something already done in the status bar, with the normal cursor.
void showStatusNotice(const QString &text);
/// Names who displays the status text: the main window.
void setStatusDisplay(std::function<void(const QString &)> display);

/// Frames long work with a status text and the hourglass, and ends both however the work ends.
class Busy
{
public:
    [[nodiscard]] explicit Busy(const QString &text);
    ~Busy();
    Q_DISABLE_COPY_MOVE(Busy)

private:
    QString m_after;
};

} // namespace quvex

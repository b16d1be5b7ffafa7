#pragma once

#include <QTimer>
#include <QWidget>

namespace quvex {

class Browser;

/// The page "整体流程": "index.html" of the program's folder, whose boxes run menu commands.
class FlowPage : public QWidget
{
public:
    explicit FlowPage(QWidget *parent = nullptr);

    /// Whether this workplace has the embedded browser.
    static bool isAvailable();
    /// The menu code that a message of the page names; empty for any other message.
    static QString menuCodeOf(const QString &message);

    /// Loads the page afresh once things are quiet.
    void reloadSoon();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void reload();

    Browser *m_browser = nullptr;
    QTimer m_reloadTimer;
    bool m_wasPainted = false;
};

} // namespace quvex

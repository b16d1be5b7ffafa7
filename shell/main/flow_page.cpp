/*
 * Shows a local page in the embedded browser and runs the menu commands that its messages name.
 * The first paint starts a single-shot timer, whose timeout creates the browser and loads the
 * page. Later requests restart the same timer, so several in quick succession end in one load.
 */
#include "shell/main/flow_page.h"

#include "platform/browser/browser.h"
#include "platform/ui/guard.h"
#include "shell/main/windows.h"
#include "shell/session/session.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace quvex {
namespace {

constexpr auto FirstLoadDelay = 30ms;
constexpr auto ReloadDelay = 400ms;

} // namespace

FlowPage::FlowPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("cxTabSheet1");
    (new QVBoxLayout(this))->setContentsMargins({});
    m_reloadTimer.setSingleShot(true);
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] { guarded([this] { reload(); }); });
}

bool FlowPage::isAvailable()
{
    return QFile::exists(browserPluginPath(session().appPath));
}

QString FlowPage::menuCodeOf(const QString &message)
{
    // {"menu":"SS_15"} gives "SS_15"; text that is not JSON, or has no string under "menu", gives
    // an empty code.
    return QJsonDocument::fromJson(message.toUtf8())[u"menu"].toString();
}

void FlowPage::reloadSoon()
{
    // Without this test, an early request could load the browser before the first paint.
    if (m_browser)
        m_reloadTimer.start(ReloadDelay);
}

// The browser is slow to load, so the main window gets painted first.
void FlowPage::paintEvent(QPaintEvent *)
{
    if (!std::exchange(m_wasPainted, true))
        m_reloadTimer.start(FirstLoadDelay);
}

void FlowPage::reload()
{
    if (!m_browser) {
        m_browser = createBrowser(session().appPath, this);
        m_browser->setObjectName("EdgeBrowser1");
        m_browser->onMessage = [](const QString &message) { runCommand(menuCodeOf(message)); };
        layout()->addWidget(m_browser);
    } else if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // While a mouse button is down, this waits another 400 ms and looks again.
        return reloadSoon(); // or the click that activated the window would be lost
    }
    m_browser->navigate(QUrl::fromLocalFile(session().appPath + "index.html"));
}

} // namespace quvex

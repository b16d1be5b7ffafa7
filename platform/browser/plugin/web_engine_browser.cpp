#include "platform/browser/browser.h"

#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <unistd.h>

namespace quvex {
namespace {

/// Messages travel as console lines with this prefix, which needs no further channel to the page.
const QString MessagePrefix = "quvex-message:";

class LocalPage : public QWebEnginePage
{
public:
    explicit LocalPage(Browser *browser) : QWebEnginePage(browser), m_browser(browser)
    {
        QWebEngineScript bridge;
        bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
        bridge.setWorldId(QWebEngineScript::MainWorld);
        bridge.setSourceCode(QString(R"(
            window.chrome = window.chrome || {};
            window.chrome.webview = {
                postMessage: message => console.log("%1" + (typeof message === "string" ? message : JSON.stringify(message)))
            };)")
                                 .arg(MessagePrefix));
        scripts().insert(bridge);
    }

protected:
    // Only installed pages may send messages, so nothing else is ever shown.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override { return url.isLocalFile(); }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &line, int, const QString &) override
    {
        if (!line.startsWith(MessagePrefix))
            return;
        // Queued, because the receiver may open a dialog and the engine must not be re-entered meanwhile.
        QMetaObject::invokeMethod(
            m_browser,
            [browser = m_browser, message = line.mid(MessagePrefix.size())] {
                if (browser->onMessage)
                    browser->onMessage(message);
            },
            Qt::QueuedConnection);
    }

private:
    Browser *m_browser;
};

class WebEngineBrowser : public Browser
{
public:
    explicit WebEngineBrowser(QWidget *parent) : Browser(parent), m_view(new QWebEngineView(this))
    {
        m_view->setPage(new LocalPage(this));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_view->setAcceptDrops(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(m_view);
    }

    void navigate(const QUrl &url) override { m_view->load(url); }

private:
    QWebEngineView *m_view;
};

void configureEngine()
{
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
    // A diagram needs no GPU, and with one Qt would close and reopen the main window to change its surface.
    qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3");
    // The engine's sandbox cannot be entered by root, and would end the whole program.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace
} // namespace quvex

extern "C" Q_DECL_EXPORT quvex::Browser *quvexCreateBrowser(QWidget *parent)
{
    quvex::configureEngine();
    return new quvex::WebEngineBrowser(parent);
}

#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

/// The embedded browser. It costs half a second and over 100 MB, so it lives in a plug-in beside the program and is
/// loaded only when a page is to be shown.
namespace quvex {

/// A widget that shows a local web page.
class Browser : public QWidget
{
public:
    using QWidget::QWidget;

    virtual void navigate(const QUrl &url) = 0;

    /// Gets the text that the page passes to `window.chrome.webview.postMessage`.
    std::function<void(const QString &message)> onMessage;
};

/// Where the plug-in lies for a program in `programFolder`.
QString browserPluginPath(const QString &programFolder);

/// Loads the plug-in and makes a browser; throws an `Error` when the plug-in cannot be loaded.
/// The program must have set `Qt::AA_ShareOpenGLContexts` before making its application object.
Browser *createBrowser(const QString &programFolder, QWidget *parent);

} // namespace quvex

#pragma once

#include "shell/main/windows.h"

#include <QMainWindow>

namespace quvex {

class FlowPage;
class MainMenu;
class StatusBar;
class Workspace;
struct Command;

/// Makes the shell's own form classes known, as each module does with its own.
void registerShellWindows();

/// The main window. Other windows reach it through shell/main/windows.h.
class TFrm_Main : public QMainWindow
{
    Q_OBJECT

public:
    TFrm_Main();
    ~TFrm_Main() override;

    /// Null when there is none.
    static TFrm_Main *instance();

    /// The start-up, before the window is shown: settings, login, rights, files and lookups.
    /// False when nobody signed in.
    bool start();

    void runCommand(const QString &code);
    /// Rebuilds the favourites bar from the employee's saved favourites.
    void addBarByCust();

    MainMenu &mainMenu() const { return *m_menu; }
    Workspace &workspace() const { return *m_workspace; }

signals:
    /// The user has left; the program is to end.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applySettings();
    bool signIn();
    void prepareForUser();
    void run(const Command &command);
    void CheckNewVersion(bool SilentMode);
    void refreshAndCheck();
    void signInAgain();
    void exit();
    void end();

    MainMenu *m_menu;
    QToolBar *m_favourites;
    Workspace *m_workspace;
    StatusBar *m_statusBar;
    FlowPage *m_flowPage = nullptr;
};

} // namespace quvex

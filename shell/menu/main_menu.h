#pragma once

#include <QHash>
#include <QMenuBar>

#include <functional>

namespace quvex {

struct Command;

/// The menu bar, built from the command table. Every item is an action whose object name is its code.
class MainMenu : public QMenuBar
{
public:
    explicit MainMenu(const std::function<void(const QString &code)> &run, QWidget *parent = nullptr);

    /// Null for an unknown code.
    QAction *item(const QString &code) const { return m_items.value(code); }

    void showAndEnableAll();
    /// Hides or disables, as `hideMenu` says, the commands that the role `groupId` has no grant for, and then the
    /// menus that have nothing left.
    void applyGrants(qint64 groupId, const QString &hideMenu);

private:
    void collapse(const QString &menuCode, bool hide);

    QHash<QString, QAction *> m_items;
};

} // namespace quvex

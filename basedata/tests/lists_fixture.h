#pragma once

#include "tests/support/clerk.h"

#include <gmock/gmock.h>

namespace quvex::test {

/// Texts for the editors of a list, by their names.
using Entries = std::vector<std::pair<QString, QString>>;

class ListsTest : public testing::Test
{
protected:
    /// Gives each editor its text in the way that the user would: typed, chosen from its list, or searched for.
    Window &fill(Window &window, const Entries &entries);

    /// What the window says to saving these entries; empty when it saves them.
    QString save(Window &window, const Entries &entries = {})
    {
        fill(window, entries).press("btnSave");
        return desktop.takeMessage();
    }

    /// Presses a button, works the dialog that it opens, and closes that if it is still open.
    void inDialog(Window &window, const QString &button, const Clerk::Script &script)
    {
        desktop.onDialog([&](Window &dialog) {
            script(dialog);
            if (dialog.isOpen())
                dialog.close();
        });
        window.press(button);
    }

    Clerk clerk;
    ScriptedDesktop &desktop = clerk.desktop;
};

} // namespace quvex::test

#pragma once

#include "tests/support/ui_driver.h"

#include <memory>

namespace quvex::test {

/// Plays the user's part in a printout. Script it before the command, and read what was shown after it:
///
///     const Printout note = Printout(desktop).choose("送货单").print();
///     list.press("btnPrint");
///     EXPECT_THAT(note.text(), HasSubstr("合计：\t12"));
///
/// With the environment variable QUVEX_PRINTOUTS set to a folder, every page shown is saved there as a PNG picture.
class Printout
{
public:
    explicit Printout(ScriptedDesktop &desktop);

    /// Picks a template in the list "选择报表文件"; without a name, the one proposed. Only when there are several.
    Printout &choose(const QString &name = {});
    /// Looks at the preview and closes it.
    Printout &look();
    /// Really prints, into a file, and closes the preview if it is still open then.
    Printout &print();

    /// The texts of the pages: a line for each row, with a tab between its filled cells. Empty when none was shown.
    std::string text() const;
    /// What a reader of the printed PDF finds in it, as `pdftotext` writes it.
    std::string printedText() const;
    int pageCount() const;
    /// What the list offered, and what it proposed.
    QStringList offered() const;
    QString proposed() const;
    /// Whether the preview had its print button.
    bool couldPrint() const;
    /// Whether the preview was still open after the print.
    bool stayedOpen() const;
    /// Saves the pages as "<stem>-1.png" and so on, for a developer to look at.
    void savePages(const QString &stem, int dpi = 110) const;

private:
    struct Seen;

    ScriptedDesktop &m_desktop;
    std::shared_ptr<Seen> m_seen;
};

/// In Qt's print dialog, chooses to print into that file and confirms.
void printIntoFile(Window &printDialog, const QString &path);

} // namespace quvex::test

/*
 * Scripts the dialogs of a printout on the desktop and keeps what they showed for reading
 * afterwards. The desktop hands out scripts in the order they were added, so choose comes before
 * look or print. Each script writes into a shared Seen, from which the reading methods take their
 * results; until a script has run they give empty values.
 */
#include "tests/support/print_driver.h"

#include "platform/core/files.h"
#include "platform/report/output/painting.h"
#include "platform/report/preview/preview_window.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quvex::test {

// Held by shared pointer, in the scripts as well as in the Printout, so a copy made at the end of
// a chain still sees what the scripts fill in after the first object is gone. The temporary folder
// lasts as long as its last holder.
struct Printout::Seen
{
    report::Document document;
    QStringList offered;
    QString proposed;
    bool couldPrint = false;
    bool stayedOpen = false;
    QTemporaryDir folder;
    QByteArray printed;

    void read(Window &window)
    {
        const auto *preview = dynamic_cast<report::PreviewWindow *>(window.widget());
        if (!preview)
            throw Error("The preview was expected");
        document = preview->document();
        couldPrint = window.isVisible("btnPrint");

        if (const QString pictures = qEnvironmentVariable("QUVEX_PRINTOUTS"); !pictures.isEmpty()) {
            // Counts previews over the whole run, so that a second one in the same test does not
            // overwrite the first: its pages are "<test>-2-1.png", "<test>-2-2.png".
            static int count = 0;
            const char *test = testing::UnitTest::GetInstance()->current_test_info()->name();
            savePages(QString("%1/%2-%3").arg(pictures, test).arg(++count));
        }
    }

    void savePages(const QString &stem, int dpi = 110) const
    {
        QDir().mkpath(QFileInfo(stem).path());
        for (int number = 0; const report::Page &page : document.pages)
            EXPECT_TRUE(report::renderPage(page, dpi).save(QString("%1-%2.png").arg(stem).arg(++number)));
    }
};

Printout::Printout(ScriptedDesktop &desktop) : m_desktop(desktop), m_seen(std::make_shared<Seen>()) {}

Printout &Printout::choose(const QString &name)
{
    m_desktop.onDialog([seen = m_seen, name](Window &list) {
        // Both are read before the pick, which would otherwise change the proposed name into the
        // chosen one.
        seen->offered = list.items("lstRpt");
        seen->proposed = list.text("lstRpt");
        if (!name.isEmpty())
            list.pick("lstRpt", name);
        list.press("btnOK");
    });
    return *this;
}

Printout &Printout::look()
{
    m_desktop.onDialog([seen = m_seen](Window &preview) {
        seen->read(preview);
        preview.press("btnClose");
    });
    return *this;
}

Printout &Printout::print()
{
    const QString path = m_seen->folder.filePath("printed.pdf");
    m_desktop.onDialog([seen = m_seen, path](Window &preview) {
        seen->read(preview);
        // The print dialog opens inside this press and takes the next script, the one added below;
        // the file is read once that dialog has ended.
        preview.press("btnPrint");
        seen->printed = readFile(path);
        // Removing the file proves that it was written, and keeps it from passing for the result
        // of a later print.
        EXPECT_TRUE(QFile::remove(path)) << "Nothing was printed";
        seen->stayedOpen = preview.isOpen();
        if (seen->stayedOpen)
            preview.press("btnClose");
    });
    m_desktop.onDialog([path](Window &dialog) { printIntoFile(dialog, path); });
    return *this;
}

std::string Printout::text() const
{
    return m_seen->document.text().toStdString();
}

std::string Printout::printedText() const
{
    const QString path = m_seen->folder.filePath("read.pdf");
    // The bytes go back into a file because the program reads from a path; "-" sends its text to
    // standard output. It gets two minutes.
    writeFile(path, m_seen->printed);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished(120'000));
    return pdftotext.readAllStandardOutput().toStdString();
}

int Printout::pageCount() const
{
    return int(m_seen->document.pages.size());
}

QStringList Printout::offered() const
{
    return m_seen->offered;
}

QString Printout::proposed() const
{
    return m_seen->proposed;
}

bool Printout::couldPrint() const
{
    return m_seen->couldPrint;
}

bool Printout::stayedOpen() const
{
    return m_seen->stayedOpen;
}

void Printout::savePages(const QString &stem, int dpi) const
{
    m_seen->savePages(stem, dpi);
}

void printIntoFile(Window &printDialog, const QString &path)
{
    // The file is the last entry, after whatever printers the machine has.
    auto *printers = printDialog.find<QComboBox>("printers");
    printers->setCurrentIndex(printers->count() - 1);
    printDialog.find<QLineEdit>("filename")->setText(path);
    // Accepting ends the dialog directly, without looking for its button.
    static_cast<QDialog *>(printDialog.widget())->accept();
}

} // namespace quvex::test

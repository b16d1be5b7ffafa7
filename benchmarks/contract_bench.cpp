#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "platform/ui/grid/data_grid.h"
#include "sales/module.h"
#include "tests/support/clerk.h"

#include <QClipboard>

namespace quvex::bench {
namespace {

const test::UsesModules modules{sales::registerWindows};

/// A clerk at the sales contract editor of the demo company.
class Desk
{
public:
    /// Drops what was typed before, and starts a contract with one empty line.
    void beginContract()
    {
        if (m_editor.isEnabled("btnBack"))
            m_editor.press("btnBack");
        m_editor.press("btnNew").pick("cbbCustNumber", "K0001");
    }

    /// Lines of different steels and sizes, from the sales type to the quantity.
    static void copyLines(int count)
    {
        const QStringList steels = {"P20", "718H", "NAK80", "S136", "H13"};
        QString text;
        for (int line = 0; line < count; ++line)
            text += QString("精料\t\t%1\t\t精铣六面\t理论\t%2\t0\t%3\t0\t%4\t0\t0\t%5\r\n")
                        .arg(steels[line % steels.size()])
                        .arg(20 + line % 90)
                        .arg(100 + line % 170)
                        .arg(200 + line)
                        .arg(1 + line % 8);
        QGuiApplication::clipboard()->setText(text);
    }

    void paste()
    {
        m_lines->focusColumn("SalesType");
        m_lines.press(QKeySequence::Paste);
        test::settle();
    }

    /// Types the focused line cell by cell, letting the window paint after each, and asks for the next line.
    void typeLine()
    {
        m_lines->focusColumn("SalesType");
        for (const QString &cell : QString("精料|718|||||20||100||200|||2").split(u'|')) {
            m_lines.typeKeys(cell).press(Qt::Key_Return);
            test::settle();
        }
        if (m_lines.cell("MPrice").toDouble() != 18.7)
            throw Error("The typed line was not priced");
        m_lines.press(Qt::Key_F7);
        test::settle();
    }

    void addLine() { m_lines.press(Qt::Key_F7); }
    void press(const QString &button) { m_editor.press(button); }

    void requirePriced(int count) const
    {
        const QStringList prices = m_lines.column("MPrice");
        if (prices.size() != count || prices.contains("") || prices.contains("0"))
            throw Error("Not every line is there and priced");
    }

    void requireSaved() const
    {
        if (!m_editor.isEnabled("btnEdit"))
            throw Error("The contract was not saved");
    }

private:
    test::Clerk m_clerk;
    test::Window m_editor = m_clerk.open("OP_01");
    test::GridDriver m_lines = m_editor.grid("tbLine");
};

const Figures typing({"line_900_vs_line_1"}, [] {
    Desk desk;
    const double first = medianMs([&] { desk.typeLine(); }, 15, [&] { desk.beginContract(); });

    desk.beginContract();
    Desk::copyLines(899);
    desk.paste();
    desk.requirePriced(899);
    desk.addLine();
    printRatio("line_900_vs_line_1", medianMs([&] { desk.typeLine(); }, 15), first);
});

const Figures pasting({"paste_200_vs_read"}, [] {
    Desk desk;
    Desk::copyLines(200);
    const double milliseconds = medianMs([&] { desk.paste(); }, 5, [&] { desk.beginContract(); });
    desk.requirePriced(200);
    printAgainstRead("paste_200_vs_read", milliseconds);
});

const Figures saving({"save_200_vs_read"}, [] {
    Desk desk;
    Desk::copyLines(200);
    const auto fillContract = [&] {
        desk.beginContract();
        desk.paste();
    };
    const double milliseconds = medianMs([&] { desk.press("btnSave"); }, 7, fillContract);
    desk.requireSaved();
    desk.requirePriced(200);
    printAgainstRead("save_200_vs_read", milliseconds);
});

} // namespace
} // namespace quvex::bench

/*
 * Times the sales contract editor as a clerk uses it: typing a line into a short and a long
 * contract, pasting 200 lines, and saving them. Desk drives the window and checks after the work
 * that lines were really priced or saved, so that a step that did nothing cannot pass as a fast
 * one. For saves, SaveFloor reads back the rows the editor stored and writes them again through
 * bare SQLite on a copy of the database. The ratio of the two medians shows what the product adds
 * to the bare writes.
 */
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/ui/grid/data_grid.h"
#include "sales/module.h"
#include "shell/helpers/texts.h"
#include "tests/support/clerk.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>
#include <tuple>

namespace quvex::bench {
namespace {

const test::UsesModules modules{sales::registerWindows};

/// A clerk at the sales contract editor.
class Desk
{
public:
    // Books is whatever test::Clerk can be built from; here it is an installation's directory or a
    // value of test::Data.
    template <typename Books>
    explicit Desk(const Books &books) : m_clerk(books)
    {
    }

    /// Drops what was typed before, and starts a contract with one empty line.
    void beginContract()
    {
        // The button is enabled only while there is something to go back from, so the first
        // contract of a desk skips this. The expected answer has to be in place before the press
        // that raises the question.
        if (m_editor.isEnabled("btnBack")) {
            // What was typed is dropped, not saved.
            m_clerk.desktop.expect("已经变更", Answer::No);
            m_editor.press("btnBack");
        }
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
        // The pasted fields are laid out from this column on, so the focus has to be there first.
        // Settling belongs to the paste and is timed with it.
        m_lines->focusColumn("SalesType");
        m_lines.press(QKeySequence::Paste);
        test::settle();
    }

    /// Types the focused line cell by cell, letting the window paint after each, and asks for the next line.
    void typeLine()
    {
        m_lines->focusColumn("SalesType");
        // These are 14 cells, as many as a pasted line has. An empty one types nothing and is
        // passed over with Return.
        for (const QString &cell : QString("精料|718|||||20||100||200|||2").split(u'|')) {
            m_lines.typeKeys(cell).press(Qt::Key_Return);
            test::settle();
        }
        // Both sides are the same decimal turned into a double, so the exact comparison holds for
        // a cell that reads 18.7.
        if (m_lines.cell("MPrice").toDouble() != 18.7)
            throw Error("The typed line was not priced");
        m_lines.press(Qt::Key_F7);
        test::settle();
    }

    void addLine() { m_lines.press(Qt::Key_F7); }
    void press(const QString &button) { m_editor.press(button); }

    void requirePriced(int count) const
    {
        // An empty or zero price counts as not priced, and the number of lines must match exactly.
        const QStringList prices = m_lines.column("MPrice");
        if (prices.size() != count || prices.contains("") || prices.contains("0"))
            throw Error("Not every line is there and priced");
    }

    void requireSaved() const
    {
        // An enabled edit button is taken as the sign that the editor has left editing, which it
        // does once the contract is stored.
        if (!m_editor.isEnabled("btnEdit"))
            throw Error("The contract was not saved");
    }

    QString contractNumber() const { return m_editor.text("edtQuoNumber"); }
    QString databaseFile() const { return m_clerk.server.directory() + "/data/QUVEX.db"; }

private:
    // The order of these members matters: the editor is opened by the clerk, and the grid is
    // looked up in the editor.
    test::Clerk m_clerk;
    test::Window m_editor = m_clerk.open("OP_01");
    test::GridDriver m_lines = m_editor.grid("tbLine");
};

void bindCell(sqlite3_stmt *statement, int index, const Cells::value_type &cell)
{
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the cell must
    // stay alive and unchanged until the statement has run. StoredRows keeps its cells for as long
    // as SaveFloor lives.
    if (const auto *integer = std::get_if<qint64>(&cell))
        sqlite3_bind_int64(statement, index, *integer);
    else if (const auto *real = std::get_if<double>(&cell))
        sqlite3_bind_double(statement, index, *real);
    else if (const auto *text = std::get_if<std::string>(&cell))
        sqlite3_bind_text(statement, index, text->data(), int(text->size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(statement, index);
}

/// A table's columns but its Id, with the values of some rows as they are stored.
struct StoredRows
{
    QStringList columns;
    Cells cells; ///< Row after row.

    StoredRows(sqlite3 *database, const QString &table, const QString &condition, const QString &key)
    {
        sqlite3_stmt *statement = nullptr;
        const QString sql = QString("SELECT * FROM %1 WHERE %2 ORDER BY Id").arg(table, condition);
        sqlite3_prepare_v2(database, qUtf8Printable(sql), -1, &statement, nullptr);
        // The UTF-8 text is a temporary that is gone after this statement, so SQLite has to take a
        // copy.
        sqlite3_bind_text(statement, 1, qUtf8Printable(key), -1, SQLITE_TRANSIENT);
        // Column 0 is left out as the Id, here and in copyRows, so that names and cells stay in
        // step and an insert gets a new Id.
        for (int column = 1; column < sqlite3_column_count(statement); ++column)
            columns << sqlite3_column_name(statement, column);
        copyRows(statement, cells, 1);
        sqlite3_finalize(statement);
        if (cells.empty())
            throw Error("No row of " + table + " was stored");
    }

    // With 40 columns, 120 cells make 3 rows, and column 5 of row 2 is cell 2 * 40 + 5 = 85.
    int rowCount() const { return int(cells.size() / columns.size()); }
    // Counts from 0, while SQLite's parameters count from 1; callers add 1 before they bind.
    int column(const QString &name) const { return int(columns.indexOf(name)); }
    /// Binds the row's values to ?1, ?2, …
    void bind(sqlite3_stmt *statement, int row) const
    {
        for (int column = 0; column < int(columns.size()); ++column)
            bindCell(statement, column + 1, cells[size_t(row * columns.size() + column)]);
    }
    QString insertSql(const QString &table) const
    {
        // Columns a, b and c give "(a, b, c) VALUES (?, ?, ?)". Plain question marks are numbered
        // from left to right, which is the order that bind() follows.
        return QString("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", "));
    }
};

/// The floor of a save: SQLite alone, on a copy of the account set, writing what the product stored for a contract
/// into the same tables with the same indexes. A number is drawn, the head and the lines are inserted with new Guids
/// by statements prepared once, in one transaction, and the log is synced, as the server does after each commit.
class SaveFloor
{
public:
    SaveFloor(const QString &originalFile, const QString &savedFile, const QString &number)
        : m_sqlite(copied(originalFile, m_folder.filePath("QUVEX.db")))
    {
        {
            // StoredRows copies the values out, so the desk's database is needed only within this
            // block.
            const FastSqlite saved(savedFile);
            m_head.emplace(saved.handle, "OP_Quotation_Head", "QuoNumber = ?1", number);
            m_lines.emplace(saved.handle, "OP_Quotation_Line",
                            "HeadId = (SELECT Id FROM OP_Quotation_Head WHERE QuoNumber = ?1)", number);
        }
        m_sqlite.run("PRAGMA wal_autocheckpoint = 0"); // the server copies its log between commits, on a thread
        m_sqlite.run("INSERT OR IGNORE INTO SS_BillNo_List (Stem, LastNo, BillType, BillName, OrgId, UpdateId, "
                     "UpdateTime) VALUES ('FLOOR-', 0, '销售类', '报价合同', 1, 6, 0)");
        // save() takes the statements by position, so this order must match its list. The two
        // inserts need the columns read above.
        m_statements = {prepare("BEGIN IMMEDIATE"),
                        prepare("UPDATE SS_BillNo_List SET LastNo = LastNo + 1, UpdateTime = ?1 "
                                "WHERE Stem = 'FLOOR-' RETURNING LastNo"),
                        prepare(m_head->insertSql("OP_Quotation_Head")),
                        prepare(m_lines->insertSql("OP_Quotation_Line")), prepare("COMMIT")};
    }
    // A copy would finalize the same statements a second time.
    SaveFloor(const SaveFloor &) = delete;
    ~SaveFloor()
    {
        // This runs before the members are destroyed, so the statements go before their
        // connection.
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
    }

    /// Copies the log into the file, as the server does while nobody saves.
    void checkpoint() { m_sqlite.run("PRAGMA wal_checkpoint(PASSIVE)"); }

    void save()
    {
        const auto [begin, numbering, head, line, commit] =
            std::tuple(m_statements[0], m_statements[1], m_statements[2], m_statements[3], m_statements[4]);
        step(begin);
        sqlite3_bind_int64(numbering, 1, QDateTime::currentMSecsSinceEpoch());
        // The one row of RETURNING must be read before the statement goes on. The step() that
        // follows runs it to its end and resets it, as COMMIT fails while a writing statement is
        // still under way. The row starts at 0, so the first save gets FLOOR-1.
        if (sqlite3_step(numbering) != SQLITE_ROW)
            fail();
        const QByteArray number = "FLOOR-" + QByteArray::number(sqlite3_column_int64(numbering, 0));
        step(numbering);

        const QByteArray headGuid = NewGuidText().toUtf8();
        // All stored values are bound first and then some are replaced; the other way round, the
        // old number and Guid would come back. The byte arrays are bound without a copy and live
        // until the insert has run.
        m_head->bind(head, 0);
        sqlite3_bind_text(head, m_head->column("QuoNumber") + 1, number.data(), int(number.size()), SQLITE_STATIC);
        sqlite3_bind_text(head, m_head->column("Guid") + 1, headGuid.data(), int(headGuid.size()), SQLITE_STATIC);
        step(head);
        // Must be read before the lines are inserted, since each insert changes it.
        const qint64 headId = sqlite3_last_insert_rowid(m_sqlite.handle);

        for (int row = 0; row < m_lines->rowCount(); ++row) {
            const QByteArray guid = NewGuidText().toUtf8();
            m_lines->bind(line, row);
            sqlite3_bind_int64(line, m_lines->column("HeadId") + 1, headId);
            sqlite3_bind_text(line, m_lines->column("Guid") + 1, guid.data(), int(guid.size()), SQLITE_STATIC);
            step(line);
        }
        step(commit);
        syncLog();
    }

private:
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v3(m_sqlite.handle, qUtf8Printable(sql), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
            != SQLITE_OK)
            fail();
        return statement;
    }
    void step(sqlite3_stmt *statement)
    {
        // Rows that a statement returns are skipped. The reset comes before the check, so the
        // statement can be used again, and the error message survives it for fail().
        int status = SQLITE_ROW;
        while (status == SQLITE_ROW)
            status = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (status != SQLITE_DONE)
            fail();
    }
    void syncLog()
    {
        // In WAL mode this control returns the log's file, which has no methods as long as it is
        // not open.
        sqlite3_file *log = nullptr;
        sqlite3_file_control(m_sqlite.handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
        if (!log || !log->pMethods || log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
            throw Error("Cannot sync the log");
    }
    [[noreturn]] void fail() const { throw Error(sqlite3_errmsg(m_sqlite.handle)); }
    static QString copied(const QString &original, const QString &copy)
    {
        if (!QFile::copy(original, copy))
            throw Error("Cannot copy the account set for SQLite");
        return copy;
    }

    // The folder has to exist before the copy is made in it, and outlives the connection to that
    // copy, since members are destroyed in reverse order.
    QTemporaryDir m_folder;
    FastSqlite m_sqlite;
    std::optional<StoredRows> m_head;
    std::optional<StoredRows> m_lines;
    std::vector<sqlite3_stmt *> m_statements;
};

const Figures typing({"line_900_vs_line_1"}, [] {
    Desk desk(fiveYearsInstallation());
    const double first = medianMs([&] { desk.typeLine(); }, 15, [&] { desk.beginContract(); });

    desk.beginContract();
    Desk::copyLines(899);
    desk.paste();
    desk.requirePriced(899);
    desk.addLine();
    printRatio("line_900_vs_line_1", medianMs([&] { desk.typeLine(); }, 15), first);
});

const Figures pasting({"paste_200_vs_read"}, [] {
    Desk desk(fiveYearsInstallation());
    Desk::copyLines(200);
    printAgainstRead(
        "paste_200_vs_read", [&] { desk.paste(); }, 5, [&] { desk.beginContract(); });
    // Checked once after the timing, on the contract that the last run left behind.
    desk.requirePriced(200);
});

/// Saves 200 lines through the window, and the same rows by SQLite alone, in turn with the baseline.
template <typename Books>
void measureSave(const Books &books, const QString &originalFile, const QString &againstFloor,
                 const QString &againstRead = {})
{
    Desk desk(books);
    Desk::copyLines(200);
    const auto fillContract = [&] {
        desk.beginContract();
        desk.paste();
    };
    // This first save is not timed. It has to come before SaveFloor, which looks up the stored
    // rows by the contract's number.
    fillContract();
    desk.press("btnSave");
    desk.requireSaved();
    desk.requirePriced(200);
    SaveFloor floor(originalFile, desk.databaseFile(), desk.contractNumber());
    floor.save(); // to warm up

    constexpr int Runs = 7;
    ReadBaseline baseline;
    std::vector<double> ours, floors;
    for (int run = 0; run < Runs; ++run) {
        fillContract();
        // What the paste has left to do is finished here, so that it does not count as part of the
        // save.
        test::settle();
        ours.push_back(timedMs([&] { desk.press("btnSave"); }));
        desk.requireSaved();
        // Done outside the timing, so that the pages of earlier saves do not pile up in the log.
        floor.checkpoint();
        floors.push_back(timedMs([&] { floor.save(); }));
        if (!againstRead.isEmpty())
            baseline.sample();
    }
    printRatio(againstFloor, median(ours), median(floors));
    if (!againstRead.isEmpty())
        printAgainstRead(againstRead, median(ours), baseline);
}

const Figures saving({"save_200_vs_read", "save_200_vs_floor"}, [] {
    const QString fiveYears = fiveYearsInstallation();
    measureSave(fiveYears, fiveYears + "/data/QUVEX.db", "save_200_vs_floor", "save_200_vs_read");
});

const Figures savingOnTheDemo({"save_200_demo_vs_floor"}, [] {
    // The desk opens the demo data by its enum value, while the floor needs the path of a database
    // file to copy. Without a fourth argument no read baseline is sampled or printed.
    measureSave(test::Data::Demo, programDirectory() + "/../test-installations/demo/data/QUVEX.db",
                "save_200_demo_vs_floor");
});

} // namespace
} // namespace quvex::bench

/*
 * Does a clerk's reads and contract saves through SQLite alone, as the measure that the server is
 * held against. Each DirectDesk prepares its statements once on its own connection, and work()
 * runs them in rounds. Desks on the same file share a mutex that lets one of them write at a time,
 * and they sync the log after giving up their turn. They also share a LogCopier, whose thread
 * moves the log into the database file when a commit hook reports that it has grown.
 */
#include "benchmarks/direct_desk.h"

#include "benchmarks/harness.h"
#include "platform/core/errors.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <sqlite3.h>

namespace quvex::bench {
namespace {

/// The reads of the clerks' mix, in SQLite's words; V_Order_Line's size text is written by printf.
struct Read
{
    const char *sql;
    // Tells whether ?1 is the customer or the contract.
    bool byCustomer;
};
const Read Reads[] = {
    {"SELECT * FROM BS_Customer_List WHERE Id = ?1", true},
    {"SELECT SUM(nrcAmt) FROM AR_Account_List WHERE CustId = ?1", true},
    {"SELECT * FROM AR_Account_List WHERE CustId = ?1 AND nrcAmt <> 0 ORDER BY BookDate", true},
    {"SELECT * FROM OP_Quotation_Head WHERE CustId = ?1 ORDER BY Id DESC LIMIT 20", true},
    {"SELECT * FROM OP_Quotation_Head WHERE Id = ?1", false},
    {"SELECT * FROM OP_Quotation_Line WHERE HeadId = ?1 ORDER BY LineNo", false},
    {R"(
        SELECT L.*,
               IIF(H.QuoNumber LIKE 'R%', L.HotType || ' ' || L.Hardness,
                   printf('%g*%g*%g', L.Thick, L.Width, L.Length)) AS Size,
               (SELECT IFNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = L.Id) AS comQty,
               (SELECT IFNULL(SUM(Qty), 0) FROM OE_KL_Complete WHERE LineId = L.Id) AS cutQty,
               (SELECT SUM(N.NGQty) FROM QC_NG_Line N JOIN QC_NG_Head B ON B.Id = N.HeadId
                WHERE N.LineId = L.Id AND B.NGResult = '换料') AS NGQty,
               (SELECT SUM(Qty) FROM AP_ExProd_Line WHERE LineId = L.Id) AS ExQty,
               (SELECT SUM(IFNULL(Back.Qty, 0)) FROM AP_ExProd_Line X
                LEFT JOIN AP_ExProd_CompLine Back ON Back.ExLineId = X.Id WHERE X.LineId = L.Id) AS ExComQty
        FROM OP_Quotation_Line L JOIN OP_Quotation_Head H ON H.Id = L.HeadId
        WHERE L.HeadId = ?1 ORDER BY L.LineNo)",
     false},
    {"SELECT * FROM OE_Order_Complete WHERE QuoId = ?1", false},
    {"SELECT * FROM DV_Delivery_Line WHERE QuoId = ?1", false},
};

// Contracts written here are numbered DIRECT-1, DIRECT-2 and so on, from a counter row of their
// own.
constexpr char Stem[] = "DIRECT-";

/// The columns of a table but its Id, as a list and as the same list with some of them given other values.
struct Columns
{
    QStringList names;
    QStringList values;
};

// Builds both halves of an INSERT ... SELECT that copies a row. With source H and CustId replaced
// by C.Id, the names hold "CustId" and the values C.Id, while an ordinary column X becomes H."X".
// Id is left out so that the new row gets its own.
Columns columnsOf(sqlite3 *database, const QString &table, const QString &source,
                  const QHash<QString, QString> &replaced)
{
    Columns columns;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(database, qUtf8Printable("PRAGMA table_info(" + table + ")"), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
        if (name == "Id")
            continue;
        columns.names << '"' + name + '"';
        columns.values << replaced.value(name, source + ".\"" + name + '"');
    }
    sqlite3_finalize(statement);
    return columns;
}

} // namespace

LogCopier::LogCopier(const QString &databaseFile) : m_sqlite(databaseFile)
{
    m_thread = std::jthread([this](std::stop_token stop) {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                // The wait returns false only when a stop is requested and nothing is due, so a
                // copy that is already due is still made before the thread ends.
                if (!m_grew.wait(lock, stop, [this] { return m_due; }))
                    return;
                // Cleared before the copying, and the copying is done without the lock: a commit
                // meanwhile can set it again without waiting, and its request is not lost.
                m_due = false;
            }
            sqlite3_wal_checkpoint_v2(m_sqlite.handle, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    });
}

LogCopier::~LogCopier()
{
    // The thread uses m_sqlite, so it has to end before the members are destroyed. The stop
    // request also wakes it from its wait.
    m_thread.request_stop();
    m_thread.join();
}

void LogCopier::watch(sqlite3 *connection)
{
    constexpr int PagesToCopy = 1000;
    // SQLite calls this after a commit in WAL mode with the number of pages in the log: 999 do
    // nothing, 1000 wake the copier. It captures nothing, so that it can be passed as a C function
    // pointer, and gets the copier through its first argument. The copier must therefore outlive
    // the connection's last commit.
    const auto hook = [](void *self, sqlite3 *, const char *, int pages) {
        auto *copier = static_cast<LogCopier *>(self);
        if (pages >= PagesToCopy) {
            const std::scoped_lock lock(copier->m_mutex);
            copier->m_due = true;
            copier->m_grew.notify_one();
        }
        return SQLITE_OK;
    };
    sqlite3_wal_hook(connection, hook, this);
}

DirectDesk::DirectDesk(const QString &databaseFile, std::mutex &writers, LogCopier &copier)
    : m_sqlite(databaseFile), m_writers(writers)
{
    copier.watch(m_database);

    for (const Read &read : Reads)
        m_reads.push_back(prepare(read.sql));

    {
        // This insert is a write like the others and needs its turn, as another desk may be at
        // work on the file. If the counter row is already there, it is left as it is.
        const std::scoped_lock turn(m_writers);
        run(prepare(QString("INSERT OR IGNORE INTO SS_BillNo_List (Stem, LastNo, BillType, BillName, OrgId, UpdateId, "
                            "UpdateTime) VALUES ('%1', 0, '销售类', '报价合同', 1, 6, 0)")
                        .arg(Stem)),
            {});
    }
    m_number = prepare(
        QString("UPDATE SS_BillNo_List SET LastNo = LastNo + 1, UpdateTime = ?1 WHERE Stem = '%1' RETURNING LastNo")
            .arg(Stem));

    // A line numbered 3 stands for a contract with three lines to copy. The reset ends the read,
    // which would otherwise stay open on this connection.
    sqlite3_stmt *model = prepare("SELECT HeadId FROM OP_Quotation_Line WHERE LineNo = 3 LIMIT 1");
    if (sqlite3_step(model) == SQLITE_ROW)
        m_model = sqlite3_column_int64(model, 0);
    sqlite3_reset(model);
    if (m_model == 0)
        throw Error("No contract has three lines to copy");

    // ?1 is the new number and ?3 the time; ?2, the customer, and ?4, the model contract, stand in
    // the statement's own text. Everything else is taken over from the model.
    const Columns head = columnsOf(m_database, "OP_Quotation_Head", "H",
                                   {{"QuoNumber", "?1"},
                                    {"CustId", "C.Id"},
                                    {"CustNumber", "C.CustNumber"},
                                    {"CustName", "C.CustName"},
                                    {"CustAliasName", "C.CustAliasName"},
                                    {"CreateTime", "?3"}});
    const Columns lines = columnsOf(m_database, "OP_Quotation_Line", "L", {{"HeadId", "?1"}});
    // writeContract() relies on this order: BEGIN first, then the head, the lines, the steps that
    // need only the new head's Id, and COMMIT last.
    m_contract = {
        prepare("BEGIN IMMEDIATE"),
        prepare(QString("INSERT INTO OP_Quotation_Head (%1) SELECT %2 FROM OP_Quotation_Head H "
                        "JOIN BS_Customer_List C ON C.Id = ?2 WHERE H.Id = ?4")
                    .arg(head.names.join(", "), head.values.join(", "))),
        prepare(QString("INSERT INTO OP_Quotation_Line (%1) SELECT %2 FROM OP_Quotation_Line L "
                        "WHERE L.HeadId = ?2 ORDER BY L.LineNo LIMIT 3")
                    .arg(lines.names.join(", "), lines.values.join(", "))),
        prepare("DELETE FROM OP_Quotation_Line_Item "
                "WHERE LineId IN (SELECT Id FROM OP_Quotation_Line WHERE HeadId = ?1)"),
        prepare(R"(
            INSERT INTO OP_Quotation_Line_Item (LineId, Item, ItemDesc, Qty, Price, Unit, Amt)
            SELECT L.Id, T.Item, T.ItemDesc, T.Qty, T.Price, T.Unit, T.Amt
            FROM OP_Quotation_Line L JOIN OP_Quotation_Line_Temp T ON T.Guid = L.Guid
            WHERE L.HeadId = ?1 AND L.Guid <> '' ORDER BY L.Id, T.Id)"),
        prepare(R"(
            UPDATE OP_Quotation_Head
            SET QuoStatus = CASE WHEN IsActive = 0 THEN '已取消' WHEN BookBy <> '' THEN '已下单'
                                 WHEN ApproveStatus IN ('已审核', '已确认') THEN '已审核' ELSE '报价中' END
            WHERE Id = ?1 AND QuoStatus NOT IN ('已取消', '暂停', '已关闭'))"),
        prepare("UPDATE OP_Quotation_Line SET QuoStatus = '' "
                "WHERE HeadId = ?1 AND QuoStatus NOT IN ('已取消', '暂停', '已关闭')"),
        prepare("COMMIT"),
    };
}

DirectDesk::~DirectDesk()
{
    // This list owns every prepared statement; m_reads, m_number and m_contract only point to some
    // of them. They are finalized before the connection is closed.
    for (sqlite3_stmt *statement : m_statements)
        sqlite3_finalize(statement);
}

sqlite3_stmt *DirectDesk::prepare(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_database, qUtf8Printable(sql), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        throw Error(QString("%1: %2").arg(sqlite3_errmsg(m_database), sql));
    m_statements.push_back(statement);
    return statement;
}

/// Binds the keys to ?1, ?2, … and runs the statement to its end.
void DirectDesk::run(sqlite3_stmt *statement, std::initializer_list<qint64> keys)
{
    // Parameters count from 1, hence the increment before use. Those without a key keep what was
    // bound earlier, since a reset does not clear bindings; the head's insert depends on that.
    int index = 0;
    for (const qint64 key : keys)
        sqlite3_bind_int64(statement, ++index, key);
    int status = SQLITE_ROW;
    while (status == SQLITE_ROW)
        status = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (status != SQLITE_DONE)
        throw Error(sqlite3_errmsg(m_database));
}

void DirectDesk::read(sqlite3_stmt *statement, qint64 key)
{
    // Kept from call to call, so that its memory is reused. The rows are copied out because
    // fetching them is part of the work being measured.
    thread_local Cells cells;
    cells.clear();
    sqlite3_bind_int64(statement, 1, key);
    copyRows(statement, cells);
    sqlite3_reset(statement);
}

/// Waits until what was committed is on the disk. The best that SQLite allows: the next writer need not wait for it.
void DirectDesk::syncLog()
{
    sqlite3_file *log = nullptr;
    sqlite3_file_control(m_database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (!log || !log->pMethods || log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        throw Error("Cannot sync the log");
}

QString DirectDesk::nextNumber()
{
    qint64 serial = 0;
    {
        // Outside a transaction the update commits when its statement ends, which the second step
        // brings about while the turn is still held. The serial must be read before that. The sync
        // comes after the block, so the next writer need not wait for the disk. A LastNo of 41
        // becomes 42 and gives DIRECT-42.
        const std::scoped_lock turn(m_writers);
        sqlite3_bind_int64(m_number, 1, QDateTime::currentMSecsSinceEpoch());
        if (sqlite3_step(m_number) != SQLITE_ROW)
            throw Error(sqlite3_errmsg(m_database));
        serial = sqlite3_column_int64(m_number, 0);
        sqlite3_step(m_number);
        sqlite3_reset(m_number);
    }
    syncLog();
    return Stem + QString::number(serial);
}

void DirectDesk::saveContract(qint64 customerId)
{
    // The number is committed on its own before the contract, so a contract that then fails leaves
    // a gap in the numbers.
    const QByteArray number = nextNumber().toUtf8();
    writeContract(number, customerId);
    syncLog();
}

void DirectDesk::writeContract(const QByteArray &number, qint64 customerId)
{
    // The turn lasts for the whole transaction and ends on return, before saveContract() syncs.
    const std::scoped_lock turn(m_writers);
    sqlite3_stmt *head = m_contract[1];
    sqlite3_bind_text(head, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(head, 2, customerId);
    sqlite3_bind_int64(head, 3, QDateTime::currentMSecsSinceEpoch());
    sqlite3_bind_int64(head, 4, m_model);
    run(m_contract[0], {});
    run(head, {});
    // Read right after the head's insert, because the inserts of the lines change it.
    const qint64 id = sqlite3_last_insert_rowid(m_database);
    run(m_contract[2], {id, m_model});
    // With 8 statements, steps 3 to 6 get the new Id and step 7, the COMMIT, gets no key.
    for (size_t step = 3; step < m_contract.size(); ++step)
        run(m_contract[step],
            step + 1 < m_contract.size() ? std::initializer_list<qint64>{id} : std::initializer_list<qint64>{});
}

void DirectDesk::work(QRandomGenerator &random, std::atomic<int> &calls)
{
    constexpr int WritesPerSave = 2;
    const int customer = random.bounded(1, 2001);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Read &read : Reads) {
            // Drawn even for reads by customer, so that the random sequence stays in step with
            // that of the clients' mix.
            const qint64 contract = random.bounded(1001, 101001);
            // The entry's distance from the start of Reads is the index of its statement, so the
            // loop must take entries by reference. The loop variable hides the method of the same
            // name, hence this->.
            this->read(m_reads[size_t(&read - Reads)], read.byCustomer ? customer : contract);
            ++calls;
        }
    }
    saveContract(customer);
    calls += WritesPerSave;
}

} // namespace quvex::bench

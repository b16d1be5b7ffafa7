// The door to SQLite: opening the file, statements and cursors, the engine's functions and aggregates registered
// with it, and values converted on their way in and out.

#include "server/tsql/sqlite.h"

#include "server/tsql/failure.h"
#include "server/tsql/remembered.h"
#include "server/tsql/text.h"

#include <QDebug>

#include <sqlite3.h>

#include <array>
#include <bit>
#include <thread>

namespace quvex::tsql {

namespace {

// Wraps a SQLite connection: it opens and configures the file, keeps statements prepared,
// registers C++ functions and aggregates, and turns SQLite's error codes into exceptions. A
// PreparedSql lends an idle statement to a Cursor, which binds, steps and gives it back. When
// SQLite calls a registered function, the callback finds its Registration, converts the arguments
// and runs the body under Sqlite::shielded(). An exception thrown there waits in the connection
// while SQLite ends the statement with an error, and raise() then throws it again from
// Cursor::next().
constexpr int StepsBetweenTimeChecks = 5000;
/// SQLITE_BloomFilter. The filter hashes a text by its length, so it would miss 'a ' when looking for 'a'.
constexpr unsigned BloomFilterOptimisation = 0x00080000;

// What SQLite holds as the user data of a registered function: the connection it belongs to and
// what to call. SQLite owns it and frees it through destroy().
template <typename Payload>
struct Registration
{
    Sqlite &sqlite;
    Payload payload;

    static Registration &of(sqlite3_context *context)
    {
        // The cast is unchecked, so a callback must ask for the same Payload that its function was
        // registered with.
        return *static_cast<Registration *>(sqlite3_user_data(context));
    }
    static void destroy(void *registration) { delete static_cast<Registration *>(registration); }
};

/// The bytes of a text or a binary value. A text is read as bytes because sqlite3_value_text() would first copy a text
/// that lies in a page, only to end it with a zero; the database is UTF-8, so its texts' bytes are UTF-8 already.
std::string_view bytesOf(sqlite3_value *value)
{
    // The bytes are asked for before their count, because the first call may convert the value and
    // the count must be that of the result. An empty value gives a null pointer and the size 0.
    const void *bytes = sqlite3_value_blob(value);
    return {static_cast<const char *>(bytes), std::size_t(sqlite3_value_bytes(value))};
}

/// Hands `body` the arguments as values, without allocating for the usual few.
template <typename Body>
void withArguments(Sqlite &sqlite, sqlite3_context *context, int count, sqlite3_value **values, Body &&body)
{
    // The container may be larger than needed, so the body is given `count` values of it: three
    // arguments lie in the array of eight, and the body sees three.
    const auto run = [&](auto arguments) {
        std::transform(values, values + count, arguments.begin(), fromSqlite);
        body(Arguments(arguments.data(), count));
    };
    // Converting the arguments may already throw for lack of memory, so it runs inside the shield
    // together with the body.
    const bool done = sqlite.shielded([&] {
        if (count <= 2)
            run(std::array<SqlValue, 2>());
        else if (count <= 8)
            run(std::array<SqlValue, 8>());
        else
            run(Row(count));
    });
    // This text only makes SQLite stop the statement. raise() throws the exception that was kept,
    // and the user sees that one.
    if (!done)
        sqlite3_result_error(context, "failed", -1);
}

struct PlainFunction
{
    Function function;
    bool passesNull;
};

struct DirectFunction
{
    Direct direct;
    bool passesNull;
};

/// The registration of the function called, or nothing if a NULL among the arguments has given NULL without a call.
template <typename Payload>
Registration<Payload> *calledWith(sqlite3_context *context, int count, sqlite3_value **values)
{
    auto &registration = Registration<Payload>::of(context);
    // SQLite is asked for the type alone, so a NULL is found before any argument is converted. A
    // call without arguments goes on to the function.
    const bool isNull = registration.payload.passesNull
                        && std::any_of(values, values + count,
                                       [](sqlite3_value *value) { return sqlite3_value_type(value) == SQLITE_NULL; });
    if (!isNull)
        return &registration;
    sqlite3_result_null(context);
    return nullptr;
}

void callFunction(sqlite3_context *context, int count, sqlite3_value **values)
{
    // If nothing comes back, the result has already been set to NULL and there is nothing left to
    // do.
    if (auto *function = calledWith<PlainFunction>(context, count, values)) {
        withArguments(function->sqlite, context, count, values,
                      [&](Arguments arguments) { setResult(context, function->payload.function(arguments)); });
    }
}

void callDirect(sqlite3_context *context, int count, sqlite3_value **values)
{
    if (auto *function = calledWith<DirectFunction>(context, count, values)) {
        DirectCall call(context, count, values);
        // The function sets its result itself through `call`; the shield is still needed for what
        // it throws.
        if (!function->sqlite.shielded([&] { function->payload.direct(call); }))
            sqlite3_result_error(context, "failed", -1);
    }
}

struct RememberingFunction
{
    Function function;
    RememberedResults results;
};

/// As RememberedResults::addToKey() adds the value that fromSqlite() gives.
void addToKey(std::string &key, sqlite3_value *value)
{
    // The number before each value tells the types apart, so that the integer 1 and the text '1'
    // do not share a result. The length of a text keeps neighbours apart: 'ab', 'c' adds the sizes
    // 2 and 1, while 'a', 'bc' adds 1 and 2.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return RememberedResults::addToKey(key, 1, std::uint64_t(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        // The bits of a real are its key, so two reals share a result only if they are identical
        // to the last bit.
        return RememberedResults::addToKey(key, 2, std::bit_cast<std::uint64_t>(sqlite3_value_double(value)));
    case SQLITE_TEXT: {
        const std::string_view bytes = bytesOf(value);
        return RememberedResults::addToKey(key, 3, bytes.size(), bytes);
    }
    case SQLITE_BLOB: {
        const std::string_view bytes = bytesOf(value);
        return RememberedResults::addToKey(key, 4, bytes.size(), bytes);
    }
    default:
        return RememberedResults::addToKey(key, 0, 0);
    }
}

void callRemembering(sqlite3_context *context, int count, sqlite3_value **values)
{
    auto &registration = Registration<RememberingFunction>::of(context);
    RememberedResults &remembered = registration.payload.results;
    // Tells the store which run of a statement is calling, so that it can tell results of an
    // earlier run from those of this one.
    remembered.beginRun(registration.sqlite.runsBegun());
    std::string key = std::move(remembered.scratch); // a call within the call must not change it
    // The buffer still holds the key of an earlier call. Clearing it, rather than making a new
    // string, lets its memory be used again.
    key.clear();
    for (int i = 0; i < count; ++i)
        addToKey(key, values[i]);
    // A hit is answered from the key alone; the arguments are not converted to values.
    if (const SqlValue *found = remembered.find(key)) {
        setResult(context, *found);
    } else {
        withArguments(registration.sqlite, context, count, values, [&](Arguments arguments) {
            const SqlValue result = registration.payload.function(arguments);
            setResult(context, result);
            // Reached only when the function has returned, so a failure is not remembered and the
            // same arguments call the function again.
            remembered.add(key, result);
        });
    }
    // Hands the buffer back for the next call. If a nested call has left its own there meanwhile,
    // this one replaces it.
    remembered.scratch = std::move(key);
}

using AggregateRegistration = Registration<AggregatorFactory>;

Aggregator &aggregatorOf(sqlite3_context *context)
{
    // SQLite gives the same zeroed memory to each call for one group, and null when memory runs
    // out. It has room for just a pointer, since SQLite frees it without running a destructor.
    auto **slot = static_cast<Aggregator **>(sqlite3_aggregate_context(context, sizeof(Aggregator *)));
    if (!slot)
        throw std::bad_alloc();
    // The first call for a group makes its aggregator, and that may be the final one: a group
    // without rows gives the result() of a fresh aggregator. From here the slot owns it, until
    // readAggregate<true>() deletes it.
    if (!*slot)
        *slot = AggregateRegistration::of(context).payload().release();
    return **slot;
}

// The method is a template argument because SQLite takes a plain function pointer: add() and
// remove() each get a function of their own.
template <void (Aggregator::*Change)(Arguments)>
void changeAggregate(sqlite3_context *context, int count, sqlite3_value **values)
{
    withArguments(AggregateRegistration::of(context).sqlite, context, count, values,
                  [&](Arguments arguments) { (aggregatorOf(context).*Change)(arguments); });
}

template <bool IsFinal>
void readAggregate(sqlite3_context *context)
{
    // There are no arguments to convert; the call is made for its shield.
    withArguments(AggregateRegistration::of(context).sqlite, context, 0, nullptr, [&](Arguments) {
        Aggregator &aggregator = aggregatorOf(context);
        // The final call takes ownership, so the aggregator is deleted after its result is read,
        // and also if result() throws. A call for a window's current value leaves it alone,
        // because more rows may follow.
        const std::unique_ptr<Aggregator> finished(IsFinal ? &aggregator : nullptr);
        setResult(context, aggregator.result());
    });
}

// The texts come with their sizes in bytes and need not end with a zero.
int collate(void *, int leftSize, const void *left, int rightSize, const void *right)
{
    return compareText({static_cast<const char *>(left), std::size_t(leftSize)},
                       {static_cast<const char *>(right), std::size_t(rightSize)});
}

void bindParameter(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    const std::string &bytes = value.text();
    switch (value.storage()) {
    case SqlValue::Storage::Null:
        sqlite3_bind_null(statement, index);
        break;
    case SqlValue::Storage::Integer:
        sqlite3_bind_int64(statement, index, value.integer());
        break;
    case SqlValue::Storage::Real:
        sqlite3_bind_double(statement, index, value.real());
        break;
    case SqlValue::Storage::Text:
        // SQLite takes a copy, because the parameters may be temporaries that are gone before the
        // first step. An empty string still has a pointer that is not null, so it is bound as an
        // empty text and not as NULL.
        sqlite3_bind_text64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case SqlValue::Storage::Binary:
        sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
}

/// No statement is at fault, so the text is for the user as it stands. A quota that is used up fails as a write.
[[noreturn]] void failDisk(int code)
{
    // These are extended codes, so a failed write is told from other disk errors. A failed read,
    // SQLITE_IOERR_READ, gives the second message with the number 266.
    const bool isFull = code == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE;
    throw SqlError(isFull ? "服务器磁盘已满或无法写入，数据未保存，请联系管理员 ..."
                          : "服务器磁盘读写失败（" + std::to_string(code) + "），请联系管理员 ...",
                   0, FirstUserError);
}

} // namespace

std::string quotedName(std::string_view name)
{
    return enclosed(name, '"', '"');
}

SqlValue fromSqlite(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return SqlValue::ofInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return SqlValue::ofReal(sqlite3_value_double(value));
    case SQLITE_TEXT:
        // The bytes are copied, so the value outlives the row or the call that it came from.
        return SqlValue::ofText(std::string(bytesOf(value)));
    case SQLITE_BLOB:
        return SqlValue::ofBinary(std::string(bytesOf(value)));
    default:
        return {};
    }
}

void setResult(sqlite3_context *context, const SqlValue &value)
{
    const std::string &bytes = value.text();
    switch (value.storage()) {
    case SqlValue::Storage::Null:
        return sqlite3_result_null(context);
    case SqlValue::Storage::Integer:
        return sqlite3_result_int64(context, value.integer());
    case SqlValue::Storage::Real:
        return sqlite3_result_double(context, value.real());
    case SqlValue::Storage::Text:
        // SQLite must copy the bytes, since the value is often a local of the callback and gone
        // when it returns.
        return sqlite3_result_text64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case SqlValue::Storage::Binary:
        return sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
}

bool DirectCall::isNull(int argument) const
{
    return sqlite3_value_type(m_values[argument]) == SQLITE_NULL;
}

std::int64_t DirectCall::integer(int argument) const
{
    sqlite3_value *value = m_values[argument];
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        // The conversion is left to SqlValue, so that a real becomes the same integer here as in a
        // function that is given values.
        return SqlValue::ofReal(sqlite3_value_double(value)).integer();
    default:
        // SQLite itself would read the text '12' as 12, so texts and binary values must not reach
        // sqlite3_value_int64().
        return 0;
    }
}

double DirectCall::real(int argument) const
{
    sqlite3_value *value = m_values[argument];
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return SqlValue::ofReal(sqlite3_value_double(value)).real();
    default:
        return 0;
    }
}

std::string_view DirectCall::text(int argument) const
{
    sqlite3_value *value = m_values[argument];
    const int storage = sqlite3_value_type(value);
    // The type is asked first because reading the bytes of a number would make SQLite turn it into
    // text.
    return storage == SQLITE_TEXT || storage == SQLITE_BLOB ? bytesOf(value) : std::string_view();
}

void DirectCall::giveNull()
{
    sqlite3_result_null(m_context);
}

void DirectCall::giveText(std::string_view text)
{
    sqlite3_result_text64(m_context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void DirectCall::giveInteger(std::int64_t number)
{
    sqlite3_result_int64(m_context, number);
}

void DirectCall::giveReal(double number)
{
    // Goes through SqlValue as setResult() does, so that both ways of calling give the same
    // number.
    sqlite3_result_double(m_context, SqlValue::ofReal(number).real());
}

void Aggregator::remove(Arguments)
{
    // SQLite calls this only for a window whose start moves. An aggregate that does not override
    // it still works for groups, and for windows that only grow.
    failUnsupported("This aggregate over a moving window");
}

// The statement is prepared at once, so an error in the SQL is thrown here and not at the first
// run. `m_idle` is filled from `m_sql`, which must therefore be declared before it.
PreparedSql::PreparedSql(Sqlite &sqlite, std::string sql)
    : m_sqlite(sqlite), m_sql(std::move(sql)), m_idle{sqlite.prepare(m_sql)}
{
}

PreparedSql::~PreparedSql()
{
    // Only idle statements are finalized, so every Cursor on this object must be gone by now.
    for (sqlite3_stmt *statement : m_idle)
        sqlite3_finalize(statement);
}

void PreparedSql::run(Arguments parameters)
{
    // One step runs a statement without rows to its end. The temporary Cursor is destroyed right
    // after it, which resets the statement.
    Cursor(*this, parameters).next();
}

Cursor::Cursor(PreparedSql &sql, Arguments parameters) : m_sql(sql)
{
    // In a recursive function the outer run still holds the first statement, so the inner one
    // finds none idle and prepares a second. Both are idle afterwards and serve later runs.
    if (sql.m_idle.empty())
        sql.m_idle.push_back(sql.m_sqlite.prepare(sql.m_sql));
    m_statement = sql.m_idle.back();
    sql.m_idle.pop_back();
    // SQLite counts up to the highest number used, so VALUES (?1, ?3) has three parameters. One
    // that is given no value stays NULL.
    const int count = std::min(sqlite3_bind_parameter_count(m_statement), int(parameters.size()));
    for (int i = 0; i < count; ++i)
        bindParameter(m_statement, i + 1, parameters[i]);
}

Cursor::~Cursor()
{
    sqlite3_reset(m_statement);
    // Resetting a statement keeps its bindings. Clearing them frees the copied bytes and keeps the
    // next run from seeing values of this one.
    sqlite3_clear_bindings(m_statement);
    m_sql.m_idle.push_back(m_statement);
}

bool Cursor::next()
{
    const int status = sqlite3_step(m_statement);
    // Anything but a row or the end is an error, and raise() does not return. After false the
    // caller must stop, because a further step would start the statement again.
    if (status != SQLITE_ROW && status != SQLITE_DONE)
        m_sql.m_sqlite.raise();
    return status == SQLITE_ROW;
}

SqlValue Cursor::value(int column) const
{
    return fromSqlite(sqlite3_column_value(m_statement, column));
}

Row Cursor::row() const
{
    Row values(sqlite3_column_count(m_statement));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = value(int(i));
    return values;
}

// Fills one cell for each column of the current row; `columns` must be at least as long as
// `cells`, since its types decide how each value is read.
void Cursor::read(std::span<const Column> columns, std::span<Cell> cells) const
{
    // SQLite keeps a row's values side by side, and asking for each value of a wide row in turn costs more than
    // reading it. Where the first, the second and the last lie as in one array, the row is read as one; else each
    // value is asked for.
    const int count = int(cells.size());
    const auto valueAt = [&](int column) {
        return reinterpret_cast<char *>(sqlite3_column_value(m_statement, column));
    };
    // The test needs three values that differ, so a row of one or two is read by asking for each.
    char *const first = count > 2 ? valueAt(0) : nullptr;
    const std::ptrdiff_t stride = first ? valueAt(1) - first : 0;
    // With the first value at 1000, the second at 1056 and ten columns, the last must lie at 1000
    // + 56 * 9 = 1504. Otherwise the stride is not used.
    const bool isArray = stride > 0 && valueAt(count - 1) == first + stride * (count - 1);
    for (int i = 0; i < count; ++i) {
        auto *value = reinterpret_cast<sqlite3_value *>(isArray ? first + stride * i : valueAt(i));
        Cell &cell = cells[i];
        cell = {};
        const DataType type = columns[i].type;
        // A number in a text column is turned into its text by the call for its bytes, so it needs
        // no case of its own.
        if (type == DataType::Text) {
            // Most cells of a wide result are texts. Only NULL and the empty text have no bytes (or a number whose
            // text did not fit in memory), so the type is asked only then.
            if (const auto *text = static_cast<const char *>(sqlite3_value_blob(value))) {
                cell.isNull = false;
                cell.bytes = {text, std::size_t(sqlite3_value_bytes(value))};
                continue;
            }
            const int storage = sqlite3_value_type(value);
            cell.isNull = storage == SQLITE_NULL;
            // A number that is not NULL has at least one digit, so missing bytes mean that its
            // conversion failed. An empty text falls through as a cell that is not NULL and has no
            // bytes.
            if (!cell.isNull && (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT))
                fail("Out of memory");
            continue;
        }
        const int storage = sqlite3_value_type(value);
        cell.isNull = storage == SQLITE_NULL;
        if (cell.isNull)
            continue;
        if (type == DataType::Binary)
            cell.bytes = bytesOf(value);
        else if (type == DataType::Decimal || type == DataType::Float)
            cell.real = sqlite3_value_double(value);
        else
            cell.integer = sqlite3_value_int64(value);
    }
}

void Sqlite::Closer::operator()(sqlite3 *handle) const
{
    // Unlike sqlite3_close(), this succeeds while statements are left: the connection then closes
    // once the last of them is finalized.
    sqlite3_close_v2(handle);
}

void configureProcess()
{
    // A static local is initialized once, even if several threads open their first connection
    // together. It must come before SQLite initializes itself, because sqlite3_config() is refused
    // after that.
    static const bool configured = [] {
        // Counting memory would put one lock around every allocation of every worker.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Else each IN list and each sort takes twenty pages in advance, which the heap then gives back to the system.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)configured;
}

Sqlite::Sqlite(const std::string &filePath)
{
    configureProcess();
    sqlite3 *handle = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
    // Sqlite at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int status = sqlite3_open_v2(filePath.c_str(), &handle, flags, nullptr);
    // SQLite usually gives a handle even when opening fails, and it has to be closed. Taking it
    // before the check makes sure of that when fail() throws.
    m_handle.reset(handle);
    if (status != SQLITE_OK)
        fail("Cannot open " + filePath + ": " + sqlite3_errstr(status));
    configure();
}

// Members go in reverse order: `m_prepared` finalizes its statements first, and `m_handle`,
// declared before it, closes the connection after them.
Sqlite::~Sqlite() = default;

void Sqlite::configure()
{
    sqlite3 *handle = m_handle.get();
    sqlite3_create_collation(handle, "tsql", SQLITE_UTF8, nullptr, collate);
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, handle, BloomFilterOptimisation);
    // Bounds a single text, binary value or row; SQLite reports an error for a longer one.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 2 * MaxTextBytes);
    // Without this, a statement is prepared again whenever a parameter's value might allow another plan.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    // Otherwise a name in double quotes that matches no column would silently be read as a text.
    // quotedName() writes such names, so a wrong one must be an error.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);

    const auto interrupt = [](void *self) {
        const auto *sqlite = static_cast<Sqlite *>(self);
        // Anything but 0 makes SQLite stop with SQLITE_INTERRUPT, which raise() reports as the
        // time limit. Sqlite::run() switches this off for its own statements.
        return int(sqlite->m_interruptible && sqlite->isOverdue());
    };
    // SQLite calls the handler after about this many steps of its virtual machine, so the clock is
    // not read on each of them.
    sqlite3_progress_handler(handle, StepsBetweenTimeChecks, interrupt, this);
    // Writers of this process queue among themselves; this waits for one of another process.
    const auto waitForLock = [](void *self, int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // 1 makes SQLite try the lock again and 0 makes it give up with SQLITE_BUSY, so the wait
        // lasts until the deadline. The initial deadline is the latest possible time, so without
        // another one there is no limit.
        return int(!static_cast<Sqlite *>(self)->isOverdue());
    };
    sqlite3_busy_handler(handle, waitForLock, this);

    // NORMAL is as safe as FULL here, because every commit is followed by syncLog().
    for (const std::string setting : SpeedPragmas)
        PreparedSql(*this, "PRAGMA " + setting).run();
    // These hold for one connection and must be set on each; SQLite's usual default leaves foreign
    // keys unchecked. FAST overwrites deleted content where that costs no extra writes. The last
    // one cuts a log left larger than 64 MiB back to that size.
    for (const std::string setting : {"foreign_keys = ON", "secure_delete = FAST", "journal_size_limit = 67108864"})
        PreparedSql(*this, "PRAGMA " + setting).run();
}

void Sqlite::syncLog()
{
    sqlite3_file *log = nullptr;
    sqlite3_file_control(m_handle.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    // With synchronous = NORMAL a commit returns before the log is synced, so this call is what
    // makes it durable. If it fails, the commit may or may not survive, and the message therefore
    // tells the user to look first.
    if (!log || !log->pMethods || log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        fail("服务器磁盘写入失败，无法确定数据是否已保存，请先查询核对，并联系管理员 ...");
}

void Sqlite::watchLog(std::function<void(int pages)> committed)
{
    // SQLite's hook carries only a plain function and a pointer, so the callback is kept in the
    // object. It runs inside SQLite without the shield and must not throw.
    m_logGrown = std::move(committed);
    const auto hook = [](void *self, sqlite3 *, const char *, int pages) {
        static_cast<Sqlite *>(self)->m_logGrown(pages);
        return SQLITE_OK;
    };
    sqlite3_wal_hook(m_handle.get(), hook, this);
}

void Sqlite::checkpoint()
{
    // Busy only means that another checkpoint is running; what it leaves is copied next time.
    const int status = sqlite3_wal_checkpoint_v2(m_handle.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A failure is only logged, because what was committed is still in the log and a later
    // checkpoint can copy it.
    if (status != SQLITE_OK && status != SQLITE_BUSY)
        qWarning("The write-ahead log could not be copied into the file: %s", sqlite3_errmsg(m_handle.get()));
}

std::vector<Row> Sqlite::run(const std::string &sql, std::initializer_list<SqlValue> parameters)
{
    // While `m_interruptible` is false, the progress handler lets the statement run on past the
    // deadline.
    const Override toTheEnd(m_interruptible, false);
    // The text is the key: the first call prepares it and later ones find it. Nothing is dropped
    // before the connection closes, so what varies belongs in the parameters and not in the text.
    // An entry of this map stays in place when others are added, so a nested run() does not
    // disturb the cursor.
    Cursor cursor(m_prepared.try_emplace(sql, *this, sql).first->second, {parameters.begin(), parameters.size()});
    std::vector<Row> rows;
    while (cursor.next())
        rows.push_back(cursor.row());
    return rows;
}

bool Sqlite::inTransaction() const
{
    // SQLite turns autocommit off when a transaction begins and on again when it ends, also when
    // an error has rolled it back.
    return !sqlite3_get_autocommit(m_handle.get());
}

const std::string &Sqlite::registered(const std::string &key, const std::function<int(const char *)> &create)
{
    // For a known key `create` is not called, and the behaviour that was registered first stays.
    if (const auto found = m_names.find(key); found != m_names.end())
        return found->second;
    // Functions and aggregates share one count: the first is tsql_0, the next tsql_1. Entries are
    // not removed, so no number is given out twice; a failed registration adds none, and the next
    // one takes its number.
    const std::string name = RegisteredPrefix + std::to_string(m_names.size());
    if (create(name.c_str()) != SQLITE_OK)
        raise();
    return m_names.emplace(key, name).first->second;
}

const std::string &Sqlite::function(const std::string &key, const Function &function, const Calling &calling)
{
    return registered(key, [&](const char *name) {
        const int flags = SQLITE_UTF8 | (calling.deterministic * SQLITE_DETERMINISTIC);
        const auto create = [&]<typename Payload>(Payload payload, auto call) {
            using Registered = Registration<Payload>;
            // -1 lets the function take any number of arguments. SQLite owns the Registration from
            // here on and destroys it even when this call fails, so it must not be deleted here as
            // well.
            return sqlite3_create_function_v2(m_handle.get(), name, -1, flags,
                                              new Registered{*this, std::move(payload)}, call, nullptr, nullptr,
                                              Registered::destroy);
        };
        // Comes first, so a remembered function uses neither `direct` nor `passesNull`: a NULL
        // becomes part of the key and reaches the function like another value.
        if (calling.remembered)
            return create(RememberingFunction{function, RememberedResults()}, callRemembering);
        if (calling.direct)
            return create(DirectFunction{calling.direct, calling.passesNull}, callDirect);
        return create(PlainFunction{function, calling.passesNull}, callFunction);
    });
}

const std::string &Sqlite::aggregate(const std::string &key, const AggregatorFactory &factory)
{
    return registered(key, [&](const char *name) {
        // The four callbacks add a row, give the final result, give the current one and take a row
        // back. Registered this way, the name works both for plain groups and over a window.
        return sqlite3_create_window_function(
            m_handle.get(), name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, new AggregateRegistration{*this, factory},
            changeAggregate<&Aggregator::add>, readAggregate<true>, readAggregate<false>,
            changeAggregate<&Aggregator::remove>, AggregateRegistration::destroy);
    });
}

sqlite3_stmt *Sqlite::prepare(const std::string &sql)
{
    sqlite3_stmt *statement = nullptr;
    // PERSISTENT tells SQLite that the statement will be kept for long, so it does not take up the
    // small memory meant for short-lived ones.
    if (sqlite3_prepare_v3(m_handle.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        raise();
    return statement;
}

void Sqlite::raise()
{
    // An exception from a callback comes first, because SQLite knows only that something failed.
    // Taking it out keeps a later, unrelated error from throwing it again.
    if (m_pending)
        std::rethrow_exception(std::exchange(m_pending, nullptr));
    const std::string message = sqlite3_errmsg(m_handle.get());
    const int code = sqlite3_extended_errcode(m_handle.get());
    // The low byte of an extended code is its basic code: 517, SQLITE_BUSY_SNAPSHOT, gives 5,
    // SQLITE_BUSY. A lock that fails before the deadline is not a timeout and goes on to the
    // checks below.
    if (code == SQLITE_INTERRUPT || ((code & 0xFF) == SQLITE_BUSY && isOverdue()))
        failTimeLimit();
    // SQLite's "UNIQUE constraint failed: t.a" leaves ": t.a" to append. Without a colon, find()
    // gives the largest number, min() cuts it to the length, and nothing is appended.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        fail("不能有重复的值" + message.substr(std::min(message.find(':'), message.size())));
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY)
        fail("记录仍被引用，或所引用的记录不存在");
    if ((code & 0xFF) == SQLITE_FULL || (code & 0xFF) == SQLITE_IOERR)
        failDisk(code);
    // Recognized by its wording alone, so the comparison must match SQLite's message exactly.
    if (message == "parser stack overflow")
        fail("The statement is nested too deeply");
    fail(message);
}

} // namespace quvex::tsql

// What the connections of one database share (the file, the writers' queue, the log's copying, the host's functions),
// and one connection's caches of batches and routines.

#include "server/tsql/connection.h"

#include "server/tsql/interpreter.h"
#include "server/tsql/parser.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

namespace {

constexpr int MaxCallDepth = 32;
constexpr unsigned TicksBetweenTimeChecks = 16;

// The cache of batches is measured in characters of their texts.
constexpr qsizetype BatchCacheSize = 300'000;
constexpr qsizetype BatchOverhead = 1000;
constexpr qsizetype LargestCachedBatch = 30'000;
constexpr std::size_t MaxProgramsPerBatch = 8;

// From this size on, the copier folds the write-ahead log into the file, off the path of any request; SQLite would let
// the commit that passes it do that, and its caller wait. But the log starts again from its beginning only when a
// writer begins after all of it is copied, which writers that follow each other closely never do. So a commit beyond
// the limit copies the rest itself, and the next writer starts the log anew: it never grows without end.
constexpr int LogPagesToCopy = 1000;
constexpr int LogPagesLimit = 10'000;

} // namespace

SharedState::SharedState(std::string path) : filePath(std::move(path)), m_keeper(filePath)
{
    m_keeper.setDeadline(std::chrono::steady_clock::now() + timeLimit.load());
    Catalog::prepareFile(m_keeper);
    m_copier = std::jthread([this](std::stop_token stop) { copyLog(stop); });
}

void SharedState::logGrown(Sqlite &committing, int pages)
{
    if (pages >= LogPagesLimit) {
        const std::lock_guard copying(m_copying);
        committing.checkpoint();
    } else if (pages >= LogPagesToCopy) {
        const std::lock_guard lock(m_logMutex);
        m_copyDue = true;
        m_logGrew.notify_one();
    }
}

void SharedState::copyLog(std::stop_token stop)
{
    for (;;) {
        {
            std::unique_lock lock(m_logMutex);
            if (!m_logGrew.wait(lock, stop, [this] { return m_copyDue; }))
                return;
            m_copyDue = false;
        }
        const std::lock_guard copying(m_copying);
        m_keeper.checkpoint();
    }
}

void SharedState::addFunction(NativeFunction function)
{
    const std::string key = upperCase(function.name.toStdString());
    const std::lock_guard lock(m_mutex);
    if (!m_functions.emplace(key, std::move(function)).second)
        fail("The function " + key + " is already registered");
}

std::optional<NativeFunction> SharedState::function(const std::string &name) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_functions.find(upperCase(name));
    return found == m_functions.end() ? std::nullopt : std::optional(found->second);
}

Connection::Connection(SharedState &shared)
    : shared(shared), sqlite(shared.filePath), catalog(sqlite), transactions(sqlite, shared.writers),
      m_batches(BatchCacheSize)
{
    sqlite.watchLog([this](int pages) { this->shared.logGrown(sqlite, pages); });
}

void Connection::forgetOutdated()
{
    if (std::exchange(m_generation, catalog.generation()) != catalog.generation()) {
        m_routines.clear();
        m_batches.clear();
    }
}

std::shared_ptr<Program> Connection::routine(const std::string &name, ast::ObjectKind kind)
{
    forgetOutdated();
    const std::string key = upperCase(name);
    if (const auto known = m_routines.find(key); known != m_routines.end() && known->second->unit->kind == kind)
        return known->second;
    const std::optional<Catalog::Object> object = catalog.find(name);
    if (!object || object->kind != kind)
        fail(std::string("Could not find the ") + (kind == ast::ObjectKind::Procedure ? "procedure" : "function") + " '"
             + name + "'");
    return m_routines[key] = std::make_shared<Program>(*this, object->routine);
}

std::shared_ptr<Program> Connection::batch(const QString &text, const QString &declarations,
                                           const std::function<HostParameter(const ast::Variable &, int)> &describe)
{
    forgetOutdated();
    const QString key = declarations.isEmpty() ? text : declarations + QChar::Null + text;
    ParsedBatch *parsed = m_batches.object(key);
    ParsedBatch uncached;
    if (!parsed) {
        uncached.unit = parseBatch(text.toStdString(), declarations.toStdString());
        parsed = key.size() > LargestCachedBatch ? &uncached : new ParsedBatch(uncached);
        if (parsed != &uncached)
            m_batches.insert(key, parsed, key.size() + BatchOverhead);
    }

    std::vector<Type> types;
    std::vector<ast::TablePtr> tables;
    std::string kinds;
    for (const ast::Variable &variable : parsed->unit->variables) {
        HostParameter given{variable.type, variable.table};
        if (variable.isHostParameter()) {
            given = describe(variable, int(types.size()));
            if (!variable.table != !given.table)
                fail("The parameter " + variable.name + (variable.table ? " is read as a table" : " is not a table"));
        }
        types.push_back(given.type);
        tables.push_back(given.table);
        kinds += char(given.type.kind);
        if (variable.isHostParameter() && given.table) { // rows of other columns make another program
            for (const ast::ColumnDefinition &column : given.table->columns) {
                kinds += '\0';
                kinds += column.name;
                kinds += char(column.type.kind);
            }
        }
    }
    if (const auto known = parsed->programs.find(kinds); known != parsed->programs.end())
        return known->second;
    if (parsed->programs.size() == MaxProgramsPerBatch)
        parsed->programs.clear();
    auto program = std::make_shared<Program>(*this, parsed->unit);
    program->types = std::move(types);
    program->tables = std::move(tables);
    return parsed->programs[kinds] = program;
}

bool Connection::mayWrite(Program &program)
{
    if (!program.mayWrite) {
        std::vector<const ast::Unit *> visited;
        program.mayWrite = reachesWrite(*program.unit, visited);
    }
    return *program.mayWrite;
}

bool Connection::reachesWrite(const ast::Unit &unit, std::vector<const ast::Unit *> &visited)
{
    if (std::ranges::count(visited, &unit))
        return false;
    visited.push_back(&unit);
    return unit.writes || std::ranges::any_of(unit.callees, [&](const std::string &name) {
               const std::optional<Catalog::Object> callee = catalog.find(name);
               return callee && callee->routine && reachesWrite(*callee->routine, visited);
           });
}

void Connection::run(Frame &frame)
{
    const NestingGuard guard(state.callDepth, MaxCallDepth);
    const Override active(state.frame, &frame);
    checkTime();
    Program &program = frame.program;
    if (!program.body)
        program.body = compileBlock(program, program.unit->body);
    program.body(frame);
}

void Connection::checkTime()
{
    if (++m_ticks % TicksBetweenTimeChecks == 0 && sqlite.isOverdue())
        failTimeLimit();
}

} // namespace quvex::tsql

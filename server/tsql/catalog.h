#pragma once

// The definitions of a database as this connection knows them, and the generation that tells when they changed.

#include "server/tsql/ast.h"
#include "server/tsql/sqlite.h"

namespace quvex::tsql {

/// One session's view of the tables and routines. The file keeps the text of each CREATE statement, and the catalog
/// parses it when the object is first used; so a change of definitions is part of its transaction like any other.
class Catalog
{
public:
    struct Object
    {
        ast::ObjectKind kind;
        ast::TablePtr table;
        std::shared_ptr<const ast::Unit> routine;
    };

    /// Makes the engine's own tables in a new file.
    static void prepareFile(Sqlite &sqlite);

    explicit Catalog(Sqlite &sqlite) : m_sqlite(sqlite) {}

    /// Notices the changes of other sessions, and own ones that were rolled back.
    void refresh();
    /// Grows with every change. What was compiled in an earlier generation is out of date.
    std::uint64_t generation() const { return m_generation; }

    std::optional<Object> find(const std::string &name);
    /// Does not parse the object, so that one can be replaced that no longer parses.
    std::optional<ast::ObjectKind> kindOf(const std::string &name);
    /// Refuses a name that is no table.
    ast::TablePtr table(const std::string &name);
    ast::Names names(ast::ObjectKind kind);
    ast::Names triggersOf(const std::string &table);
    bool holdsSource(const std::string &name, const std::string &source);

    /// Adds or replaces. `parent` is the table of a trigger.
    void store(const std::string &name, ast::ObjectKind kind, const std::string &source,
               const std::string &parent = {});
    /// Removes an object; a table with its triggers and its identity counter.
    void remove(const std::string &name);

    std::optional<std::int64_t> lastIdentity(const std::string &table);
    void setLastIdentity(const std::string &table, std::int64_t identity);

private:
    void announceChange();

    Sqlite &m_sqlite;
    std::int64_t m_stamp = 0;
    std::uint64_t m_generation = 1;
    std::unordered_map<std::string, Object> m_objects;
};

} // namespace quvex::tsql

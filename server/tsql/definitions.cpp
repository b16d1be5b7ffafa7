// CREATE and DROP of tables, indexes, views, routines and triggers, written into the file and the catalog.

#include "server/tsql/interpreter.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

namespace {

// All kinds of function share one noun, so a function may be replaced by one of another kind, and
// DROP FUNCTION accepts each of them.
std::string nounOf(ast::ObjectKind kind)
{
    switch (kind) {
    case ast::ObjectKind::Table:
        return "TABLE";
    case ast::ObjectKind::View:
        return "VIEW";
    case ast::ObjectKind::Procedure:
        return "PROCEDURE";
    case ast::ObjectKind::Trigger:
        return "TRIGGER";
    default:
        return "FUNCTION";
    }
}

[[noreturn]] void failExisting(const std::string &name)
{
    fail("There is already an object named '" + name + "'");
}

std::string columnList(const ast::Names &columns)
{
    std::vector<std::string> quoted;
    std::ranges::transform(columns, std::back_inserter(quoted), quotedName);
    return "(" + joined(quoted) + ")";
}

/// Index names are SQLite's for the whole file, but ours for one table.
std::string indexName(const ast::Table &table, const std::string &name)
{
    // Table and index name are quoted together as one name, so SQLite does not take the dot for
    // the separator after a schema.
    return quotedName(table.name + "." + name);
}

/// Holds only storage and keys. Defaults, checks, computed columns and identities are the engine's own work.
std::string tableSql(Catalog &catalog, const ast::Table &table)
{
    std::vector<std::string> parts;
    for (const ast::ColumnDefinition &column : table.columns) {
        // SQLite reaches a row's number through this name, which a column of the same name would
        // hide.
        if (sameName(column.name, "_rowid_"))
            fail("The column name '" + column.name + "' is reserved");
        if (!column.computed)
            parts.push_back(quotedName(column.name) + " " + storageDeclaration(column.type)
                            + (column.nullable ? "" : " NOT NULL"));
    }
    // Keys and unique indexes have to be part of CREATE TABLE, because SQLite cannot add such
    // constraints to a table later. The other indexes follow through createIndex() once the table
    // exists.
    for (const ast::Index &index : table.indexes) {
        if (index.unique)
            parts.push_back((index.primary ? "PRIMARY KEY " : "UNIQUE ") + columnList(index.columns));
    }
    // A key that refers to its own table is looked up in the definition at hand, as the catalog
    // does not hold that table yet. Without a list of referenced columns none is written, and
    // SQLite then takes the other table's primary key.
    for (const ast::ForeignKey &key : table.foreignKeys) {
        (sameName(key.table, table.name) ? table : *catalog.table(key.table)).positions(key.referenced);
        parts.push_back("FOREIGN KEY " + columnList(key.columns) + " REFERENCES " + quotedName(key.table)
                        + (key.referenced.empty() ? "" : columnList(key.referenced))
                        + (key.cascades ? " ON DELETE CASCADE" : ""));
    }
    return "CREATE TABLE " + quotedName(table.name) + " (" + joined(parts) + ")";
}

// The condition of a filtered index is translated into SQLite's terms and becomes the WHERE of a
// partial index.
void createIndex(Program &program, const ast::Table &table, const ast::Index &index)
{
    table.positions(index.columns);
    const std::string filter = index.filter ? " WHERE " + Translator(program).indexFilter(table, *index.filter) : "";
    PreparedSql(program.connection.sqlite, std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ")
                                               + indexName(table, index.name) + " ON " + quotedName(table.name)
                                               + columnList(index.columns) + filter)
        .run();
}

// Wraps a change of definitions in a statement's scope. The catalog is refreshed inside it, so the
// checks in `define` see current definitions, and an exception skips the commit, so that the SQL
// and the catalog entry are kept or dropped together. The callers' functions hold references to
// the statement, and some to the program, which must therefore outlive the step.
Step definitionStep(std::function<void(Connection &)> define)
{
    return [define = std::move(define)](Frame &frame) {
        StatementScope scope(frame.connection);
        frame.connection.catalog.refresh();
        define(frame.connection);
        scope.commit();
        return Flow::Next;
    };
}

} // namespace

Step compile(Program &program, const ast::CreateTable &statement)
{
    return definitionStep([&](Connection &connection) {
        const ast::Table &table = *statement.table;
        // Looks among all objects, so a table cannot take the name of a view or routine either.
        if (connection.catalog.find(table.name))
            failExisting(table.name);
        // Compared in lower case, so that no spelling of the prefix gets through.
        if (lowerCase(table.name).starts_with(RegisteredPrefix))
            fail("The name '" + table.name + "' is reserved");
        PreparedSql(connection.sqlite, tableSql(connection.catalog, table)).run();
        for (const ast::Index &index : table.indexes) {
            if (!index.unique)
                createIndex(program, table, index);
        }
        // The catalog keeps the statement's source text, which still has what tableSql() leaves
        // out, such as computed columns.
        connection.catalog.store(table.name, ast::ObjectKind::Table, statement.source);
        // Otherwise the new table would go on from the last identity of the dropped one. The map
        // belongs to whichever session is writing, so it is touched inside the scope.
        connection.shared.issuedIdentities.erase(table.name); // of an earlier table of this name
    });
}

// Creates the index in SQLite alone; unlike for a table, nothing is stored in the catalog here.
Step compile(Program &program, const ast::CreateIndex &statement)
{
    return definitionStep([&](Connection &connection) {
        createIndex(program, *connection.catalog.table(statement.table), statement.index);
    });
}

Step compile(Program &, const ast::CreateRoutine &statement)
{
    const Step replace = definitionStep([&](Connection &connection) {
        const ast::Unit &routine = *statement.routine;
        const std::optional<ast::ObjectKind> existing = connection.catalog.kindOf(routine.name);
        // An existing routine of the same noun is replaced without complaint, whereas a procedure
        // cannot take the name of a view.
        if (existing && nounOf(*existing) != nounOf(routine.kind))
            failExisting(routine.name);
        if (routine.kind == ast::ObjectKind::Trigger)
            connection.catalog.table(routine.triggerTable);
        connection.catalog.store(routine.name, routine.kind, statement.source, routine.triggerTable);
    });
    // Every start loads all routines again; those that have not changed cost no write.
    return [&statement, replace](Frame &frame) {
        // This test runs outside the definition's scope, so an unchanged routine opens none. It
        // relies on the catalog that was refreshed when the request started.
        return frame.connection.catalog.holdsSource(statement.routine->name, statement.source) ? Flow::Next
                                                                                               : replace(frame);
    };
}

Step compile(Program &, const ast::Drop &statement)
{
    return definitionStep([&](Connection &connection) {
        // The index's full name comes from its table, so the table is looked up even with IF
        // EXISTS, which SQLite applies to the index alone.
        if (statement.noun == "INDEX") {
            const std::string name = indexName(*connection.catalog.table(statement.table), statement.name);
            return PreparedSql(connection.sqlite, (statement.ifExists ? "DROP INDEX IF EXISTS " : "DROP INDEX ") + name)
                .run();
        }
        const std::optional<ast::ObjectKind> kind = connection.catalog.kindOf(statement.name);
        if (!kind && statement.ifExists)
            return;
        // The noun must match as well: DROP VIEW with the name of a table is refused, even with IF
        // EXISTS.
        if (!kind || nounOf(*kind) != statement.noun)
            fail("There is no " + lowerCase(statement.noun) + " named '" + statement.name + "'");
        // Tables have an object of their own in SQLite; for views and routines, removing the
        // catalog entry is all there is to do.
        if (kind == ast::ObjectKind::Table)
            PreparedSql(connection.sqlite, "DROP TABLE " + quotedName(statement.name)).run();
        connection.catalog.remove(statement.name);
    });
}

} // namespace quvex::tsql

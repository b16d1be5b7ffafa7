// The parser's part for CREATE and DROP: tables, columns and constraints, indexes, views, procedures, functions and
// triggers.

#include "server/tsql/parser.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

using namespace ast;

namespace {

// Bounds each number in a type's brackets, so a precision or scale is held to it as well as a
// length. MAX arrives as 0 and passes.
constexpr int MaxDeclaredLength = 8000;

// Runs once the closing bracket is read, because an index may name columns that are declared after
// it.
void completeTable(Table &table)
{
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // A name is looked up and must lead back to this very column; of two columns with one
        // name, at least one finds the other's position.
        if (table.position(table.columns[i].name) != int(i))
            fail("The column '" + table.columns[i].name + "' is declared twice");
        // identityPosition() gives a single position, so two IDENTITY columns cannot both match
        // it.
        if (table.columns[i].identity && (table.identityPosition() != int(i) || !table.columns[i].type.isWhole()))
            fail("A table can have one IDENTITY column, and it holds whole numbers");
    }
    for (const Index &index : table.indexes) {
        // Compares addresses, not contents: a second primary key is another element of the list,
        // even when it names the same columns.
        if (index.primary && &index != table.primaryKey())
            fail("A table can have one PRIMARY KEY");
        // Only a primary key clears the flag; other indexes leave it as declared. A key column
        // written without NOT NULL therefore becomes NOT NULL here.
        for (const int position : table.positions(index.columns))
            table.columns[position].nullable &= !index.primary;
    }
}

} // namespace

// Only looks ahead and takes no token, so createStatement() can ask it before it reads anything.
bool Parser::atRoutineDefinition() const
{
    // The noun is the second token in CREATE VIEW and the fourth in CREATE OR ALTER VIEW.
    const std::string &noun = peek(at("OR", 1) ? 3 : 1).keyword;
    return atAny({"CREATE", "ALTER"})
           && (noun == "PROC" || noun == "PROCEDURE" || noun == "FUNCTION" || noun == "VIEW" || noun == "TRIGGER");
}

// Reads a batch that holds one routine and nothing else, and keeps the batch's whole text beside
// the parsed unit.
Parser::Node Parser::routineDefinition()
{
    take();
    if (accept("OR"))
        expect("ALTER");
    // Made before the try block, so that the handler can still read its name once the overrides
    // have ended.
    auto unit = std::make_shared<Unit>();
    try {
        // While the routine is read, declarations go to its own unit and start from an empty set
        // of variables.
        const Override inRoutine(m_unit, unit.get());
        const Override ownVariables(m_slots, {});
        routine();
        accept(";");
        // One semicolon may follow the body; any further token means that the batch holds more
        // than the routine.
        if (!atEnd())
            unexpected("GO");
    } catch (SqlError &error) {
        // The line is that of the token the parser had reached. The name is still unset when the
        // error came before routine() had read it.
        error.locate(peek().line, unit->name);
        throw;
    }
    return CreateRoutine{unit, std::string(m_source)};
}

// Fills the unit that m_unit points to, so routineDefinition() has to set that first.
void Parser::routine()
{
    const std::string &noun = take().keyword;
    m_unit->name = objectName();
    if (noun == "FUNCTION") {
        functionDefinition();
    } else if (noun == "TRIGGER") {
        triggerDefinition();
    } else if (noun == "VIEW") {
        m_unit->kind = ObjectKind::View;
        if (at("("))
            m_unit->columnNames = nameList();
        expect("AS");
        m_unit->query = query();
    } else {
        // Takes any noun that the branches above did not, so it relies on the check in
        // atRoutineDefinition().
        m_unit->kind = ObjectKind::Procedure;
        const bool bracketed = accept("(");
        parameterList();
        // Brackets around a procedure's parameters are optional, but an opened one must be closed.
        if (bracketed)
            expect(")");
        expect("AS");
        m_unit->body = statementsUntilEnd();
    }
}

// What follows RETURNS decides between the three kinds of function, and the kind then decides how
// the body is read.
void Parser::functionDefinition()
{
    // Assumed until RETURNS TABLE or RETURNS @name TABLE shows otherwise.
    m_unit->kind = ObjectKind::ScalarFunction;
    expect("(");
    parameterList();
    expect(")");
    expect("RETURNS");
    if (accept("TABLE")) {
        m_unit->kind = ObjectKind::InlineFunction;
    } else if (peek().kind == Token::Kind::Variable) {
        m_unit->kind = ObjectKind::TableFunction;
        // The returned table is a variable that the body fills by name. It is declared after the
        // parameters and is not counted in parameterCount.
        Variable result;
        result.name = take().text;
        expect("TABLE");
        result.table = tableDefinition(result.name);
        declare(std::move(result));
    } else {
        m_unit->returnType = dataType(1);
    }
    if (accept("WITH"))
        expect("SCHEMABINDING");
    accept("AS");

    // An inline function is a single RETURN with its query, without BEGIN and END.
    if (m_unit->kind == ObjectKind::InlineFunction) {
        expect("RETURN");
        m_unit->query = query();
    } else {
        expect("BEGIN");
        m_unit->body = statementsUntilEnd();
        expect("END");
    }
}

void Parser::triggerDefinition()
{
    m_unit->kind = ObjectKind::Trigger;
    expect("ON");
    m_unit->triggerTable = objectName();
    // FOR and AFTER mean the same here, and the unit does not record which was written.
    if (!accept("FOR"))
        expect("AFTER");
    do {
        if (!atAny({"INSERT", "UPDATE", "DELETE"}))
            unexpected("INSERT, UPDATE or DELETE");
        // DELETE needs no test of its own, since the check above has let only the three words
        // through.
        m_unit->triggerEvents.push_back(at("INSERT") ? Change::Insert : at("UPDATE") ? Change::Update : Change::Delete);
        take();
    } while (accept(","));
    expect("AS");
    // Declared before the body is read, so that its statements can name them. No table is set:
    // their columns are those of the trigger's table, which is known here only by name.
    for (const char *name : {"inserted", "deleted"}) {
        Variable rows;
        rows.name = name;
        declare(std::move(rows));
    }
    m_unit->body = statementsUntilEnd();
}

// Accepts an empty list. After a comma, however, another parameter must follow.
void Parser::parameterList()
{
    for (bool more = peek().kind == Token::Kind::Variable; more; more = accept(",")) {
        if (peek().kind != Token::Kind::Variable)
            unexpected("a parameter");
        Variable parameter;
        parameter.name = take().text;
        accept("AS");
        parameter.type = dataType(1);
        if (accept("=")) {
            parameter.defaultValue = signedValue();
            // signedValue() folds a sign into a number, so -5 arrives as a literal and passes,
            // while a call or a column does not.
            if (parameter.defaultValue->form != Form::Literal)
                fail("The default of " + parameter.name + " must be a constant");
        }
        parameter.output = acceptAny({"OUTPUT", "OUT"});
        declare(std::move(parameter));
        // Counts only what is declared here, which tells the parameters from variables that the
        // body declares later.
        ++m_unit->parameterCount;
    }
}

Parser::Node Parser::createStatement()
{
    // Asked before any token is taken. A routine reads to the end of its batch, so it cannot stand
    // among other statements.
    if (atRoutineDefinition())
        fail("A procedure, function, view or trigger must be created in a batch of its own");
    noteWrite("CREATE");
    // Kept so that the table's source text can begin at the word CREATE.
    const Token &first = take();
    if (accept("TABLE")) {
        TablePtr table = tableDefinition(objectName());
        return CreateTable{std::move(table), sourceSince(first)};
    }
    CreateIndex result;
    result.index.unique = accept("UNIQUE");
    acceptAny({"CLUSTERED", "NONCLUSTERED"});
    if (!accept("INDEX"))
        failUnsupported("CREATE " + peek().text);
    result.index.name = name();
    expect("ON");
    result.table = objectName();
    result.index.columns = indexColumns();
    if (accept("INCLUDE")) {
        // Further key columns cover a query just as well, but would weaken a unique index.
        for (std::string &column : nameList()) {
            // With UNIQUE (a) INCLUDE (b), the names are read and dropped: a key of (a, b) would
            // admit two rows with the same a.
            if (!result.index.unique)
                result.index.columns.push_back(std::move(column));
        }
    }
    if (accept("WHERE"))
        result.index.filter = expression();
    return result;
}

Parser::Node Parser::dropStatement()
{
    take();
    noteWrite("DROP");
    if (!atAny({"TABLE", "VIEW", "PROC", "PROCEDURE", "FUNCTION", "TRIGGER", "INDEX"}))
        failUnsupported("DROP " + peek().text);
    Drop result;
    // Gives both spellings one noun, so that later code compares with PROCEDURE alone.
    result.noun = at("PROC") ? "PROCEDURE" : peek().keyword;
    take();
    result.ifExists = accept("IF");
    if (result.ifExists)
        expect("EXISTS");
    result.name = objectName();
    // An index is named together with its table, as in DROP INDEX i ON t.
    if (result.noun == "INDEX") {
        expect("ON");
        result.table = objectName();
    }
    return result;
}

// Serves CREATE TABLE and the table that a function returns alike.
TablePtr Parser::tableDefinition(std::string tableName)
{
    // A definition outlives its batch, so it cannot see the batch's variables.
    Unit definition;
    // Lives on the stack and is declared before the override that points to it, so it outlasts
    // that pointer.
    definition.kind = ObjectKind::Table;
    const Override inDefinition(m_unit, &definition);
    const Override noVariables(m_slots, {});

    auto table = std::make_shared<Table>();
    table->name = std::move(tableName);
    expect("(");
    do {
        // A constraint is tried first; when it returns false it has taken no token, and the same
        // words are read as a column.
        if (!constraint(*table, nullptr))
            columnDefinition(*table);
    } while (accept(",") && !at(")"));
    expect(")");
    completeTable(*table);
    return table;
}

// Reads the column's name and type, then its properties in any order until a token fits none of
// them.
void Parser::columnDefinition(Table &table)
{
    ColumnDefinition column;
    column.name = name();
    if (accept("AS")) {
        // Read by sum() rather than expression(), so that a NOT NULL behind it is left for the
        // loop below.
        column.computed = sum();
        accept("PERSISTED");
    } else {
        column.type = dataType(1);
    }
    while (true) {
        if (accept("NOT")) {
            expect("NULL");
            column.nullable = false;
        } else if (accept("IDENTITY")) {
            // Stands for a plain IDENTITY, which keeps the default seed and step; brackets must
            // give both.
            column.identity.emplace();
            column.nullable = false;
            if (accept("(")) {
                column.identity->seed = wholeNumber();
                expect(",");
                column.identity->step = wholeNumber();
                expect(")");
            }
        } else if (!accept("NULL") && !constraint(table, &column)) {
            break;
        }
    }
    // Added only after its constraints, which therefore refer to the column by name and not by
    // position.
    table.columns.push_back(std::move(column));
}

/// Reads a constraint of `column`, or of the table when that is null. False when none stands here.
bool Parser::constraint(Table &table, ColumnDefinition *column)
{
    // Within a column, INDEX always starts an index. At table level the third token decides: INDEX
    // i (a) is one, while "index int," declares a column of that name.
    const bool isIndex = at("INDEX") && (column || at("(", 2) || at("NONCLUSTERED", 2) || at("UNIQUE", 2));
    // The condition spans both sides of the ||, so a name is read after either INDEX or
    // CONSTRAINT; otherwise it stays empty.
    const std::string given = (isIndex && accept("INDEX")) || accept("CONSTRAINT") ? name() : std::string();
    if (isIndex || atAny({"PRIMARY", "UNIQUE"})) {
        Index &index = table.indexes.emplace_back();
        index.name = given;
        index.primary = accept("PRIMARY");
        if (index.primary)
            expect("KEY");
        // A primary key is unique without saying so. After a bare INDEX, both flags stay false
        // unless UNIQUE follows.
        index.unique = index.primary || accept("UNIQUE");
        acceptAny({"CLUSTERED", "NONCLUSTERED"});
        // Without brackets, a column's constraint covers that column alone.
        index.columns = column && !at("(") ? Names{column->name} : indexColumns();
    } else if (accept("CHECK")) {
        const Token &first = peek();
        // primary() stops at the closing bracket, so in CHECK (a > 0) NOT NULL the last two words
        // are left for the column. It runs before sourceSince(), which needs the condition to have
        // been read.
        ExpressionPtr condition = primary();
        table.checks.push_back({given.empty() ? sourceSince(first) : given, std::move(condition)});
    } else if (column && accept("DEFAULT")) {
        // sum() stops before NOT. In DEFAULT 0 NOT NULL, expression() would take the NOT and then
        // expect IN.
        column->defaultValue = sum();
    } else if (at("FOREIGN") || (column && at("REFERENCES"))) {
        if (accept("FOREIGN"))
            expect("KEY");
        table.foreignKeys.push_back(references(column && !at("(") ? Names{column->name} : nameList()));
    } else if (given.empty()) {
        // Reached with no token taken, which both callers rely on to go on reading at the same
        // place.
        return false;
    } else {
        unexpected("a constraint");
    }
    return true;
}

// Takes the referencing columns from the caller. Without a list behind the table, the referenced
// columns stay empty.
ForeignKey Parser::references(Names columns)
{
    ForeignKey key;
    key.columns = std::move(columns);
    expect("REFERENCES");
    key.table = objectName();
    if (at("("))
        key.referenced = nameList();
    // ON is accepted only as ON DELETE CASCADE; other actions are refused rather than ignored.
    key.cascades = accept("ON");
    if (key.cascades && !(accept("DELETE") && accept("CASCADE")))
        failUnsupported("A referential action other than ON DELETE CASCADE");
    return key;
}

Names Parser::indexColumns()
{
    Names columns;
    expect("(");
    do {
        columns.push_back(name());
        acceptAny({"ASC", "DESC"}); // an index is read in either direction
    } while (accept(","));
    expect(")");
    return columns;
}

// The default length applies when no size is written: declarations pass 1, CAST and CONVERT pass
// 30.
Type Parser::dataType(int defaultLength)
{
    const std::string typeName = name();
    std::vector<int> sizes;
    // The bracket is taken only when a number or MAX follows, so one that belongs to something
    // else stays unread.
    if (at("(") && (at("MAX", 1) || peek(1).kind == Token::Kind::Number)) {
        take();
        do {
            const std::int64_t size = accept("MAX") ? 0 : wholeNumber();
            // Checked while still 64 bits wide, before the cast to int could cut it.
            if (size < 0 || size > MaxDeclaredLength)
                fail("Invalid size of " + typeName);
            sizes.push_back(int(size));
        } while (accept(","));
        expect(")");
    }
    return declaredType(typeName, sizes, defaultLength);
}

} // namespace quvex::tsql

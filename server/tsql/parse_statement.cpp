// The parser's part for statements: blocks, DECLARE, SET, IF, WHILE, TRY, transactions, EXEC and the changes.

#include "server/tsql/parser.h"
#include "server/tsql/text.h"

#include <map>

namespace quvex::tsql {

using namespace ast;

// Stops at END without consuming it, so that blockStatement() can check it and parseBatch() can
// refuse a stray one. Loose semicolons are skipped here, as statementNode() has no entry for them.
Block Parser::statementsUntilEnd()
{
    Block block;
    while (!atEnd() && !at("END")) {
        if (!accept(";"))
            block.push_back(statement());
    }
    return block;
}

Block Parser::singleStatement()
{
    while (accept(";")) { // as in IF … ;THROW
    }
    Block block;
    block.push_back(statement());
    return block;
}

Statement Parser::statement()
{
    const NestingGuard guard = nest();
    Statement result;
    result.line = peek().line;
    result.node = statementNode();
    queryOptions(result);
    // The semicolon is consumed here, so in IF @a = 1 SELECT 1; ELSE … the outer ifStatement()
    // still finds its ELSE.
    accept(";");
    return result;
}

Parser::Node Parser::statementNode()
{
    // The bracket stands for a SELECT in brackets. WITH goes to dataStatement() because the word
    // that decides the kind of statement comes only after the common tables.
    static const std::map<std::string, Node (Parser::*)()> statements = {
        {"(", &Parser::dataStatement},
        {"BEGIN", &Parser::blockStatement},
        {"BREAK", &Parser::loopExit},
        {"COMMIT", &Parser::transactionStatement},
        {"CONTINUE", &Parser::loopExit},
        {"CREATE", &Parser::createStatement},
        {"DECLARE", &Parser::declareStatement},
        {"DELETE", &Parser::dataStatement},
        {"DROP", &Parser::dropStatement},
        {"EXEC", &Parser::executeStatement},
        {"EXECUTE", &Parser::executeStatement},
        {"IF", &Parser::ifStatement},
        {"INSERT", &Parser::dataStatement},
        {"PRINT", &Parser::printStatement},
        {"RAISERROR", &Parser::raiseErrorStatement},
        {"RETURN", &Parser::returnStatement},
        {"ROLLBACK", &Parser::transactionStatement},
        {"SAVE", &Parser::transactionStatement},
        {"SELECT", &Parser::dataStatement},
        {"SET", &Parser::setStatement},
        {"THROW", &Parser::throwStatement},
        {"TRUNCATE", &Parser::truncateStatement},
        {"UPDATE", &Parser::dataStatement},
        {"WHILE", &Parser::whileStatement},
        {"WITH", &Parser::dataStatement},
    };
    const auto found = statements.find(peek().keyword);
    if (found == statements.end())
        unexpected();
    return (this->*found->second)();
}

Parser::Node Parser::blockStatement()
{
    if (at("TRAN", 1) || at("TRANSACTION", 1))
        return transactionStatement();
    const auto block = [this](std::string_view word) {
        expect("BEGIN");
        if (!word.empty())
            expect(word);
        Block statements = statementsUntilEnd();
        expect("END");
        if (!word.empty())
            expect(word);
        return statements;
    };
    if (!at("TRY", 1))
        return Sequence{block({})};
    Block body = block("TRY");
    accept(";");
    return Try{std::move(body), block("CATCH")};
}

Parser::Node Parser::declareStatement()
{
    take();
    // Only initialisers become statements: DECLARE @a int = 1, @b int gives one Assign, for @a.
    // The declarations themselves take effect while parsing.
    Sequence initialisers;
    do {
        if (at("CURSOR", 1))
            failUnsupported("CURSOR");
        if (peek().kind != Token::Kind::Variable)
            unexpected("a variable");
        const int line = peek().line;
        Variable variable;
        variable.name = take().text;
        accept("AS");
        if (accept("TABLE"))
            variable.table = tableDefinition(variable.name);
        else
            variable.type = dataType(1);
        // The value is read before declare(), so the first DECLARE @a int = @a fails as
        // undeclared, while a later variable in the same list may use @a. A table takes no value.
        ExpressionPtr value = !variable.table && accept("=") ? expression() : nullptr;
        const int slot = declare(std::move(variable));
        if (value)
            initialisers.statements.push_back({.line = line, .node = Assign{slot, std::move(value)}});
    } while (accept(","));
    return initialisers;
}

bool Parser::atAssignment(std::size_t ahead) const
{
    const std::string &symbol = peek(ahead).keyword;
    // Accepts = and compound forms such as +=. The comparisons <=, >= and != also end in "=", so
    // they are excluded by their other character.
    return symbol.ends_with('=') && symbol.find_first_of("<>!") == std::string::npos;
}

/// Reads "= value", or "+= value" as "target + value".
ExpressionPtr Parser::assignedValue(ExpressionPtr target)
{
    if (!atAssignment(0))
        unexpected("=");
    const std::string &symbol = take().text;
    // For @n *= 2 + 1 the operator is the first character, "*", and the whole right side becomes
    // one operand, giving @n * (2 + 1).
    return symbol == "=" ? expression()
                         : binary(Form::Arithmetic, symbol.substr(0, 1), std::move(target), expression());
}

Parser::Node Parser::setStatement()
{
    take();
    if (!atVariable())
        return setOption();
    const int slot = targetSlot(peek());
    return Assign{slot, assignedValue(variable())};
}

/// Accepts the settings that ask for what the engine does anyway.
Parser::Node Parser::setOption()
{
    if (accept("IDENTITY_INSERT")) {
        const std::string table = objectName();
        if (accept("OFF"))
            return AllowIdentityInsert{};
        expect("ON");
        return AllowIdentityInsert{table};
    }
    do {
        // NOCOUNT and XACT_ABORT pass with ON or OFF, the others not when OFF comes next. OFF is
        // tested before the option is consumed, so that the message can name both words.
        if (!acceptAny({"NOCOUNT", "XACT_ABORT"})
            && (at("OFF", 1) || !acceptAny({"ANSI_NULLS", "ANSI_WARNINGS", "ARITHABORT", "QUOTED_IDENTIFIER"})))
            failUnsupported("SET " + peek().text + " " + peek(1).text);
    } while (accept(","));
    if (!accept("OFF"))
        expect("ON");
    return Sequence{};
}

Parser::Node Parser::ifStatement()
{
    take();
    If result;
    result.condition = expression();
    result.then = singleStatement();
    // An inner IF gets to look for ELSE first, so an ELSE belongs to the nearest IF.
    if (accept("ELSE"))
        result.otherwise = singleStatement();
    return result;
}

Parser::Node Parser::whileStatement()
{
    take();
    ExpressionPtr condition = expression();
    // Raised for the body, after the condition has been read. loopExit() takes a depth of zero to
    // mean that BREAK or CONTINUE has no loop.
    const Override inLoop(m_loopDepth, m_loopDepth + 1);
    return While{std::move(condition), singleStatement()};
}

Parser::Node Parser::loopExit()
{
    if (m_loopDepth == 0)
        fail(peek().keyword + " stands outside a loop");
    return LoopExit{take().keyword == "CONTINUE"};
}

Parser::Node Parser::returnStatement()
{
    take();
    // The next statement may follow RETURN directly, so a word counts as a value only if it is a
    // name or a reserved word that can begin an expression: RETURN SELECT 1 has no value, RETURN
    // LEFT(@s, 2) has one. Other tokens count unless they are a semicolon or the end.
    const bool hasValue =
        peek().kind == Token::Kind::Word ? atName() || atAny({"CASE", "NULL", "LEFT", "RIGHT"}) : !atEnd() && !at(";");
    const ObjectKind kind = m_unit->kind;
    // A procedure may do either. For the rest the two sides must agree: a scalar function needs a
    // value, and other kinds refuse one.
    if (kind != ObjectKind::Procedure && hasValue != (kind == ObjectKind::ScalarFunction))
        fail(hasValue ? "RETURN takes no value here" : "RETURN needs a value here");
    return Return{hasValue ? expression() : nullptr};
}

Parser::Node Parser::throwStatement()
{
    take();
    Throw result;
    // THROW without arguments passes on a caught error; the result then keeps its defaults.
    if (peek().kind == Token::Kind::Number || atVariable()) {
        result.number = sum();
        expect(",");
        result.message = sum();
        expect(",");
        sum(); // the state, which nobody reads
    }
    return result;
}

Parser::Node Parser::raiseErrorStatement()
{
    take();
    Throw result;
    expect("(");
    result.message = sum();
    expect(",");
    result.severity = sum();
    expect(",");
    sum(); // the state
    if (accept(","))
        result.substitutions = expressionList();
    expect(")");
    return result;
}

/// There is no channel for messages, so PRINT does nothing.
Parser::Node Parser::printStatement()
{
    take();
    // Still parsed, so that a syntax error or an undeclared variable is reported although the
    // value is dropped.
    expression();
    return Sequence{};
}

Parser::Node Parser::transactionStatement()
{
    using enum Transaction::Action;
    const std::string &word = take().keyword;
    noteWrite(word + " TRANSACTION");
    if (m_unit->kind == ObjectKind::Trigger)
        failUnsupported(word + " TRANSACTION in a trigger (use THROW)");
    Transaction result;
    result.action = word == "BEGIN" ? Begin : word == "COMMIT" ? Commit : word == "SAVE" ? Save : Rollback;
    // SAVE must have a name, so name() is called for it even where none stands, and reports that.
    // For the other actions the name is optional.
    if (acceptAny({"TRAN", "TRANSACTION", "WORK"}) && (atName() || result.action == Save))
        result.name = name();
    return result;
}

Parser::Node Parser::executeStatement()
{
    take();
    return procedureCall();
}

Execute Parser::procedureCall()
{
    refuseInFunction("EXEC");
    Execute call;
    if (accept("(")) {
        // EXEC('…') becomes a call of DynamicSqlProcedure with the text as its only argument. It
        // returns before callees is touched, which takes the procedures named in the source.
        call.procedure = DynamicSqlProcedure;
        call.arguments.emplace_back().value = expression();
        expect(")");
        return call;
    }
    if (atVariable()) {
        call.statusSlot = targetSlot(take());
        if (!accept("="))
            failUnsupported("EXEC of a procedure named by a variable");
    }
    call.procedure = objectName();
    m_unit->callees.push_back(call.procedure);

    // Tells arguments from a next statement that follows without a semicolon, as in EXEC p SELECT
    // 1. A token without a keyword begins an argument; of those with one, only NULL, DEFAULT and
    // the signs do.
    const bool hasArguments = peek().keyword.empty() ? !atEnd() : atAny({"NULL", "DEFAULT", "-", "+"});
    for (bool more = hasArguments; more; more = accept(",")) {
        Argument &argument = call.arguments.emplace_back();
        if (peek().kind == Token::Kind::Variable && at("=", 1)) {
            argument.name = take().text;
            take();
        }
        // OUTPUT is looked for before sum() consumes the variable in front of it. The call of
        // targetSlot() matters for its effects: it refuses a table variable and marks a host
        // parameter as output.
        if (atVariable() && (at("OUTPUT", 1) || at("OUT", 1)))
            argument.output = targetSlot(peek()) != NoSlot;
        argument.value = sum();
        // Steps over OUTPUT or OUT, adding 1 when the flag is set and 0 otherwise.
        m_position += argument.output;
    }
    return call;
}

Parser::Node Parser::dataStatement()
{
    std::vector<CommonTable> with = commonTables();
    if (at("INSERT"))
        return insertStatement(std::move(with));
    if (atAny({"UPDATE", "DELETE"}))
        return modifyStatement(std::move(with));
    // The common tables are already read. A second WITH would be taken by query() and then lost to
    // the assignment below.
    if (at("WITH"))
        unexpected();
    QueryPtr result = query();
    result->with = std::move(with);
    if (!result->assigns())
        refuseInFunction("A SELECT that returns rows");
    return Read{std::move(result)};
}

TableName Parser::changedTable()
{
    TableName table = tableName();
    skipTableHints();
    return table;
}

Parser::Node Parser::insertStatement(std::vector<CommonTable> with)
{
    take();
    accept("INTO");
    Insert result;
    result.table = changedTable();
    // A table variable has a slot and is not noted as a write, so a function may fill its own.
    if (result.table.slot == NoSlot)
        noteWrite("INSERT into a table");
    if (at("(") && !atQuery())
        result.columns = nameList();

    if (with.empty() && at("VALUES")) {
        result.rows = valueRows();
    } else if (with.empty() && accept("DEFAULT")) {
        expect("VALUES");
        // DEFAULT VALUES means one row without values, which is not the same as no rows.
        result.rows.emplace_back();
    } else if (with.empty() && acceptAny({"EXEC", "EXECUTE"})) {
        result.call = procedureCall();
    } else {
        result.query = query();
        if (result.query->assigns())
            fail("The SELECT of an INSERT cannot assign variables");
        // With no WITH before INSERT, the query keeps the one it may have read itself after INSERT
        // INTO t.
        if (!with.empty())
            result.query->with = std::move(with);
    }
    return result;
}

Parser::Node Parser::modifyStatement(std::vector<CommonTable> with)
{
    Modify result;
    // A change is held as a query over the rows it touches. Each SET clause becomes a select item
    // with the column as its alias, and TOP, FROM and WHERE sit where a SELECT has them.
    result.rows = std::make_unique<Query>();
    result.rows->with = std::move(with);
    const std::string &word = take().keyword;
    result.change = word == "UPDATE" ? Change::Update : Change::Delete;
    Select &rows = result.rows->selects.emplace_back();
    rows.top = top();
    if (result.change == Change::Delete)
        accept("FROM");
    result.table = changedTable();

    if (result.change == Change::Update) {
        expect("SET");
        do {
            if (atVariable())
                failUnsupported("Assigning a variable in UPDATE");
            ExpressionPtr column = columnOrCall();
            if (column->form != Form::Column)
                unexpected();
            column->form = Form::ChangedColumn;
            SelectItem &item = rows.items.emplace_back();
            // The name is copied before the next line moves the column away, where it serves as
            // the left operand in clauses such as qty += 1.
            item.alias = column->name;
            item.value = assignedValue(std::move(column));
        } while (accept(","));
    }
    if (accept("FROM"))
        rows.from = sources();
    if (accept("WHERE"))
        rows.where = expression();

    // In UPDATE x SET a = 1 FROM @t AS x the target is the alias of a table variable, which shows
    // only once FROM has been read. Such a change is not noted as a write, so a function may make
    // it.
    const bool aliasOfVariable = std::ranges::any_of(rows.from, [&](const Source &source) {
        return source.table.slot != NoSlot && sameName(source.alias, result.table.name);
    });
    if (result.table.slot == NoSlot && !aliasOfVariable)
        noteWrite(word + " of a table");
    return result;
}

Parser::Node Parser::truncateStatement()
{
    take();
    expect("TABLE");
    noteWrite("TRUNCATE TABLE");
    // Held as a DELETE whose one select is empty, so no condition limits the rows. objectName() is
    // used in place of tableName(), which keeps table variables out.
    Modify result{Change::Delete, {objectName()}, std::make_unique<Query>()};
    result.rows->selects.emplace_back();
    return result;
}

void Parser::queryOptions(Statement &statement)
{
    if (!accept("OPTION"))
        return;
    expect("(");
    do {
        // A limit out of range moves to the nearest bound: 40000 becomes 32767 and -5 becomes 0.
        // RECOMPILE is accepted without effect.
        if (accept("MAXRECURSION"))
            statement.maxRecursion = int(std::clamp<std::int64_t>(wholeNumber(), 0, 32'767));
        else
            expect("RECOMPILE");
    } while (accept(","));
    expect(")");
}

void Parser::refuseInFunction(const std::string &construct) const
{
    if (m_unit->kind == ObjectKind::ScalarFunction || m_unit->kind == ObjectKind::TableFunction)
        fail(construct + " is not allowed in a function");
}

void Parser::noteWrite(const std::string &construct)
{
    refuseInFunction(construct);
    m_unit->writes = true;
}

} // namespace quvex::tsql

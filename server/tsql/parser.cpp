// The parser's frame: reading tokens, reserved and refused words, variables resolved to slots, and a batch as a whole.

#include "server/tsql/parser.h"

#include "server/tsql/text.h"

#include <charconv>
#include <unordered_set>

namespace quvex::tsql {

namespace {

// The limit that nest() hands to its guards. The parser calls itself for nested input, so the
// depth of the input is also a depth of the call stack.
constexpr int MaxNesting = 128;

/// Words that begin something we know and do not offer.
bool isUnsupportedWord(const std::string &word)
{
    // unexpected() reports these words as unsupported, and parseBatch() keeps a batch that begins
    // with one, such as DBCC, from being read as a procedure call.
    static const std::unordered_set<std::string> words = {
        "ALTER", "APPLY",   "BACKUP", "BULK",    "CLOSE", "COLLATE", "CURSOR", "DBCC",    "DEALLOCATE",
        "DENY",  "GOTO",    "GRANT",  "INSTEAD", "MERGE", "OPEN",    "OUTPUT", "PERCENT", "OPENROWSET",
        "PIVOT", "RESTORE", "REVOKE", "UNPIVOT", "USE",   "WAITFOR", "ANY",    "SOME",    "FETCH"};
    return words.contains(word);
}

/// Only the words that the grammar needs to tell a name from what follows it; fewer than SQL Server reserves.
bool isReserved(const std::string &word)
{
    // A word missing here can be swallowed as an alias: without WHERE in the set, FROM t WHERE a =
    // 1 would give t the alias WHERE. A word that is listed can serve as a name only in quotes.
    static const std::unordered_set<std::string> words = {
        "ALL",     "ALTER",      "AND",       "ANY",     "AS",       "ASC",      "BEGIN",      "BETWEEN",  "BREAK",
        "BY",      "CASE",       "CHECK",     "CLOSE",   "COLLATE",  "COMMIT",   "CONSTRAINT", "CONTINUE", "CREATE",
        "CROSS",   "DEALLOCATE", "DECLARE",   "DEFAULT", "DELETE",   "DESC",     "DISTINCT",   "DROP",     "ELSE",
        "END",     "ESCAPE",     "EXCEPT",    "EXEC",    "EXECUTE",  "EXISTS",   "FETCH",      "FOR",      "FOREIGN",
        "FROM",    "FULL",       "GOTO",      "GRANT",   "GROUP",    "HAVING",   "IF",         "IN",       "INNER",
        "INSERT",  "INTERSECT",  "INTO",      "IS",      "JOIN",     "LEFT",     "LIKE",       "MERGE",    "NOT",
        "NULL",    "ON",         "OPEN",      "OPTION",  "OR",       "ORDER",    "OUTER",      "OVER",     "PIVOT",
        "PRIMARY", "PRINT",      "RAISERROR", "RETURN",  "RIGHT",    "ROLLBACK", "SAVE",       "SELECT",   "SET",
        "TABLE",   "THEN",       "THROW",     "TOP",     "TRUNCATE", "UNION",    "UNIQUE",     "UNPIVOT",  "UPDATE",
        "USE",     "VALUES",     "WAITFOR",   "WHEN",    "WHERE",    "WHILE",    "WITH"};
    return words.contains(word);
}

} // namespace

// Both parsers fill the same unit, the parameters first, so that the constructor of the second
// finds them as declared variables.
std::shared_ptr<const ast::Unit> parseBatch(std::string_view source, std::string_view parameters)
{
    auto unit = std::make_shared<ast::Unit>();
    if (!parameters.empty())
        Parser(parameters, *unit).parseParameterDeclarations();
    Parser(source, *unit).parseBatch();
    return unit;
}

Parser::Parser(std::string_view source, ast::Unit &unit) : m_source(source), m_unit(&unit)
{
    Lexer lexer(source);
    do
        m_tokens.push_back(lexer.next());
    while (m_tokens.back().kind != Token::Kind::End);
    // The size of m_slots before each insertion is the index of the variable, provided that the
    // names differ in upper case.
    for (const ast::Variable &variable : unit.variables)
        m_slots.emplace(upperCase(variable.name), int(m_slots.size()));
}

void Parser::parseParameterDeclarations()
{
    parameterList();
    if (!atEnd())
        unexpected();
}

void Parser::parseBatch()
{
    try {
        // The first statement of a batch may call a procedure without EXEC. Later ones may not, so
        // this is decided here and not in statementNode().
        ast::Statement first{.line = peek().line, .node = {}};
        if (atRoutineDefinition())
            first.node = routineDefinition();
        else if (atName() && !isUnsupportedWord(peek().keyword))
            first.node = procedureCall();
        m_unit->body = statementsUntilEnd();
        // Put in front only now, because the assignment above replaces the whole body.
        if (!std::holds_alternative<ast::Sequence>(first.node))
            m_unit->body.insert(m_unit->body.begin(), std::move(first));
        if (!atEnd())
            unexpected();
    } catch (SqlError &error) {
        error.locate(peek().line);
        throw;
    }
}

const Token &Parser::peek(std::size_t ahead) const
{
    // Past the last token this gives the End token again, so callers can look ahead without a
    // check: with 4 tokens, position 3 and ahead 2 give index 3.
    return m_tokens[std::min(m_position + ahead, m_tokens.size() - 1)];
}

const Token &Parser::take()
{
    // Refusing here keeps m_position from passing the End token, and ends loops such as the one in
    // skipBrackets() when the input stops early.
    if (atEnd())
        unexpected();
    return m_tokens[m_position++];
}

bool Parser::at(std::string_view keyword, std::size_t ahead) const
{
    return peek(ahead).keyword == keyword;
}

bool Parser::atAny(std::initializer_list<std::string_view> keywords) const
{
    const std::string_view keyword = peek().keyword;
    return !keyword.empty() && std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

bool Parser::accept(std::string_view keyword)
{
    return acceptAny({keyword});
}

bool Parser::acceptAny(std::initializer_list<std::string_view> keywords)
{
    const bool found = atAny(keywords);
    m_position += found;
    return found;
}

void Parser::expect(std::string_view keyword)
{
    if (!accept(keyword))
        unexpected(keyword);
}

bool Parser::atName() const
{
    // A quoted name counts even when it spells a reserved word, as in [order].
    return peek().kind == Token::Kind::QuotedName || (peek().kind == Token::Kind::Word && !isReserved(peek().keyword));
}

bool Parser::atVariable() const
{
    return peek().kind == Token::Kind::Variable || peek().kind == Token::Kind::Parameter;
}

std::string Parser::name()
{
    if (!atName() || peek().text.empty() || peek().text.find('\0') != std::string::npos)
        unexpected("a name");
    return take().text;
}

std::string Parser::objectName()
{
    std::string result = name();
    if (accept(".")) {
        // The schema dbo is dropped, so dbo.t and t give the same name. Another schema is let
        // through only in front of DynamicSqlProcedure, and is dropped as well.
        if (!sameName(result, "dbo") && !sameName(peek().text, ast::DynamicSqlProcedure))
            failUnsupported("The schema '" + result + "'");
        result = name();
    }
    if (result.starts_with('#'))
        failUnsupported("The temporary table " + result + " (use a table variable)");
    return result;
}

ast::Names Parser::nameList()
{
    ast::Names names;
    expect("(");
    do
        names.push_back(name());
    while (accept(","));
    expect(")");
    return names;
}

std::int64_t Parser::wholeNumber()
{
    const bool negative = accept("-");
    const std::string &text = peek().text;
    std::int64_t value = 0;
    // The whole text has to be used up: 1.5 stops at the point and is refused, and a number too
    // large for 64 bits sets the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (peek().kind != Token::Kind::Number || error != std::errc() || end != text.data() + text.size())
        unexpected("a whole number");
    take();
    return negative ? -value : value;
}

void Parser::skipBrackets()
{
    expect("(");
    // take() also runs after the step that brings the depth to 0, so the closing bracket is
    // consumed. In ( a ( b ) ) the depth goes 1, 2, 1, 0.
    for (int depth = 1; depth > 0; take())
        depth += at("(") - at(")");
}

std::string Parser::sourceSince(const Token &first) const
{
    // At least one token must have been taken, since the end comes from the token before
    // m_position.
    return std::string(m_source.substr(first.begin, m_tokens[m_position - 1].end - first.begin));
}

NestingGuard Parser::nest()
{
    return {m_depth, MaxNesting, peek().line};
}

void Parser::unexpected(std::string_view expected) const
{
    if (isUnsupportedWord(peek().keyword))
        failUnsupported(peek().keyword, peek().line);
    const std::string found = peek().text.substr(0, byteOffset(peek().text, 40));
    fail("Incorrect syntax " + (atEnd() ? "at the end" : "near '" + found + "'")
             + (expected.empty() ? "" : ": expected " + std::string(expected)),
         peek().line);
}

int Parser::declare(ast::Variable variable)
{
    // The slot is the index in variables, so that list and m_slots have to grow together. Keys are
    // in upper case: @Id after @ID counts as declared twice.
    const int slot = int(m_unit->variables.size());
    if (!m_slots.emplace(upperCase(variable.name), slot).second)
        fail("The variable " + variable.name + " is declared twice");
    m_unit->variables.push_back(std::move(variable));
    return slot;
}

int Parser::slotOf(const Token &token)
{
    if (const auto found = m_slots.find(upperCase(token.text)); found != m_slots.end())
        return found->second;
    // Only a batch may meet a host parameter for the first time in its text, and it is then
    // declared by name alone. Variables, and parameters inside a routine, must be declared before
    // their use.
    if (token.kind != Token::Kind::Parameter || m_unit->kind != ast::ObjectKind::Batch)
        fail("The variable " + token.text + " is not declared", token.line);
    ast::Variable parameter;
    parameter.name = token.text;
    return declare(std::move(parameter));
}

int Parser::scalarSlot(const Token &token)
{
    const int slot = slotOf(token);
    if (m_unit->variables[slot].table)
        fail("The table variable " + token.text + " is used as a value", token.line);
    return slot;
}

int Parser::targetSlot(const Token &token)
{
    const int slot = scalarSlot(token);
    // SET, an assigning SELECT and EXEC resolve their targets here, so a parameter that one of
    // them assigns is marked as output.
    if (token.kind == Token::Kind::Parameter)
        m_unit->variables[slot].output = true;
    return slot;
}

} // namespace quvex::tsql

/*
 * Turns the text of a batch or routine into an ast::Unit by recursive descent. A Parser is bound
 * to one source and one unit; it keeps the tokens in a vector with a current position, and its
 * methods call one another as the constructs nest, so that position and the depth counters are
 * state they all share. Statement parsers hand back the node of an ast::Statement, expression
 * parsers an ExpressionPtr. Variables are referred to by integer slots, which the compiled program
 * later uses as indexes.
 */
#pragma once

// Turns a batch or routine into the syntax tree; its parts are in parse_*.cpp.

#include "server/tsql/ast.h"
#include "server/tsql/failure.h"
#include "server/tsql/lexer.h"

#include <unordered_map>

namespace quvex::tsql {

/// Parses a whole batch. `parameters` declares variables that it starts with, as in "@a int, @b int OUTPUT".
std::shared_ptr<const ast::Unit> parseBatch(std::string_view source, std::string_view parameters = {});

/// Recursive descent. Its parts are in parser.cpp, parse_statement.cpp, parse_definition.cpp, parse_query.cpp and
/// parse_expression.cpp.
class Parser
{
public:
    // The unit is kept as a plain pointer and the text as a view, so the parser owns neither; both
    // must outlive it.
    Parser(std::string_view source, ast::Unit &unit);

    void parseParameterDeclarations();
    void parseBatch();

private:
    using Form = ast::Expression::Form;
    using Node = decltype(ast::Statement::node);

    // Tokens
    const Token &peek(std::size_t ahead = 0) const;
    const Token &take();
    // `ahead` counts tokens from the current one, which is 0. Being const, the test consumes
    // nothing, so it can look past a keyword before a construct is chosen.
    bool at(std::string_view keyword, std::size_t ahead = 0) const;
    bool atAny(std::initializer_list<std::string_view> keywords) const;
    bool accept(std::string_view keyword);
    bool acceptAny(std::initializer_list<std::string_view> keywords);
    void expect(std::string_view keyword);
    bool atName() const;
    bool atVariable() const;
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    std::string name();
    std::string objectName();
    ast::Names nameList();
    std::int64_t wholeNumber();
    void skipBrackets();
    std::string sourceSince(const Token &first) const;
    NestingGuard nest();
    // Marked noreturn so that a parser with a result to give can end in this call without making
    // one up.
    [[noreturn]] void unexpected(std::string_view expected = {}) const;

    // Variables
    int declare(ast::Variable variable);
    int slotOf(const Token &token);
    int scalarSlot(const Token &token);
    int targetSlot(const Token &token);

    // Statements
    ast::Block statementsUntilEnd();
    ast::Block singleStatement();
    ast::Statement statement();
    Node statementNode();
    Node blockStatement();
    Node declareStatement();
    Node setStatement();
    Node setOption();
    Node ifStatement();
    Node whileStatement();
    Node loopExit();
    Node returnStatement();
    Node throwStatement();
    Node raiseErrorStatement();
    Node printStatement();
    Node transactionStatement();
    Node executeStatement();
    Node dataStatement();
    // T-SQL writes WITH before the verb, so the common tables are already parsed by the time
    // INSERT is seen, and are handed over here.
    Node insertStatement(std::vector<ast::CommonTable> with);
    Node modifyStatement(std::vector<ast::CommonTable> with);
    Node truncateStatement();
    ast::Execute procedureCall();
    ast::TableName changedTable();
    bool atAssignment(std::size_t ahead) const;
    ast::ExpressionPtr assignedValue(ast::ExpressionPtr target);
    void queryOptions(ast::Statement &statement);
    void refuseInFunction(const std::string &construct) const;
    void noteWrite(const std::string &construct);

    // Definitions
    bool atRoutineDefinition() const;
    Node routineDefinition();
    void routine();
    void functionDefinition();
    void triggerDefinition();
    void parameterList();
    Node createStatement();
    Node dropStatement();
    ast::TablePtr tableDefinition(std::string tableName);
    void columnDefinition(ast::Table &table);
    bool constraint(ast::Table &table, ast::ColumnDefinition *column);
    ast::ForeignKey references(ast::Names columns);
    ast::Names indexColumns();
    // The caller supplies the length for a type written without one because T-SQL varies it by
    // place: VARCHAR alone is 1 long in a declaration but 30 in CAST.
    Type dataType(int defaultLength);

    // Queries
    std::vector<ast::CommonTable> commonTables();
    ast::QueryPtr query();
    ast::QueryPtr nestedQuery();
    void queryTail(ast::Query &query);
    ast::Select select();
    ast::ExpressionPtr top();
    ast::SelectItem selectItem();
    std::string alias();
    std::vector<ast::Source> sources();
    std::optional<ast::Join> joinKind();
    ast::Source source();
    void bracketedSource(ast::Source &source);
    ast::TableName tableName();
    void skipTableHints();
    std::vector<ast::Expressions> valueRows();
    std::vector<ast::OrderItem> orderBy();
    bool atQuery() const;

    // Expressions
    ast::ExpressionPtr expression();
    ast::Expressions expressionList();
    // The operand parser is passed as a member pointer, so one body can serve several
    // left-to-right operators of different precedence, such as OR over AND.
    ast::ExpressionPtr chain(Form form, std::string_view keyword, ast::ExpressionPtr (Parser::*operand)());
    ast::ExpressionPtr conjunction();
    ast::ExpressionPtr negation();
    ast::ExpressionPtr predicate();
    ast::ExpressionPtr membership(ast::ExpressionPtr value);
    ast::ExpressionPtr sum();
    ast::ExpressionPtr product();
    ast::ExpressionPtr signedValue();
    ast::ExpressionPtr primary();
    ast::ExpressionPtr number();
    ast::ExpressionPtr variable();
    ast::ExpressionPtr caseExpression();
    ast::ExpressionPtr cast();
    ast::ExpressionPtr columnOrCall();
    void callArguments(ast::Expression &call);
    std::unique_ptr<ast::Window> window();
    ast::ExpressionPtr subquery(Form form);
    ast::ExpressionPtr literal(SqlValue value, Type type);
    ast::ExpressionPtr node(Form form, ast::ExpressionPtr first = {}, ast::ExpressionPtr second = {});
    ast::ExpressionPtr binary(Form form, std::string symbol, ast::ExpressionPtr left, ast::ExpressionPtr right);
    void adopt(ast::Expression &parent, ast::ExpressionPtr operand);
    void raise(ast::Expression &expression, int heightBelow);

    std::string_view m_source;
    std::vector<Token> m_tokens;
    std::size_t m_position = 0;
    ast::Unit *m_unit;
    // From a variable's name to its slot. A slot is the variable's place in Unit::variables:
    // Program and Frame index their types, tables and values by it, so that order must not change
    // once slots are given out.
    std::unordered_map<std::string, int> m_slots;
    int m_depth = 0;
    int m_loopDepth = 0;
    int m_tallest = 0; ///< The greatest height of an expression in the query being parsed.
};

} // namespace quvex::tsql

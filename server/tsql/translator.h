#pragma once

// Turns a statement's syntax into SQLite's SQL and closures; see Translator.

#include "server/tsql/failure.h"
#include "server/tsql/operand.h"

#include <deque>

namespace quvex::tsql {

struct Builtin;

/// A column of a result, or of something in FROM.
struct QueryColumn
{
    std::string name;
    Operand value;
    const ast::Expression *computed = nullptr; ///< Translated when it is used.

    Column describe() const;
};
using QueryColumns = std::vector<QueryColumn>;

struct TranslatedQuery
{
    std::string sql; ///< Its result columns are called c0, c1, …
    QueryColumns columns;
    bool hasOneRowAtMost = false;

    std::vector<Type> types() const;
};

/// SELECT @a = …, @b = …: for each row of `sql`, each value is calculated from Frame::row and assigned in turn.
struct TranslatedAssignments
{
    std::string sql;
    std::vector<Scalar> values;
};

/// The rows that an UPDATE or DELETE touches: the row id, then the new values.
struct TranslatedChange
{
    ast::TableName target;
    ast::TablePtr table;
    std::string sql;
    std::vector<int> positions; ///< Of the columns that are set.
    std::vector<Type> types;    ///< Of their new values.
};

/// Resolves the names of one statement, gives every expression its type, and writes SQLite's SQL for it. Its parts are
/// in translate_expression.cpp, translate_builtin.cpp, translate_aggregate.cpp, translate_window.cpp,
/// translate_function.cpp, translate_query.cpp and translate_source.cpp.
class Translator
{
public:
    explicit Translator(Program &program, int maxRecursion = ast::DefaultMaxRecursion);

    /// Converted to `type`, when one is given.
    Scalar scalar(const ast::Expression &expression, const Type &type = {});
    Evaluator test(const ast::Expression &condition);
    /// A CHECK of `table`, for the row in Frame::row.
    Evaluator rowTest(const ast::Table &table, const ast::Expression &condition);
    /// The WHERE of a filtered index.
    std::string indexFilter(const ast::Table &table, const ast::Expression &condition);

    TranslatedQuery query(const ast::Query &query);
    TranslatedAssignments assignments(const ast::Query &query);
    TranslatedChange change(const ast::Modify &statement);

    BoundSql bind(std::string sql) const { return m_builder.bind(std::move(sql)); }

private:
    using Form = ast::Expression::Form;
    static constexpr int MaxQueryDepth = 32;

    /// Something in FROM.
    struct Relation
    {
        std::string name;  ///< What the statement calls it.
        std::string alias; ///< What the translation calls it.
        QueryColumns fields;
        ast::TableName source; ///< Empty unless it is a table or table variable.
        ast::TablePtr table;
        bool outerJoined = false;
    };

    /// One SELECT, while it is being translated.
    struct Scope
    {
        Scope *outer = nullptr;
        std::deque<Relation> relations;
        Relation *changed = nullptr;
        std::vector<std::string> groupKeys;
        ast::Names ungrouped; ///< Columns used so far outside aggregates and group keys.
        bool allowsAggregates = false;
        bool hasAggregate = false;
    };

    struct Reference
    {
        Scope &scope;
        const Relation &relation;
        const QueryColumn &field;
    };

    struct CommonTable
    {
        const ast::CommonTable *definition = nullptr;
        std::string alias;
        int weight = 0;
        QueryColumns columns; ///< Empty until its first SELECT is translated.
        bool isBeingDefined = true;
        std::string selfAlias; ///< Under which the SELECT being translated reads the table itself.
    };

    /// What names mean. A view or an inline function starts afresh.
    struct Context
    {
        Scope *scope = nullptr;
        std::vector<CommonTable *> commonTables;
        const Operands *arguments = nullptr; ///< Of an inline function.
    };

    /// A SELECT in pieces, since a UNION may still convert its items.
    struct SelectParts
    {
        bool distinct = false;
        QueryColumns items;
        std::string clauses; ///< FROM to HAVING.
        std::string order;
        Operands hiddenKeys; ///< Selected after the items, only to be ordered by.
        std::string limit;
        bool hasOneRowAtMost = false;

        std::string sql() const;
    };

    /// See assignedValue().
    struct Accumulation
    {
        std::vector<int> targets;
        QueryColumns *columns = nullptr;
        std::vector<Scalar> values;
    };

    // Expressions
    Operand value(const ast::Expression &expression);
    Operands values(const ast::Expressions &expressions);
    Operand condition(const ast::Expression &expression);
    Operand operand(const ast::Expression &expression);
    Operand translate(const ast::Expression &expression);
    Operand assignedValue(const ast::Expression &expression);
    Operand variable(int slot);
    Reference resolve(const ast::Expression &column);
    Operand read(const Reference &reference);
    Operand junction(const ast::Expression &expression);
    Operand between(const ast::Expression &expression);
    Operand membership(const ast::Expression &expression);
    Operand subquery(const ast::Query &query);
    Operand choice(const ast::Expression &expression);
    Operand cast(const ast::Expression &expression);
    Evaluator evaluatorOf(Operand operand);
    Operand conditionOnRow(const ast::Table &table, const ast::Expression &expression, bool asSql);

    // Calls
    Operand call(const ast::Expression &call);
    std::optional<Operand> specialFunction(const std::string &name, const ast::Expression &call);
    Operand builtinFunction(const std::string &name, const Builtin &builtin, const ast::Expression &call);
    Operand nullReplacement(Operands arguments);
    Operand concatenation(Operands arguments);
    Operand format(Operands arguments);
    Operand userFunction(const ast::Expression &call);
    const ast::Statement *calculableBody(const ast::Unit &routine) const;
    std::optional<Operand> bodyInPlace(const ast::Unit &routine, const ast::Statement &returned,
                                       const Operands &arguments);
    std::optional<Operand> compiledBody(const std::shared_ptr<const ast::Unit> &routine, const ast::Statement &returned,
                                        Operands &arguments);
    Operand calledFunction(const ast::Unit &routine, Operands arguments);
    std::optional<Operand> translatedBody(const ast::Unit &routine, const ast::Statement &statement,
                                          const Operands &arguments, bool isInSql);
    Operand nativeFunction(const NativeFunction &function, const ast::Expression &call);
    /// With `costNothing`, tells of each whether reading it again costs nothing.
    Operands routineArguments(const ast::Unit &routine, const ast::Expressions &arguments,
                              std::vector<bool> *costNothing = nullptr);
    Operand aggregate(const std::string &name, const ast::Expression &call);
    Operand aggregateOf(const std::string &name, const ast::Expression &call, const std::string &over);
    std::pair<Operand, std::string> aggregatedTerm(const ast::Expression &call, const std::string &over);
    Operand joinedText(const ast::Expression &call, const std::string &over);
    Operand windowFunction(const std::string &name, const ast::Expression &call);
    std::string over(const ast::Expression &call);

    // Queries
    TranslatedQuery queryBody(const ast::Query &query, CommonTable *defined);
    TranslatedQuery compound(const ast::Query &query, CommonTable *defined);
    void countRecursion(std::vector<SelectParts> &selects, const std::vector<std::string> &selfAliases);
    std::string with(const ast::Query &query, std::deque<CommonTable> &tables);
    SelectParts select(const ast::Select &select, const ast::Query *ordered, Accumulation *accumulation = nullptr);
    void addItems(const ast::Select &select, QueryColumns &items);
    void addAssignedItems(const ast::Select &select, QueryColumns &items, Accumulation &accumulation);
    std::string groupBy(const ast::Select &select);
    std::string orderBy(const ast::Query &query, const QueryColumns &items, Operands *hiddenKeys);
    std::string limit(const ast::Expression *count, const ast::Expression *offset);
    TranslatedQuery concatenated(const TranslatedQuery &rows);
    Relation *changedRelation(const ast::TableName &target);

    // Sources
    std::string from(const std::vector<ast::Source> &sources);
    std::string source(const ast::Source &source);
    std::string namedSource(const ast::TableName &name, Relation &relation);
    std::string variableSource(const ast::TableName &name, Relation &relation);
    std::string functionSource(const ast::Source &source, Relation &relation);
    std::string splitSource(const ast::Source &source, Relation &relation);
    std::string expandedSource(const ast::Unit &routine, const Operands &arguments, Relation &relation);
    std::string valuesSource(const ast::Source &source, Relation &relation);
    std::string derivedSource(const TranslatedQuery &query, Relation &relation);
    void addTableFields(const ast::TablePtr &table, bool isStored, Relation &relation);
    std::string newAlias();
    void addWeight(int tables);

    Program &m_program;
    Connection &m_connection;
    OperandBuilder m_builder;
    int m_maxRecursion;
    Context m_context;
    Accumulation *m_accumulation = nullptr;
    int m_aliasCount = 0;
    int m_weight = 0; ///< How many tables SQLite will see once it has expanded everything.
    int m_depth = 0;
    int m_queryDepth = 0;
    std::vector<const ast::Unit *> m_inlined; ///< The functions whose bodies are being put in place of their calls.
};

/// Fails unless `call` has that many arguments.
void requireArguments(const ast::Expression &call, std::size_t least, std::size_t most);
/// `name` is in upper case.
bool isAggregate(const std::string &name);
/// Tells a function from all others, and from itself after its parameters have changed.
std::string signatureOf(const ast::Unit &routine);
/// The name of a result column in the translation.
std::string columnAlias(std::size_t position);
/// Gives the fields the names of a column list, if there is one.
void rename(QueryColumns &fields, const ast::Names &names);

} // namespace quvex::tsql

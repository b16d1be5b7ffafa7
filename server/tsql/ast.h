#pragma once

// The syntax tree. Variables are already resolved to slots; tables, columns and routines are still names.

#include "server/tsql/types.h"
#include "server/tsql/value.h"

#include <memory>
#include <variant>

namespace quvex::tsql::ast {

struct Expression;
struct Query;
struct Statement;
using ExpressionPtr = std::unique_ptr<Expression>;
using Expressions = std::vector<ExpressionPtr>;
using QueryPtr = std::unique_ptr<Query>;
using Names = std::vector<std::string>;
using Block = std::vector<Statement>;

constexpr int NoSlot = -1;

struct OrderItem
{
    ExpressionPtr value;
    bool descending = false;
};

struct Window
{
    Expressions partition;
    std::vector<OrderItem> order;
    std::string frame; ///< "ROWS BETWEEN …", which both dialects spell alike.
};

struct Expression
{
    enum class Form {
        Literal,       ///< value, type
        Variable,      ///< slot
        Column,        ///< qualifier, name
        ChangedColumn, ///< name; the left side of "+=" in an UPDATE
        Star,          ///< qualifier
        Default,       ///< DEFAULT in place of a value
        Arithmetic,    ///< name is the operator; two operands
        Comparison,    ///< name is the operator; two operands
        And,           ///< any number of operands
        Or,            ///< any number of operands
        Not,
        IsNull,
        IsNotNull,
        Between,    ///< value, low, high
        In,         ///< value, then the list; or value and query
        Like,       ///< value, pattern, optional escape
        Exists,     ///< query
        Subquery,   ///< query
        Case,       ///< condition, result, …, else
        SimpleCase, ///< value, then as Case with values for conditions
        Cast,       ///< type; value, optional style
        TryCast,
        Call ///< qualifier, name; arguments
    };

    Form form = Form::Literal;
    int line = 0;
    int height = 1;
    std::string qualifier;
    std::string name;
    SqlValue value;
    Type type;
    int slot = NoSlot;
    Expressions operands;
    QueryPtr query;
    bool distinct = false;
    std::unique_ptr<Window> window;
    std::vector<OrderItem> withinGroup;
};

// Queries

enum class Join { Cross, Inner, Left, Right, Full };

/// A table of the database, or a table variable.
struct TableName
{
    std::string name;
    int slot = NoSlot;
};

/// One item of FROM, with the way it joins those before it.
struct Source
{
    enum class Form { Table, Function, Query, Values, Group };

    Form form = Form::Table;
    int line = 0;
    TableName table;
    Expressions arguments;
    QueryPtr query;
    std::vector<Expressions> rows;
    std::vector<Source> group;
    std::string alias;
    Names columnNames;
    Join join = Join::Cross;
    ExpressionPtr on;
};

struct SelectItem
{
    ExpressionPtr value;
    std::string alias;
    int target = NoSlot; ///< The variable of "@v = value".
};

struct Select
{
    std::string combination; ///< UNION, UNION ALL, EXCEPT or INTERSECT; empty for the first.
    bool distinct = false;
    ExpressionPtr top;
    std::vector<SelectItem> items;
    std::vector<Source> from;
    ExpressionPtr where;
    Expressions groupBy;
    ExpressionPtr having;
};

struct CommonTable
{
    std::string name;
    Names columnNames;
    QueryPtr query;
};

struct Query
{
    int line = 0;
    std::vector<CommonTable> with;
    std::vector<Select> selects;
    std::vector<OrderItem> order;
    ExpressionPtr offset;
    ExpressionPtr fetch;
    bool concatenated = false; ///< FOR XML PATH('')

    bool assigns() const { return selects.front().items.front().target != NoSlot; }
};

// Tables

struct Identity
{
    std::int64_t seed = 1;
    std::int64_t step = 1;
};

struct ColumnDefinition
{
    std::string name;
    Type type;
    bool nullable = true;
    std::optional<Identity> identity;
    ExpressionPtr defaultValue;
    ExpressionPtr computed;
};

struct Index
{
    std::string name;
    bool primary = false;
    bool unique = false;
    Names columns;
    ExpressionPtr filter;
};

struct Check
{
    std::string name; ///< The condition's own text when it was given none.
    ExpressionPtr condition;
};

struct ForeignKey
{
    Names columns;
    std::string table;
    Names referenced;
    bool cascades = false;
};

struct Table
{
    std::string name;
    std::vector<ColumnDefinition> columns;
    std::vector<Index> indexes;
    std::vector<Check> checks;
    std::vector<ForeignKey> foreignKeys;

    /// Refuses a name that is no column.
    int position(std::string_view column) const;
    std::vector<int> positions(const Names &names) const;
    std::optional<int> identityPosition() const;
    const Index *primaryKey() const;
};
using TablePtr = std::shared_ptr<const Table>;

// Statements

enum class ObjectKind { Batch, Table, View, Procedure, ScalarFunction, InlineFunction, TableFunction, Trigger };
enum class Change { Insert, Update, Delete };

struct Assign
{
    int slot = NoSlot;
    ExpressionPtr value;
};

struct Sequence
{
    Block statements;
};

struct If
{
    ExpressionPtr condition;
    Block then;
    Block otherwise;
};

struct While
{
    ExpressionPtr condition;
    Block body;
};

struct LoopExit
{
    bool continues = false;
};

struct Return
{
    ExpressionPtr value;
};

struct Try
{
    Block body;
    Block handler;
};

/// THROW and RAISERROR. With no message it raises the caught error again.
struct Throw
{
    ExpressionPtr number;
    ExpressionPtr message;
    ExpressionPtr severity;
    Expressions substitutions;
};

struct Transaction
{
    enum class Action { Begin, Commit, Rollback, Save };
    Action action = Action::Begin;
    std::string name;
};

struct Argument
{
    std::string name;
    ExpressionPtr value;
    bool output = false;
};

/// EXEC of a procedure. EXEC(@text) is parsed as a call of sp_executesql.
struct Execute
{
    std::string procedure;
    std::vector<Argument> arguments;
    int statusSlot = NoSlot;
};

struct Read
{
    QueryPtr query;
};

struct Insert
{
    TableName table;
    Names columns;
    std::vector<Expressions> rows;
    QueryPtr query;
    std::optional<Execute> call;
};

/// UPDATE and DELETE. `rows` holds WITH, TOP, FROM and WHERE, and as its items the new values under their columns'
/// names.
struct Modify
{
    Change change = Change::Update;
    TableName table;
    QueryPtr rows;
};

struct AllowIdentityInsert
{
    std::string table; ///< Empty for OFF.
};

struct CreateTable
{
    TablePtr table;
    std::string source;
};

struct CreateIndex
{
    std::string table;
    Index index;
};

struct Unit;
struct CreateRoutine
{
    std::shared_ptr<const Unit> routine;
    std::string source;
};

struct Drop
{
    std::string noun; ///< TABLE, VIEW, PROCEDURE, FUNCTION, TRIGGER or INDEX.
    std::string name;
    std::string table; ///< Of an index.
    bool ifExists = false;
};

constexpr int DefaultMaxRecursion = 100;

struct Statement
{
    int line = 0;
    int maxRecursion = DefaultMaxRecursion;
    std::variant<Sequence, Assign, If, While, LoopExit, Return, Try, Throw, Transaction, Execute, Read, Insert, Modify,
                 AllowIdentityInsert, CreateTable, CreateIndex, CreateRoutine, Drop>
        node;
};

struct Variable
{
    std::string name; ///< With its "@", or with ":" for a parameter of the host.
    Type type;
    TablePtr table;
    ExpressionPtr defaultValue;
    bool output = false; ///< An OUTPUT parameter, or a parameter of the host that the batch assigns.

    bool isHostParameter() const { return name.starts_with(':'); }
};

/// A batch or a routine.
struct Unit
{
    /// The table variables that a trigger starts with.
    static constexpr int InsertedSlot = 0;
    static constexpr int DeletedSlot = 1;

    ObjectKind kind = ObjectKind::Batch;
    std::string name;
    std::vector<Variable> variables; ///< The parameters come first, then a table function's result.
    int parameterCount = 0;
    Block body;
    Type returnType{Kind::Int};
    QueryPtr query;    ///< Of a view or an inline function.
    Names columnNames; ///< Of a view.
    std::string triggerTable;
    std::vector<Change> triggerEvents;

    bool writes = false; ///< One of its own statements changes the database.
    Names callees;
};

inline const std::string DynamicSqlProcedure = "sp_executesql";

} // namespace quvex::tsql::ast

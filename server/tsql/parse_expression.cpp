// The parser's part for expressions, by precedence, with T-SQL's special forms (CAST, CONVERT, CASE, date parts).

#include "server/tsql/calendar.h"
#include "server/tsql/conversion.h"
#include "server/tsql/parser.h"
#include "server/tsql/text.h"

#include <charconv>

namespace quvex::tsql {

using namespace ast;

namespace {

/// Chains such as a + b + c + … grow tall without brackets, and everything that walks the tree recurses.
constexpr int MaxHeight = 300;
// T-SQL's length for a type written without one in CAST and CONVERT, unlike the 1 of a
// declaration.
constexpr int DefaultCastLength = 30;

// The first argument of these functions is a bare word such as day, which would otherwise be read
// as a column.
bool takesDatePart(std::string_view function)
{
    return sameName(function, "DATEADD") || sameName(function, "DATEDIFF") || sameName(function, "DATEDIFF_BIG")
           || sameName(function, "DATEPART");
}

} // namespace

ExpressionPtr Parser::node(Form form, ExpressionPtr first, ExpressionPtr second)
{
    auto result = std::make_unique<Expression>();
    result->form = form;
    // Read before the operand is moved away. A node without operands takes the line of the next
    // token, so callers that want the line of a word make the node before taking it.
    result->line = first ? first->line : peek().line;
    if (first)
        adopt(*result, std::move(first));
    if (second)
        adopt(*result, std::move(second));
    return result;
}

ExpressionPtr Parser::binary(Form form, std::string symbol, ExpressionPtr left, ExpressionPtr right)
{
    ExpressionPtr result = node(form, std::move(left), std::move(right));
    result->name = std::move(symbol);
    return result;
}

ExpressionPtr Parser::literal(SqlValue value, Type type)
{
    ExpressionPtr result = node(Form::Literal);
    result->value = std::move(value);
    result->type = type;
    return result;
}

// Hangs an operand below its parent; the height has to be read before the move.
void Parser::adopt(Expression &parent, ExpressionPtr operand)
{
    raise(parent, operand->height);
    parent.operands.push_back(std::move(operand));
}

// Keeps height as one more than the tallest part below. m_tallest follows along, so that parts
// which are not operands, such as a subquery, can be measured too.
void Parser::raise(Expression &expression, int heightBelow)
{
    expression.height = std::max(expression.height, heightBelow + 1);
    m_tallest = std::max(m_tallest, expression.height);
    if (expression.height > MaxHeight)
        fail("The expression is too long");
}

// The guard limits how deeply the parser itself recurses. The height cannot do that, since it is
// known only once the inner parts have been read.
ExpressionPtr Parser::expression()
{
    const NestingGuard guard = nest();
    return chain(Form::Or, "OR", &Parser::conjunction);
}

// Reads at least one expression, so a caller that allows an empty list must test for that first.
Expressions Parser::expressionList()
{
    Expressions list;
    do
        list.push_back(expression());
    while (accept(","));
    return list;
}

// Puts a OR b OR c into one node with three operands, so a long condition does not grow taller
// with each term. A single operand is returned as it is, without a node.
ExpressionPtr Parser::chain(Form form, std::string_view keyword, ExpressionPtr (Parser::*operand)())
{
    ExpressionPtr result = (this->*operand)();
    if (at(keyword))
        result = node(form, std::move(result));
    while (accept(keyword))
        adopt(*result, (this->*operand)());
    return result;
}

ExpressionPtr Parser::conjunction()
{
    return chain(Form::And, "AND", &Parser::negation);
}

// Stands between AND and the comparisons: NOT a = 1 AND b = 2 negates only the first comparison.
ExpressionPtr Parser::negation()
{
    if (!accept("NOT"))
        return accept("EXISTS") ? subquery(Form::Exists) : predicate();
    const NestingGuard guard = nest();
    // Calls itself, so that NOT NOT a works; the guard limits such a row.
    return node(Form::Not, negation());
}

// Reads at most one comparison. Both sides are sums, so in a = b = c the second sign is left
// unread.
ExpressionPtr Parser::predicate()
{
    ExpressionPtr value = sum();
    if (atAny({"=", "<>", "!=", "<", "<=", ">", ">="})) {
        const std::string &symbol = take().text;
        // Leaves one spelling of "not equal" for the code that reads the tree.
        return binary(Form::Comparison, symbol == "!=" ? "<>" : symbol, std::move(value), sum());
    }
    if (accept("IS")) {
        const Form form = accept("NOT") ? Form::IsNotNull : Form::IsNull;
        expect("NULL");
        return node(form, std::move(value));
    }
    // A NOT behind a value must be followed by BETWEEN, LIKE or IN; membership() fails on anything
    // else.
    if (accept("NOT"))
        return node(Form::Not, membership(std::move(value)));
    return atAny({"BETWEEN", "LIKE", "IN"}) ? membership(std::move(value)) : std::move(value);
}

// Entered with the value already read. The value becomes the first operand in each form.
ExpressionPtr Parser::membership(ExpressionPtr value)
{
    ExpressionPtr result;
    if (accept("BETWEEN")) {
        // The bounds are sums, which stop at AND. In a BETWEEN 1 AND 2 AND b = 3, the first AND is
        // taken here and the second is left to conjunction().
        result = node(Form::Between, std::move(value), sum());
        expect("AND");
        adopt(*result, sum());
    } else if (accept("LIKE")) {
        result = node(Form::Like, std::move(value), sum());
        if (accept("ESCAPE"))
            adopt(*result, sum());
    } else {
        expect("IN");
        result = at("SELECT", 1) ? subquery(Form::In) : node(Form::In);
        // Adopted before the items, so the list starts at the second operand. With a subquery, the
        // value is the only operand.
        adopt(*result, std::move(value));
        if (!result->query) {
            expect("(");
            for (ExpressionPtr &item : expressionList())
                adopt(*result, std::move(item));
            expect(")");
        }
    }
    return result;
}

// Groups from the left, so a - b - c is (a - b) - c. Each sign adds a level, which is what makes
// long sums meet MaxHeight.
ExpressionPtr Parser::sum()
{
    ExpressionPtr result = product();
    while (atAny({"+", "-", "&", "|", "^"})) {
        const std::string &symbol = take().text;
        result = binary(Form::Arithmetic, symbol, std::move(result), product());
    }
    return result;
}

ExpressionPtr Parser::product()
{
    ExpressionPtr result = signedValue();
    while (atAny({"*", "/", "%"})) {
        const std::string &symbol = take().text;
        result = binary(Form::Arithmetic, symbol, std::move(result), signedValue());
    }
    return result;
}

// A sign binds tighter than * and /, so -a * b is (-a) * b.
ExpressionPtr Parser::signedValue()
{
    if (!atAny({"-", "+"}))
        return primary();
    const NestingGuard guard = nest();
    const bool negative = take().text == "-";
    ExpressionPtr value = signedValue();
    if (!negative)
        return value;
    // Folds the minus into the literal, which keeps -5 a constant. The type stays that of the
    // digits: -2147483648 is a BigInt, because 2147483648 does not fit an Int.
    if (value->form == Form::Literal && value->type.isNumber()) {
        value->value = calculate('-', SqlValue::ofInteger(0), value->value, value->type);
        return value;
    }
    // Other values are subtracted from zero. Precision 1 is what number() gives a written 0.
    ExpressionPtr zero = literal(SqlValue::ofInteger(0), {.kind = Kind::Int, .precision = 1});
    return binary(Form::Arithmetic, "-", std::move(zero), std::move(value));
}

ExpressionPtr Parser::primary()
{
    switch (peek().kind) {
    case Token::Kind::Number:
        return number();
    case Token::Kind::Text: {
        const std::string &text = take().text;
        // The length counts characters and is at least 1, even for a text that has none.
        return literal(SqlValue::ofText(text), Type::text(std::max(1, int(characterCount(text)))));
    }
    case Token::Kind::Binary:
        return literal(SqlValue::ofBinary(take().text), {Kind::Binary});
    case Token::Kind::Variable:
    case Token::Kind::Parameter:
        return variable();
    default:
        break;
    }
    if (accept("NULL"))
        return literal({}, {});
    if (accept("DEFAULT"))
        return node(Form::Default);
    if (accept("CASE"))
        return caseExpression();
    // Tested before the plain bracket below, since subquery() must find the bracket still unread.
    if (at("(") && at("SELECT", 1))
        return subquery(Form::Subquery);
    if (accept("(")) {
        ExpressionPtr inner = expression();
        expect(")");
        // Brackets leave no node behind, so a literal within them is still a literal to the
        // caller.
        return inner;
    }
    // The bracket is required, so that these words can otherwise go on to columnOrCall().
    if (at("(", 1) && atAny({"CAST", "TRY_CAST", "CONVERT", "TRY_CONVERT"}))
        return cast();
    return columnOrCall();
}

// Takes the type from the way the number is written: an exponent makes a Float, a point a decimal,
// and the rest are Int or BigInt.
ExpressionPtr Parser::number()
{
    const std::string &text = take().text;
    const SqlValue written = SqlValue::ofText(text);
    if (text.find_first_of("eE") != std::string::npos)
        return literal(convert(written, Type::text(), {Kind::Float}), {Kind::Float});

    const std::size_t point = std::min(text.find('.'), text.size());
    // Leading zeros do not count: 007.50 has one whole digit and 0.05 has none.
    const int wholeDigits = int(point - std::min(text.find_first_not_of('0'), point));
    if (point == text.size()) {
        const SqlValue whole = convert(written, Type::text(), {Kind::BigInt});
        // The value decides, not the number of digits: 5000000000 becomes a BigInt with precision
        // 10.
        const Kind kind = std::in_range<std::int32_t>(whole.integer()) ? Kind::Int : Kind::BigInt;
        return literal(whole, {.kind = kind, .precision = std::max(wholeDigits, 1)});
    }
    const int scale = int(text.size() - point - 1);
    // 007.50 becomes decimal(3, 2) and 0.05 decimal(2, 2). The lower bound of 1 serves 0. with its
    // point, which has no digit that counts.
    const Type type = declaredType("decimal", {std::max(wholeDigits + scale, 1), scale}, 0);
    return literal(convert(written, Type::text(), {Kind::Float}), type);
}

ExpressionPtr Parser::variable()
{
    const bool ofSystem = peek().text.starts_with("@@");
    // A name with @@ becomes a call without arguments; any other is resolved to a slot at once.
    ExpressionPtr result = node(ofSystem ? Form::Call : Form::Variable);
    if (ofSystem)
        result->name = take().text;
    else
        result->slot = scalarSlot(take());
    return result;
}

ExpressionPtr Parser::caseExpression()
{
    // A simple CASE has its input as first operand, before the pairs of WHEN and THEN.
    ExpressionPtr result = at("WHEN") ? node(Form::Case) : node(Form::SimpleCase, expression());
    do {
        expect("WHEN");
        adopt(*result, expression());
        expect("THEN");
        adopt(*result, expression());
    } while (at("WHEN"));
    // A missing ELSE becomes a NULL literal, so the last operand is the ELSE result in both forms.
    adopt(*result, accept("ELSE") ? expression() : literal({}, {}));
    expect("END");
    return result;
}

// CAST has the value before the type, CONVERT the type before the value. Both end in the same
// form, where a second operand is CONVERT's style.
ExpressionPtr Parser::cast()
{
    const std::string &word = take().keyword;
    ExpressionPtr result = node(word.starts_with("TRY") ? Form::TryCast : Form::Cast);
    expect("(");
    if (word.ends_with("CAST")) {
        adopt(*result, expression());
        expect("AS");
        result->type = dataType(DefaultCastLength);
    } else {
        result->type = dataType(DefaultCastLength);
        expect(",");
        adopt(*result, expression());
        if (accept(","))
            adopt(*result, expression());
    }
    expect(")");
    return result;
}

ExpressionPtr Parser::columnOrCall()
{
    // Starts as a column, made before any token is taken so that it has the line of its first
    // word; it turns into a call when a bracket follows.
    ExpressionPtr result = node(Form::Column);
    if (accept("CURRENT_TIMESTAMP")) {
        result->form = Form::Call;
        result->name = "GETDATE";
        return result;
    }
    // LEFT and RIGHT also belong to joins, so they count as names only directly before a bracket.
    if (!atName() && !(at("(", 1) && atAny({"LEFT", "RIGHT"})))
        unexpected();
    result->name = take().text;
    while (accept(".")) {
        // Only dbo may be pushed out by a further part: dbo.t.c ends as qualifier t and name c,
        // while x.t.c fails at the second point.
        if (!result->qualifier.empty() && !sameName(result->qualifier, "dbo"))
            unexpected();
        if (peek().kind != Token::Kind::Word && peek().kind != Token::Kind::QuotedName)
            unexpected("a name");
        result->qualifier = std::exchange(result->name, take().text);
    }
    // An unqualified name before "(SELECT" stays a column, and the bracket is left unread.
    if (at("(") && !(at("SELECT", 1) && result->qualifier.empty())) {
        result->form = Form::Call;
        // Set to 0 so that m_tallest measures the arguments alone; afterwards the larger of both
        // values is put back for the expression around the call.
        const int outerTallest = std::exchange(m_tallest, 0);
        callArguments(*result);
        raise(*result, m_tallest);
        m_tallest = std::max(m_tallest, outerTallest);
    }
    return result;
}

// Adds operands without adopt(), because the caller raises the call by m_tallest, which also
// covers the expressions in OVER and WITHIN GROUP.
void Parser::callArguments(Expression &call)
{
    expect("(");
    call.distinct = accept("DISTINCT");
    if (takesDatePart(call.name)) {
        const std::optional<DatePart> part = datePartNamed(peek().text);
        if (!part)
            unexpected("a date part");
        take();
        // The date part travels as a whole number in the first operand, ahead of the written
        // arguments.
        call.operands.push_back(literal(SqlValue::ofInteger(int(*part)), {Kind::Int}));
        expect(",");
    }
    if (accept("*")) {
        call.operands.push_back(node(Form::Star));
    } else if (!at(")")) {
        for (ExpressionPtr &argument : expressionList())
            call.operands.push_back(std::move(argument));
    }
    expect(")");

    // Both words are needed before either is taken.
    if (at("WITHIN") && at("GROUP", 1)) {
        m_position += 2;
        expect("(");
        call.withinGroup = orderBy();
        expect(")");
    }
    if (accept("OVER"))
        call.window = window();
}

std::unique_ptr<Window> Parser::window()
{
    auto result = std::make_unique<Window>();
    expect("(");
    if (accept("PARTITION")) {
        expect("BY");
        result->partition = expressionList();
    }
    result->order = orderBy();
    // Collects the frame as text, each word after a space: " ROWS UNBOUNDED PRECEDING". The order
    // of the words is not checked here, and without a frame the text stays empty.
    while (peek().kind == Token::Kind::Number
           || atAny({"ROWS", "RANGE", "BETWEEN", "AND", "UNBOUNDED", "PRECEDING", "FOLLOWING", "CURRENT", "ROW"}))
        result->frame += " " + take().text;
    expect(")");
    return result;
}

// The query is not an operand, so its height reaches the node through m_tallest, which is set
// aside and restored as in columnOrCall().
ExpressionPtr Parser::subquery(Form form)
{
    ExpressionPtr result = node(form);
    const int outerTallest = std::exchange(m_tallest, 0);
    result->query = nestedQuery();
    raise(*result, m_tallest);
    m_tallest = std::max(m_tallest, outerTallest);
    return result;
}

} // namespace quvex::tsql

/*
 * Turns expressions into nested closures, and texts with bracketed expressions into lists of
 * pieces. The compiler splits the source into tokens and consumes them from the front, so bad
 * syntax and unknown names surface before anything is evaluated. The closures read fields through
 * cursors that the scope hands out, so these cursors must outlive them. TextPattern compiles each
 * bracket this way and joins the formatted values with the literal text between them.
 */
#include "platform/report/layout/expression.h"

#include "platform/core/numbers.h"
#include "platform/data/value.h"
#include "platform/report/layout/formatting.h"
#include "platform/report/layout/functions.h"
#include "platform/report/template/node.h"

namespace quvex::report {

namespace {

/// Also bounds the depth of the parser's and of the evaluation's recursion.
constexpr int MaxTokens = 500;

/// "[[", or a bracket with the expression (1) and its format (2).
const QRegularExpression &placeholderPattern()
{
    // Quoted strings are matched whole, so a ']' or ':' inside quotes ends neither the expression
    // nor starts the format. The possessive quantifier keeps the match from backing into a string
    // to find one after all.
    static const QRegularExpression pattern(R"(\[\[|\[((?:'[^']*'|[^\]':])*+)(?::([^\]]*))?\])");
    return pattern;
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

/// NULL counts as the empty text beside a text, and as zero beside a number.
int compare(const QVariant &left, const QVariant &right)
{
    if (isText(left) || isText(right) || left.typeId() == QMetaType::QDateTime)
        return asText(left).compare(asText(right));
    const double difference = asNumber(left) - asNumber(right);
    // The margin makes 0.1 + 0.2 equal to 0.3 despite binary rounding.
    return std::abs(difference) < 1e-9 ? 0 : difference < 0 ? -1 : 1;
}

using Value = const QVariant &;
// A higher precedence binds tighter. Both operands are evaluated before `apply` runs, so "and" and
// "or" do not short-circuit.
struct Operator
{
    const char *token;
    int precedence;
    QVariant (*apply)(Value, Value);
};

constexpr int ComparisonPrecedence = 3;
constexpr int SignPrecedence = 6;
// Tokens are compared whole, so "<" cannot take the start of "<=". Dividing by zero gives an empty
// value instead of an error.
constexpr Operator Operators[] = {
    {"or", 1, [](Value a, Value b) -> QVariant { return isTrue(a) || isTrue(b); }},
    {"and", 2, [](Value a, Value b) -> QVariant { return isTrue(a) && isTrue(b); }},
    {"=", 3, [](Value a, Value b) -> QVariant { return compare(a, b) == 0; }},
    {"!=", 3, [](Value a, Value b) -> QVariant { return compare(a, b) != 0; }},
    {"<>", 3, [](Value a, Value b) -> QVariant { return compare(a, b) != 0; }},
    {"<", 3, [](Value a, Value b) -> QVariant { return compare(a, b) < 0; }},
    {"<=", 3, [](Value a, Value b) -> QVariant { return compare(a, b) <= 0; }},
    {">", 3, [](Value a, Value b) -> QVariant { return compare(a, b) > 0; }},
    {">=", 3, [](Value a, Value b) -> QVariant { return compare(a, b) >= 0; }},
    {"+", 4,
     [](Value a, Value b) {
         return isText(a) || isText(b) ? QVariant(asText(a) + asText(b)) : QVariant(asNumber(a) + asNumber(b));
     }},
    {"-", 4, [](Value a, Value b) -> QVariant { return asNumber(a) - asNumber(b); }},
    {"*", 5, [](Value a, Value b) -> QVariant { return asNumber(a) * asNumber(b); }},
    {"/", 5, [](Value a, Value b) { return asNumber(b) == 0 ? QVariant() : QVariant(asNumber(a) / asNumber(b)); }},
};

/// Adds `term` up over the cursor's range, once for each range.
Expression sumOver(Cursor &cursor, Expression term)
{
    return [&cursor, term = std::move(term), serial = -1, sum = 0.0]() mutable {
        // The sum is kept until rangeSerial changes, so printing it on each row of a range costs
        // one pass. Whoever changes the range must change the serial too, or the old sum comes
        // back.
        if (std::exchange(serial, cursor.at.rangeSerial) != cursor.at.rangeSerial) {
            const RowId current = cursor.at.row;
            long double total = 0;
            for (const RowId row : cursor.at.range) {
                // The term reads its fields through this cursor, so the cursor visits each row and
                // is put back afterwards for whatever is evaluated next.
                cursor.at.row = row;
                total += asNumber(term());
            }
            cursor.at.row = current;
            // Amounts that cancel each other out must give 0, not binary dust.
            sum = roundHalfAway(double(total), 8);
        }
        return QVariant(sum);
    };
}

class Compiler
{
public:
    Compiler(const QString &source, Scope &scope, int line) : m_source(source), m_scope(scope), m_line(line)
    {
        // "Qty>=10" gives Qty, >= and 10. The final \S picks up any other character, so a stray
        // one causes an error later instead of vanishing.
        static const QRegularExpression token(
            R"('(?:[^']|'')*'|\d+(?:\.\d+)?|\$?[\p{L}_][\p{L}\d_#.]*|<>|!=|<=|>=|\S)");
        for (auto matches = token.globalMatch(source); matches.hasNext();)
            m_tokens << matches.next().captured();
        if (m_tokens.size() > MaxTokens)
            throw TemplateError(line, "表达式过长");
    }

    Expression compile()
    {
        Expression result = binary(0);
        // Leftover tokens mean an error, as in "a b" or "(a))".
        if (!m_tokens.isEmpty())
            fail();
        return result;
    }

private:
    [[noreturn]] void fail() const { throw TemplateError(m_line, QString("表达式“%1”无法理解").arg(m_source)); }

    // Consumes the first token only if it matches. A quoted 'and' still has its quotes here, so it
    // is not mistaken for the operator.
    bool take(const char *token)
    {
        if (m_tokens.isEmpty() || m_tokens.first().compare(token, Qt::CaseInsensitive) != 0)
            return false;
        m_tokens.removeFirst();
        return true;
    }

    Expression binary(int lowestPrecedence)
    {
        Expression left = operand();
        while (true) {
            const Operator *op = std::ranges::find_if(Operators, [&](const Operator &candidate) {
                // The precedence is tested first because a successful take has already removed the
                // operator.
                return candidate.precedence >= lowestPrecedence && take(candidate.token);
            });
            if (op == std::end(Operators))
                return left;
            // Asking for one level more on the right groups equal operators from the left: 10 - 4
            // - 3 is (10 - 4) - 3 = 3. In 2 + 3 * 4 the right side still takes the product, giving
            // 14.
            left = [op, a = std::move(left), b = binary(op->precedence + 1)] { return op->apply(a(), b()); };
        }
    }

    Expression operand()
    {
        // Takes in a comparison but stops at "and": "not a = 1 and b" means (not (a = 1)) and b.
        if (take("not"))
            return [inner = binary(ComparisonPrecedence)] { return !isTrue(inner()); };
        // No operator reaches this precedence, so the sign applies to the next operand alone.
        if (take("-"))
            return [inner = binary(SignPrecedence)] { return 0 - asNumber(inner()); };
        if (take("(")) {
            Expression inner = binary(0);
            if (!take(")"))
                fail();
            return inner;
        }
        if (m_tokens.isEmpty())
            fail();

        const QString token = m_tokens.takeFirst();
        // An unclosed quote arrives as a single character and fails below. Doubled quotes inside a
        // text stand for one.
        if (token.size() > 1 && token.startsWith('\''))
            return [text = token.mid(1).chopped(1).replace("''", "'")] { return text; };
        if (token.front().isDigit())
            return [number = token.toDouble()] { return number; };
        if (!token.back().isLetterOrNumber() && !token.front().isLetter())
            fail();
        if (take("("))
            return call(token);
        const Scope::Binding binding = m_scope.bind(token, m_line);
        m_firstCursor = m_firstCursor ? m_firstCursor : binding.cursor;
        return binding.read;
    }

    std::vector<Expression> arguments()
    {
        // Expects the opening bracket to be taken already, and consumes the closing one. Both "f(1
        // 2)" and "f(1,)" fail.
        std::vector<Expression> list;
        while (!take(")")) {
            if (!list.empty() && !take(","))
                fail();
            list.push_back(binary(0));
        }
        return list;
    }

    Expression call(const QString &name)
    {
        // Handled before ordinary functions, whose arguments are evaluated once per call and not
        // once per row.
        if (name.toUpper() == "SUM" || name.toUpper() == "COUNT")
            return aggregate(name.toUpper() == "COUNT");

        // The scope's own functions come first, so they win over built-in ones of the same name.
        const QList<Function> functions = m_scope.data().functions + builtInFunctions();
        const auto function = std::ranges::find(functions, name.toUpper(), [](auto &f) { return f.name.toUpper(); });
        if (function == functions.end())
            throw TemplateError(m_line, QString("没有函数【%1】").arg(name));
        std::vector<Expression> list = arguments();
        if (function->argumentCount >= 0 && function->argumentCount != std::ssize(list))
            throw TemplateError(m_line, QString("函数【%1】需要%2个参数").arg(name).arg(function->argumentCount));
        // Copies the function out, as the list it was found in is gone when this runs.
        return [call = function->call, list = std::move(list)] {
            QVariantList values;
            for (const Expression &argument : list)
                values << argument();
            return call(values);
        };
    }

    /// Runs over the dataset of the first field that its argument names.
    Expression aggregate(bool counting)
    {
        // Set aside so that only fields inside the brackets choose the dataset: in "Rate *
        // SUM(Qty)" the sum runs over Qty's cursor, not Rate's. The outer one is restored
        // afterwards for an enclosing aggregate.
        Cursor *const outer = std::exchange(m_firstCursor, nullptr);
        const std::vector<Expression> list = arguments();
        Cursor *const named = std::exchange(m_firstCursor, outer);
        if (list.size() > 1 || (list.empty() && !counting))
            fail();
        Cursor &cursor = named ? *named : m_scope.innermost();
        if (!counting)
            return sumOver(cursor, list.front());
        // COUNT() counts all rows of the range, COUNT(Qty > 5) those where it holds: 2 for 3, 8
        // and 9.
        return sumOver(cursor, [list] { return list.empty() || isTrue(list.front()()) ? 1 : 0; });
    }

    QString m_source;
    Scope &m_scope;
    int m_line;
    QStringList m_tokens;
    Cursor *m_firstCursor = nullptr;
};

} // namespace

Expression compileExpression(const QString &source, Scope &scope, int line)
{
    // The source is not even parsed in the designer, so a faulty expression does not stop the
    // template from opening there.
    if (scope.isDesigning())
        return [] { return true; };
    return Compiler(source, scope, line).compile();
}

TextPattern::TextPattern(const QString &source, Scope &scope, int line, const Defaults &defaults)
    : m_blankZero(defaults.blankZero)
{
    qsizetype done = 0;
    const auto addLiteral = [&](const QString &text) {
        if (!text.isEmpty())
            m_pieces.push_back({.text = text});
    };
    // While designing, the loop is skipped and the whole source, brackets included, becomes one
    // literal.
    for (auto matches = placeholderPattern().globalMatch(source); matches.hasNext() && !scope.isDesigning();) {
        const QRegularExpressionMatch match = matches.next();
        addLiteral(source.mid(done, match.capturedStart() - done));
        done = match.capturedEnd();
        if (match.captured() == "[[")
            addLiteral("[");
        else
            m_pieces.push_back({compileExpression(match.captured(1), scope, line),
                                match.hasCaptured(2) ? match.captured(2) : defaults.format});
    }
    addLiteral(source.mid(done));
}

TextPattern::Result TextPattern::evaluate() const
{
    Result result;
    for (const Piece &piece : m_pieces) {
        if (!piece.value) {
            result.text += piece.text;
            continue;
        }
        const QVariant value = piece.value();
        const bool isNumber = isNumberValue(value);
        // True for "[Qty]" but not for "[Qty] kg". A zero that is left blank below still counts as
        // a number.
        result.isNumber = isNumber && m_pieces.size() == 1;
        if (!(isNumber && m_blankZero && value.toDouble() == 0))
            result.text += formatValue(value, piece.text);
    }
    return result;
}

QString TextPattern::sumOf(const QString &source)
{
    // Only the first match counts: "[Qty:0] of [Max]" gives "[SUM(Qty):0]".
    const QRegularExpressionMatch match = placeholderPattern().match(source);
    if (!match.hasCaptured(1))
        return {};
    return "[SUM(" + match.captured(1) + ")" + (match.hasCaptured(2) ? ':' + match.captured(2) : QString()) + "]";
}

} // namespace quvex::report

/*
 * Evaluates arithmetic text in one pass by recursive descent: a sum is made of products, a product
 * of factors, and a factor may hold a whole sum in parentheses, so precedence follows from which
 * method calls which. The methods share one view of the text still unread and shorten it from the
 * front as they accept tokens. A failure travels up as NaN instead of an exception, and
 * evaluateArithmetic turns it into an empty result.
 */
#include "server/installation/arithmetic.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace quvex::server {

namespace {

/// A fault is a NaN, which passes through every operation to the result.
constexpr double Fault = std::numeric_limits<double>::quiet_NaN();
/// Keeps a text of nothing but parentheses or signs from exhausting the stack.
constexpr int DeepestNesting = 100;

class Evaluator
{
public:
    Evaluator(QStringView text, const Variables &variables) : m_rest(text.trimmed()), m_variables(variables) {}

    // Text left over after the sum is a failure too: "2 3" yields 2 with "3" unread, and so Fault.
    double whole()
    {
        const double value = sum(0);
        return m_rest.isEmpty() ? value : Fault;
    }

private:
    double sum(int depth)
    {
        double value = product(depth);
        while (true) {
            // Each term joins the running value at once, which groups from the left: 7-2-1 is 5,
            // then 4.
            if (take(u'+'))
                value += product(depth);
            else if (take(u'-'))
                value -= product(depth);
            else
                return value;
        }
    }

    double product(int depth)
    {
        double value = factor(depth);
        while (true) {
            if (take(u'*')) {
                value *= factor(depth);
            } else if (take(u'/')) {
                const double divisor = factor(depth);
                // Caught here because a plain division would give infinity, from which 1/(1/0)
                // would come back as a finite 0.
                value = divisor == 0 ? Fault : value / divisor;
            } else {
                return value;
            }
        }
    }

    double factor(int depth)
    {
        if (depth > DeepestNesting)
            return Fault;
        if (take(u'-'))
            return -factor(depth + 1);
        if (take(u'+'))
            return factor(depth + 1);
        if (take(u'(')) {
            const double value = sum(depth + 1);
            return take(u')') ? value : Fault;
        }
        // A name is letters alone: "A1" takes A, and the 1 left over makes whole() fail.
        if (const QStringView name = takeWhile([](QChar c) { return c.isLetter(); }); !name.isEmpty())
            return m_variables.value(name.toString().toUpper(), Fault);

        bool isNumber = false;
        const double number = takeWhile([](QChar c) { return c.isDigit() || c == u'.'; }).toDouble(&isNumber);
        return isNumber ? number : Fault;
    }

    bool take(QChar symbol)
    {
        if (!m_rest.startsWith(symbol))
            return false;
        m_rest = m_rest.mid(1).trimmed();
        return true;
    }

    QStringView takeWhile(bool (*belongs)(QChar))
    {
        const QStringView token(m_rest.begin(), std::find_if_not(m_rest.begin(), m_rest.end(), belongs));
        m_rest = m_rest.mid(token.size()).trimmed();
        return token;
    }

    // A view into the caller's string, which must outlive the evaluator.
    QStringView m_rest;
    const Variables &m_variables;
};

} // namespace

std::optional<double> evaluateArithmetic(const QString &expression, const Variables &variables)
{
    const double value = Evaluator(expression, variables).whole();
    // Besides NaN this refuses a result that has overflowed to infinity.
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

Variables parseVariables(const QString &list)
{
    Variables variables;
    for (const QString &entry : list.split(u';')) {
        bool isNumber = false;
        const double value = entry.section(u'=', 1).toDouble(&isNumber);
        // A name given twice keeps its last value: "A=1;a=2" makes A 2.
        if (isNumber)
            variables.insert(entry.section(u'=', 0, 0).trimmed().toUpper(), value);
    }
    return variables;
}

} // namespace quvex::server

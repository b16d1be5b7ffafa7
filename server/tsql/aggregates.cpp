// The aggregates that SQLite lacks or would get wrong: exact sums of decimals, the single value of a scalar
// subquery, and STRING_AGG in the order of WITHIN GROUP.

#include "server/tsql/aggregates.h"

#include "server/tsql/decimal.h"
#include "server/tsql/failure.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

namespace {

// Only terms that are not NULL count. m_terms tells a sum of zero from a sum of nothing: after
// 1.10, NULL and -1.10 it is 2 and the result is 0, while over NULLs alone it stays 0 and the
// result is NULL.
class ExactSum final : public Aggregator
{
public:
    explicit ExactSum(int scale) : m_scale(scale) {}

    void add(Arguments arguments) override { count(arguments[0], 1); }
    // Takes back a term that was added before; count skips NULL in both directions, which keeps
    // m_terms in step with m_sum.
    void remove(Arguments arguments) override { count(arguments[0], -1); }
    SqlValue result() override { return m_terms ? SqlValue::ofReal(m_sum.total(m_scale)) : SqlValue(); }

private:
    void count(const SqlValue &term, int sign)
    {
        if (term.isNull())
            return;
        m_sum.add(sign * term.real(), m_scale);
        m_terms += sign;
    }

    int m_scale;
    std::int64_t m_terms = 0;
    DecimalSum m_sum;
};

class SingleValue final : public Aggregator
{
public:
    void add(Arguments arguments) override
    {
        // What matters is that a row came, not what it held: a second row fails even if the first
        // held NULL or an equal value.
        if (m_value)
            fail("子查询返回了多个值");
        m_value = arguments[0];
    }
    SqlValue result() override { return m_value.value_or(SqlValue()); }

private:
    std::optional<SqlValue> m_value;
};

class JoinedText final : public Aggregator
{
public:
    explicit JoinedText(std::vector<bool> descending) : m_descending(std::move(descending)) {}

    void add(Arguments arguments) override
    {
        if (arguments[0].isNull())
            return;
        // The 1 makes a row of empty texts count too, so the limit also bounds the number of rows
        // kept. "ab" with "," counts 4.
        m_bytes += arguments[0].text().size() + arguments[1].text().size() + 1;
        checkTextSize(m_bytes);
        m_rows.emplace_back(arguments.begin(), arguments.end());
    }

    SqlValue result() override
    {
        // Rows with equal keys, or without keys, stay in the order in which they were added.
        std::ranges::stable_sort(m_rows, [this](const Row &left, const Row &right) { return isBefore(left, right); });
        std::string text;
        // Each row brings its own separator, written before its text; that of the first row is
        // dropped.
        for (const Row &row : m_rows)
            text.append(&row == &m_rows.front() ? std::string() : row[1].text()).append(row[0].text());
        return m_rows.empty() ? SqlValue() : SqlValue::ofText(std::move(text));
    }

private:
    bool isBefore(const Row &left, const Row &right) const
    {
        constexpr std::size_t FirstKey = 2;
        for (std::size_t key = 0; key < m_descending.size(); ++key) {
            // The first key that differs decides. For 1 against 2 in descending order, `order` is
            // negative and true != true is false, so 1 does not go first.
            if (const int order = compareValues(left[FirstKey + key], right[FirstKey + key]))
                return (order < 0) != m_descending[key];
        }
        return false;
    }

    std::vector<bool> m_descending;
    std::vector<Row> m_rows;
    std::size_t m_bytes = 0;
};

} // namespace

std::string decimalSumAggregate(Sqlite &sqlite, int scale)
{
    return sqlite.aggregate("sum " + std::to_string(scale), [scale] { return std::make_unique<ExactSum>(scale); });
}

std::string singleValueAggregate(Sqlite &sqlite)
{
    return sqlite.aggregate("single value", [] { return std::make_unique<SingleValue>(); });
}

std::string joinedTextAggregate(Sqlite &sqlite, const std::vector<bool> &descending)
{
    // The factory is bound to the directions, so the key must tell them apart: descending, then
    // ascending gives "joined text da".
    std::string key = "joined text ";
    for (const bool down : descending)
        key += down ? 'd' : 'a';
    return sqlite.aggregate(key, [descending] { return std::make_unique<JoinedText>(descending); });
}

} // namespace quvex::tsql

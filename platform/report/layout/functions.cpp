/*
 * Holds the table of functions that template expressions call by name, and the truth test that
 * conditions use. An entry pairs a name and an argument count with code that works on a list of
 * values. Entries with a positive count index their arguments directly, so the caller must pass
 * that many; First and Join, listed with -1, cope with a list of any length, even an empty one.
 */
#include "platform/report/layout/functions.h"

#include "platform/core/numbers.h"
#include "platform/data/value.h"
#include "platform/report/layout/formatting.h"

namespace quvex::report {

namespace {

using Values = QVariantList;

QVariant firstFilled(const Values &values)
{
    const auto found = std::ranges::find_if(values, isTrue);
    return found == values.end() ? QVariant() : *found;
}

QVariant joinFilled(const Values &values)
{
    QStringList texts;
    for (const QVariant &value : values.mid(1))
        texts << asText(value);
    // Dropped before joining, so an empty value leaves no doubled separator: Join('-', 'a', '',
    // 'b') gives 'a-b'.
    texts.removeAll(QString());
    return texts.join(asText(values.value(0)));
}

int smallInteger(const QVariant &value, int limit)
{
    // Clamped in 64 bits before the cast, so a huge value becomes the limit instead of wrapping
    // round.
    return int(std::clamp<qint64>(asInteger(value), 0, limit));
}

} // namespace

const QList<Function> &builtInFunctions()
{
    // Text positions count from 1: Pos('b', 'abc') gives 2, and Copy('abcd', 2, 2) becomes mid(1,
    // 2), which is 'bc'.
    static const QList<Function> functions{
        {"IIF", 3, [](const Values &v) { return isTrue(v[0]) ? v[1] : v[2]; }, "IIF(条件, 是, 否)", "按条件取值"},
        {"First", -1, firstFilled, "First(值, 值, …)", "第一个非空的值"},
        {"Join", -1, joinFilled, "Join(分隔符, 值, 值, …)", "连接非空的值"},
        {"Format", 2, [](const Values &v) { return formatValue(v[0], asText(v[1])); }, "Format(值, '0.00')",
         "按格式转为文字"},
        {"Round", 2, [](const Values &v) { return roundHalfAway(asNumber(v[0]), smallInteger(v[1], 10)); },
         "Round(数, 小数位)", "四舍五入"},
        {"Abs", 1, [](const Values &v) { return std::abs(asNumber(v[0])); }, "Abs(数)", "绝对值"},
        {"Pos", 2, [](const Values &v) { return int(asText(v[1]).indexOf(asText(v[0]))) + 1; }, "Pos(子串, 文字)",
         "子串的位置，没有则为 0"},
        {"Copy", 3,
         [](const Values &v) { return asText(v[0]).mid(smallInteger(v[1], 9999) - 1, smallInteger(v[2], 9999)); },
         "Copy(文字, 起始, 长度)", "截取文字"},
    };
    return functions;
}

bool isTrue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool || isNumberValue(value))
        return value.toDouble() != 0;
    return !asText(value).isEmpty();
}

} // namespace quvex::report

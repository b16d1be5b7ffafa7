#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

/// How a flow condition compares what it tests with its stored value.
namespace quvex::admin {

/// In the order of `operatorTexts`.
enum class Operator {
    Equal,
    Greater,
    GreaterOrEqual,
    Less,
    LessOrEqual,
    NotEqual,
    ContainsAnItem,
    LacksAnItem,
    EqualsAnItem,
    DiffersFromAnItem,
};

/// In the order of `conditionTypeTexts`.
enum class ConditionType { Text, Integer, Real, LongDate, Date, Time, Boolean, Variant };

/// As they are stored and offered; the blanks belong to them.
const QStringList &operatorTexts();
const QStringList &conditionTypeTexts();

std::optional<Operator> operatorOf(const QString &text);
std::optional<ConditionType> conditionTypeOf(const QString &text);

/// Its value is a list of items.
constexpr bool isListOperator(Operator op)
{
    return op >= Operator::ContainsAnItem;
}

/// Items end at the delimiter or at a blank, unless they stand in double quotes.
QStringList splitItems(const QString &text, QChar delimiter);

/// Tests an attribute of the submitter: as text, ignoring case, with lists split at ";". Texts have no order here.
bool attributeMatches(const QString &attribute, Operator op, const QString &value);

/// Tests the value of a control or a property, both sides converted to `type`, with lists split at ",".
/// False when either side cannot be converted.
bool valueMatches(const QVariant &tested, ConditionType type, Operator op, const QString &value);

} // namespace quvex::admin

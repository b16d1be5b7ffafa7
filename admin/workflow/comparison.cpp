/*
 * Turns the stored texts of a flow condition into an operator and a type, and evaluates the
 * comparison. operatorOf and conditionTypeOf map a text to an enum value by its place in a list.
 * attributeMatches compares plain text, while valueMatches first converts both sides to the
 * condition's type. Both hand the list operators to anyItemMatches, with the stored value cut up
 * by splitItems.
 */
#include "admin/workflow/comparison.h"

#include "platform/data/value.h"

#include <algorithm>

namespace quvex::admin {

namespace {

// The position in the list is the enum value, so inserting a text or an enumerator on one side
// alone shifts the meaning of those after it. The match is exact: "=" alone finds nothing, because
// the listed text is "=   等于".
template <class Enum>
std::optional<Enum> enumOf(const QStringList &texts, const QString &text)
{
    const qsizetype index = texts.indexOf(text);
    return index < 0 ? std::nullopt : std::optional(Enum(index));
}

bool sameText(const QString &left, const QString &right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

// One item is enough for each of the four operators, the negative ones included: "ab" against the
// items a and c both contains an item and lacks one. An empty list matches under none of them.
// Containment respects case, equality does not.
bool anyItemMatches(const QString &tested, Operator op, const QStringList &items)
{
    return std::ranges::any_of(items, [&](const QString &item) {
        // Every text contains the empty text, so an empty item is made to count as not contained.
        const bool contained = !item.isEmpty() && tested.contains(item);
        switch (op) {
        case Operator::ContainsAnItem:
            return contained;
        case Operator::LacksAnItem:
            return !contained;
        case Operator::EqualsAnItem:
            return sameText(tested, item);
        default:
            return !sameText(tested, item);
        }
    });
}

/// A date, a time, or both. A time alone lies on the day that the tables use for it.
QVariant momentOf(const QString &text)
{
    // The first format that fits the whole text wins: "2024-3-5" fails the two with a time and
    // becomes midnight of that day.
    for (const char *format : {"yyyy-M-d H:m:s", "yyyy-M-d H:m", "yyyy-M-d", "H:m:s", "H:m"})
        if (const QDateTime moment = QDateTime::fromString(text.trimmed(), format); moment.isValid())
            return moment;
    return {};
}

/// Invalid when the text is no value of the type.
QVariant converted(const QString &text, ConditionType type)
{
    bool ok = false;
    switch (type) {
    case ConditionType::Integer: {
        const qlonglong number = text.toLongLong(&ok);
        return ok ? number : QVariant();
    }
    case ConditionType::Real: {
        const double number = text.toDouble(&ok);
        return ok && qIsFinite(number) ? number : QVariant();
    }
    case ConditionType::LongDate:
    case ConditionType::Date:
    case ConditionType::Time:
        return momentOf(text);
    case ConditionType::Boolean: {
        if (sameText(text, "True") || sameText(text, "False"))
            return sameText(text, "True");
        // Numbers count as well: 0 is false, any other number true.
        const double number = text.toDouble(&ok);
        return ok ? number != 0 : QVariant();
    }
    case ConditionType::Text:
    case ConditionType::Variant:
        break;
    }
    // Text cannot fail to convert, not even when it is empty.
    return text;
}

template <class T>
bool ordered(const T &left, Operator op, const T &right)
{
    switch (op) {
    case Operator::Equal:
        return left == right;
    case Operator::Greater:
        return left > right;
    case Operator::GreaterOrEqual:
        return left >= right;
    case Operator::Less:
        return left < right;
    case Operator::LessOrEqual:
        return left <= right;
    // Only NotEqual is left for this branch, as valueMatches deals with the list operators first.
    default:
        return left != right;
    }
}

} // namespace

const QStringList &operatorTexts()
{
    static const QStringList texts = {"=   等于",   ">   大于", "≥   大于等于", "<   小于",  "≤   小于等于",
                                      "≠   不等于", "∈  包含",  "-∈ 不包含",    "∝  全包含", "-∝ 全不包含"};
    return texts;
}

const QStringList &conditionTypeTexts()
{
    static const QStringList texts = {"文本", "整型", "浮点", "长日期", "日期", "时间", "布尔", "变体"};
    return texts;
}

std::optional<Operator> operatorOf(const QString &text)
{
    return enumOf<Operator>(operatorTexts(), text);
}

std::optional<ConditionType> conditionTypeOf(const QString &text)
{
    return enumOf<ConditionType>(conditionTypeTexts(), text);
}

QStringList splitItems(const QString &text, QChar delimiter)
{
    qsizetype at = 0;
    const auto next = [&](QChar wanted) { return at < text.size() && text[at] == wanted && ++at; };
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] <= u' ')
            ++at;
    };

    QStringList items;
    // Each pass takes one item, which may be empty: "a;;b" gives a, an empty text and b, while "a
    // b" gives a and b.
    for (skipBlanks(); at < text.size();) {
        QString item;
        // Delimiters and blanks are kept inside quotes, and a doubled quote stands for one:
        // "a;""b" becomes the single item a;"b.
        if (next(u'"')) {
            // A quote ends the item unless another follows it.
            while (at < text.size() && !(next(u'"') && (at == text.size() || text[at] != u'"')))
                item += text[at++];
        } else {
            while (at < text.size() && text[at] > u' ' && text[at] != delimiter)
                item += text[at++];
        }
        items << item;
        skipBlanks();
        if (next(delimiter)) {
            // The loop ends here, so the empty item after a final delimiter is added by hand: "a;"
            // gives a and an empty text.
            if (at == text.size())
                items << QString();
            skipBlanks();
        }
    }
    return items;
}

bool attributeMatches(const QString &attribute, Operator op, const QString &value)
{
    if (isListOperator(op))
        return anyItemMatches(attribute, op, splitItems(value, u';'));
    // An ordering operator is neither Equal nor NotEqual, so it yields false here.
    return op == (sameText(attribute, value) ? Operator::Equal : Operator::NotEqual);
}

bool valueMatches(const QVariant &tested, ConditionType type, Operator op, const QString &value)
{
    // A numeric Variant is compared as a number, so that 10 is greater than 9, which it is not as
    // text. List operators leave it as text, because a list such as 1,2 is no number.
    if (type == ConditionType::Variant && !isListOperator(op) && isNumeric(fieldTypeOf(tested)))
        type = ConditionType::Real;

    const QVariant left = converted(asText(tested), type);
    const QVariant right = converted(value, type);
    if (!left.isValid() || !right.isValid())
        return false;
    if (isListOperator(op))
        return anyItemMatches(asText(left), op, splitItems(value, u','));

    // Both sides have the same type after conversion, so the left one decides. Integers and
    // Booleans are compared as doubles, and text with regard to case, unlike in attributeMatches.
    switch (left.typeId()) {
    case QMetaType::QString:
        return ordered(left.toString(), op, right.toString());
    case QMetaType::QDateTime:
        return ordered(left.toDateTime(), op, right.toDateTime());
    default:
        return ordered(left.toDouble(), op, right.toDouble());
    }
}

} // namespace quvex::admin

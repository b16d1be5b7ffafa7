/*
 * Turns values and calls into tagged little-endian bytes and back, and values into JSON and back.
 * Writer and Reader mirror each other: in both, value() and record() recurse through nested values
 * and handle the fields in the same order, so a change of layout on one side needs its twin on the
 * other. Reader works through a view of the input from front to back, checks lengths against what
 * remains and charges memory as it goes; finish() then refuses leftover bytes. A call is a name
 * and a record with no type tag before either.
 */
#include "platform/rpc/codec.h"

#include "platform/core/memory_budget.h"
#include "platform/core/names.h"
#include "platform/rpc/settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace quvex::rpc {

namespace {

using Type = Value::Type;

// Bounds the recursion of Reader::value(), since five bytes of input are enough to open another
// array. The outermost value is at depth 0, so 33 nested levels pass and the next is refused.
constexpr int MaxDepth = 32;

/// Writes into a buffer that it grows itself: QByteArray's append costs more than the few bytes of most values.
class Writer
{
public:
    QByteArray take() &&
    {
        // The buffer is grown ahead of need, so its unused tail has to go.
        m_bytes.truncate(m_used);
        return std::move(m_bytes);
    }

    // The argument's type sets the width on the wire, hence the casts at the calls; Reader must
    // ask for the same type at the same place. A quint32 of 258 becomes 02 01 00 00.
    template <class Number>
    void number(Number value)
    {
        const Number stored = qToLittleEndian(value);
        put(&stored, sizeof stored);
    }

    void block(QByteArrayView content)
    {
        number(quint32(content.size()));
        put(content.data(), content.size());
    }

    /// UTF-8; most texts are ASCII, which is copied as it is.
    void text(const QString &string)
    {
        // Only for ASCII does the count of UTF-16 units equal that of the UTF-8 bytes, so that the
        // length can be written without converting: "钢" is one unit but three bytes.
        if (!std::ranges::all_of(string, [](QChar character) { return character.unicode() < 0x80; }))
            return block(string.toUtf8());
        number(quint32(string.size()));
        // Fetched after the length is written, as number() may move the buffer.
        char *out = room(string.size());
        for (const QChar character : string)
            *out++ = char(character.unicode());
    }

    // Writes no tag of its own: value() puts one before a nested record, while encodeCall() goes
    // without.
    void record(const Record &members)
    {
        number(quint32(members.size()));
        for (const Member &member : members) {
            text(member.name);
            value(member.value);
        }
    }

    void value(const Value &item)
    {
        // The enumerator's number is the tag, so renumbering Value::Type changes the format.
        number(quint8(item.type()));
        switch (item.type()) {
        case Type::Null:
            return;
        case Type::Boolean:
            return number(quint8(item.toBool()));
        case Type::Integer:
            return number(qint32(item.toInt()));
        case Type::LargeInteger:
            return number(item.toLargeInt());
        case Type::Float:
            return number(item.toFloat());
        case Type::Text:
        case Type::Exception:
            return text(item.toText());
        case Type::DateTime:
            number(item.toDateTime().date().toJulianDay());
            return number(qint32(item.toDateTime().time().msecsSinceStartOfDay()));
        case Type::Bytes:
            return block(item.toBytes());
        case Type::Record:
            return record(item.record());
        case Type::Array:
            number(quint32(item.array().size()));
            for (const Value &element : item.array())
                value(element);
        }
    }

private:
    /// Where the next `size` bytes go.
    char *room(qsizetype size)
    {
        // At least doubles, which keeps many small writes cheap: with 250 of 256 bytes used, 10
        // more give a buffer of 512, while 1000 more give exactly 1250.
        if (m_used + size > m_bytes.size())
            m_bytes.resize(qMax(m_used + size, qMax<qsizetype>(256, 2 * m_bytes.size())));
        char *at = m_bytes.data() + m_used;
        m_used += size;
        return at;
    }

    void put(const void *data, qsizetype size)
    {
        // An empty view may hold a null pointer, which memcpy must not get even for no bytes.
        if (size > 0)
            std::memcpy(room(size), data, size_t(size));
    }

    QByteArray m_bytes;
    // Bytes written so far; the size of m_bytes is the room there is, and never less than this.
    qsizetype m_used = 0;
};

// Reads from a view, so the input must outlive the reader; the values it returns own their data.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_rest(bytes) {}

    QString text()
    {
        const QByteArrayView utf8 = take(number<quint32>());
        spend(2 * utf8.size()); // Each byte is at most one UTF-16 unit.
        return QString::fromUtf8(utf8);
    }

    Record record(int depth = 0)
    {
        // A writer never repeats a name. The few of a call are quickest looked up in the record; for more, that would
        // take quadratic time, and a set of their folded names takes over.
        Record members;
        QSet<QString> names;
        // The count is only a claim and nothing is reserved by it: too large a count fails once
        // the bytes run out.
        for (quint32 left = number<quint32>(); left > 0; --left) {
            spend(Growth * sizeof(Member) + 2 * sizeof(QString));
            QString name = text();
            spend(2 * name.size());
            if (members.size() < FewMembers) {
                require(!members.contains(name));
            } else {
                // Runs once, at the 17th member, to bring in the 16 names that were checked in the
                // record itself.
                if (names.isEmpty()) {
                    for (const Member &member : members)
                        names.insert(foldedName(member.name));
                }
                // A set that did not grow held the name already.
                const qsizetype known = names.size();
                names.insert(foldedName(name));
                require(names.size() > known);
            }
            members.add(std::move(name), value(depth + 1));
        }
        return members;
    }

    Value value(int depth = 0)
    {
        require(depth <= MaxDepth);
        switch (Type(number<quint8>())) {
        case Type::Null:
            return {};
        case Type::Boolean:
            return number<quint8>() != 0;
        case Type::Integer:
            return number<qint32>();
        case Type::LargeInteger:
            return number<qint64>();
        case Type::Float:
            return number<double>();
        case Type::Text:
            return text();
        case Type::DateTime:
            return dateTime();
        case Type::Bytes: {
            // A false length fails in take(), before anything is charged or copied.
            const QByteArrayView bytes = take(number<quint32>());
            spend(bytes.size());
            return bytes.toByteArray();
        }
        case Type::Record:
            return record(depth);
        case Type::Array:
            return array(depth);
        case Type::Exception:
            return Exception{text()};
        }
        // A tag that names no type matches no case and ends here.
        fail();
    }

    void finish() const { require(m_rest.isEmpty()); }

private:
    /// A vector grows to at most twice what it holds.
    static constexpr qsizetype Growth = 2;
    static constexpr int FewMembers = 16;

    [[noreturn]] static void fail() { throw TransportError("通讯数据格式错误"); }

    static void require(bool condition)
    {
        if (!condition)
            fail();
    }

    QByteArrayView take(qsizetype size)
    {
        require(size <= m_rest.size());
        const QByteArrayView taken = m_rest.first(size);
        m_rest = m_rest.sliced(size);
        return taken;
    }

    template <class Number>
    Number number()
    {
        return qFromLittleEndian<Number>(take(sizeof(Number)).data());
    }

    QDateTime dateTime()
    {
        // Two statements, since the order in which arguments are evaluated is not fixed. A null
        // date-time was written with a day outside QDate's range, which comes back as an invalid
        // date and so as a null date-time.
        const QDate date = QDate::fromJulianDay(number<qint64>());
        const QTime time = QTime::fromMSecsSinceStartOfDay(number<qint32>());
        return date.isValid() ? QDateTime(date, time) : QDateTime();
    }

    Array array(int depth)
    {
        Array elements;
        for (quint32 left = number<quint32>(); left > 0; --left) {
            // Charged by element, not by the bytes read: a null is one byte of input but a whole
            // Value in memory.
            spend(Growth * sizeof(Value));
            elements.push_back(value(depth + 1));
        }
        return elements;
    }

    static void spend(qsizetype bytes) { MemoryBudget::spend(bytes); }

    QByteArrayView m_rest;
};

QJsonValue jsonOf(const Value &value)
{
    switch (value.type()) {
    case Type::Null:
        return {};
    case Type::Boolean:
        return value.toBool();
    case Type::Integer:
    case Type::LargeInteger:
        return value.toLargeInt();
    case Type::Float:
        return value.toFloat();
    case Type::DateTime:
        // The Z is a literal and nothing is converted: a reading of 23:59 goes out as 23:59Z,
        // whatever its zone.
        return value.toDateTime().toString("yyyy-MM-ddTHH:mm:ss.zzzZ");
    case Type::Bytes:
        return QString::fromLatin1(value.toBytes().toBase64());
    case Type::Record: {
        QJsonObject object;
        // QJsonObject sorts by key, so the order of the members is lost.
        for (const Member &member : value.record())
            object.insert(member.name, jsonOf(member.value));
        return object;
    }
    case Type::Array: {
        QJsonArray array;
        for (const Value &element : value.array())
            array.append(jsonOf(element));
        return array;
    }
    // Text, and exceptions too, which thus come back from JSON as plain text.
    default:
        return value.toText();
    }
}

Value valueOf(const QJsonValue &json)
{
    if (json.isObject()) {
        Record record;
        const QJsonObject object = json.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            record.set(member.key(), valueOf(member.value()));
        return record;
    }
    if (json.isArray()) {
        Array array;
        for (const QJsonValue element : json.toArray())
            array.push_back(valueOf(element));
        return array;
    }
    // toInteger() gives 0 for a number that is not whole, so 2.5 fails the comparison with 0.0 and
    // stays a float, while 3.0 becomes the integer 3.
    if (json.isDouble())
        return double(json.toInteger()) == json.toDouble() ? Value(json.toInteger()) : Value(json.toDouble());
    if (json.isBool())
        return json.toBool();
    return json.isString() ? Value(json.toString()) : Value();
}

} // namespace

QByteArray encode(const Value &value)
{
    Writer writer;
    writer.value(value);
    return std::move(writer).take();
}

Value decode(QByteArrayView bytes)
{
    Reader reader(bytes);
    Value value = reader.value();
    reader.finish();
    return value;
}

QByteArray encodeCall(const QString &function, const Record &parameters)
{
    Writer writer;
    writer.text(function);
    writer.record(parameters);
    return std::move(writer).take();
}

Call decodeCall(QByteArrayView bytes, const Reserve &reserve)
{
    // Declared outside the branch so that it lives through all the reading below.
    std::optional<MemoryBudget> budget;
    if (reserve)
        budget.emplace(reserve);
    Reader reader(bytes);
    // Braces evaluate from left to right, so the name is read before the parameters; parentheses
    // would not promise that.
    Call call{reader.text(), reader.record()};
    reader.finish();
    return call;
}

QString toJson(const Value &value)
{
    // A document holds only arrays and objects, so the value travels inside an array whose brackets are then dropped.
    QJsonArray wrapper;
    wrapper.append(jsonOf(value));
    // Compact, as the indented form puts line breaks inside the brackets. [1] is then cut to 1.
    const QByteArray json = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.sliced(1, json.size() - 2));
}

// The brackets let a bare number or string parse as a document. Text that is not JSON leaves no
// array to read from and gives a null value.
Value fromJson(const QString &json)
{
    return valueOf(QJsonDocument::fromJson('[' + json.toUtf8() + ']').array().at(0));
}

} // namespace quvex::rpc

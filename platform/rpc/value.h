#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <variant>
#include <vector>

namespace quvex::rpc {

class Value;
struct Member;

using Array = std::vector<Value>;

/// Named values in the order in which they were set. Names ignore case.
class Record
{
public:
    Record();
    Record(std::initializer_list<Member> members);
    // Out of line, where a member is a complete type.
    Record(const Record &other);
    Record(Record &&other) noexcept;
    Record &operator=(const Record &other);
    Record &operator=(Record &&other) noexcept;
    ~Record();

    /// Adds a member, or replaces the one of that name.
    void set(const QString &name, Value value);
    /// Adds a member of a name that the caller knows to be new, without looking.
    void add(QString name, Value value);
    /// The member of that name; a null value when there is none.
    const Value &operator[](QAnyStringView name) const;
    bool contains(QAnyStringView name) const;

    int size() const;
    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;

    bool operator==(const Record &other) const;

private:
    std::vector<Member> m_members;
};

/// The error text with which a remote function failed.
struct Exception
{
    QString text;
    bool operator==(const Exception &) const = default;
};

/// A parameter or a reply of a remote function. Reading it as another type gives that type's empty value, except that
/// numbers convert into each other and into text.
class Value
{
public:
    /// Also the type's tag on the wire, so new types go at the end.
    enum class Type { Null, Boolean, Integer, LargeInteger, Float, Text, DateTime, Bytes, Record, Array, Exception };

    Value() = default;
    Value(bool value) : m_data(value) {}
    Value(int value) : m_data(value) {}
    Value(qint64 value) : m_data(value) {}
    Value(double value) : m_data(value) {}
    Value(const char *text) : m_data(QString(text)) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(QDateTime value) : m_data(std::move(value)) {}
    Value(QByteArray bytes) : m_data(std::move(bytes)) {}
    Value(Record record) : m_data(std::move(record)) {}
    Value(Array array) : m_data(std::move(array)) {}
    Value(Exception exception) : m_data(std::move(exception)) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isRecord() const { return type() == Type::Record; }
    bool isArray() const { return type() == Type::Array; }
    bool isException() const { return type() == Type::Exception; }

    bool toBool() const;
    int toInt() const;
    qint64 toLargeInt() const;
    double toFloat() const;
    /// A text, the text of an exception, or a number written out.
    QString toText() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;
    const Record &record() const;
    const Array &array() const;

    /// The member of a record; a null value when this is no record or has no such member.
    const Value &operator[](QAnyStringView name) const { return record()[name]; }

    bool operator==(const Value &other) const;

private:
    std::variant<std::monostate, bool, int, qint64, double, QString, QDateTime, QByteArray, Record, Array, Exception>
        m_data;
};

struct Member
{
    QString name;
    Value value;
    bool operator==(const Member &) const = default;
};

} // namespace quvex::rpc

#include "platform/rpc/value.h"

#include "platform/core/names.h"

#include <algorithm>

namespace quvex::rpc {

namespace {

auto named(QAnyStringView name)
{
    return [name](const Member &member) { return sameName(member.name, name); };
}

template <class T, class Variant>
const T &heldOrEmpty(const Variant &data)
{
    static const T empty{};
    const T *held = std::get_if<T>(&data);
    return held ? *held : empty;
}

} // namespace

Record::Record() = default;

Record::Record(std::initializer_list<Member> members) : m_members(members) {}
Record::Record(const Record &other) = default;
Record::Record(Record &&other) noexcept = default;
Record &Record::operator=(const Record &other) = default;
Record &Record::operator=(Record &&other) noexcept = default;
Record::~Record() = default;

void Record::set(const QString &name, Value value)
{
    if (const auto found = std::ranges::find_if(m_members, named(name)); found != m_members.end())
        found->value = std::move(value);
    else
        m_members.push_back({name, std::move(value)});
}

void Record::add(QString name, Value value)
{
    m_members.push_back({std::move(name), std::move(value)});
}

const Value &Record::operator[](QAnyStringView name) const
{
    static const Value null;
    const auto found = std::ranges::find_if(m_members, named(name));
    return found != m_members.end() ? found->value : null;
}

bool Record::contains(QAnyStringView name) const
{
    return std::ranges::any_of(m_members, named(name));
}

int Record::size() const
{
    return int(m_members.size());
}

std::vector<Member>::const_iterator Record::begin() const
{
    return m_members.begin();
}

std::vector<Member>::const_iterator Record::end() const
{
    return m_members.end();
}

bool Record::operator==(const Record &other) const = default;

bool Value::toBool() const
{
    return heldOrEmpty<bool>(m_data);
}

int Value::toInt() const
{
    return int(toLargeInt());
}

qint64 Value::toLargeInt() const
{
    switch (type()) {
    case Type::Integer:
        return std::get<int>(m_data);
    case Type::Float:
        return qRound64(std::get<double>(m_data));
    default:
        return heldOrEmpty<qint64>(m_data);
    }
}

double Value::toFloat() const
{
    return type() == Type::Float ? std::get<double>(m_data) : double(toLargeInt());
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Integer:
    case Type::LargeInteger:
        return QString::number(toLargeInt());
    case Type::Float:
        return QString::number(toFloat(), 'g', 15);
    case Type::Exception:
        return std::get<Exception>(m_data).text;
    default:
        return heldOrEmpty<QString>(m_data);
    }
}

QDateTime Value::toDateTime() const
{
    return heldOrEmpty<QDateTime>(m_data);
}

QByteArray Value::toBytes() const
{
    return heldOrEmpty<QByteArray>(m_data);
}

const Record &Value::record() const
{
    return heldOrEmpty<Record>(m_data);
}

const Array &Value::array() const
{
    return heldOrEmpty<Array>(m_data);
}

bool Value::operator==(const Value &other) const
{
    return m_data == other.m_data;
}

} // namespace quvex::rpc

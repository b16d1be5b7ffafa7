#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace quvex {

/// The type of a column or of a parameter. The numbers are the codes that the streams carry.
enum class FieldType : int {
    Unknown = 0,
    Integer = 3,   ///< read as int
    Boolean = 5,   ///< read as bool
    Float = 6,     ///< read as double
    Currency = 7,  ///< an amount of at most four decimals, which the streams carry as ten-thousandths; read as double
    Decimal = 8,   ///< DECIMAL and NUMERIC, which the parameter stream carries as text; read as double
    Date = 9,      ///< read as a QDateTime at midnight
    Time = 10,     ///< read as a QDateTime on 1900-01-01
    DateTime = 11, ///< read as a QDateTime
    Blob = 15,     ///< read as a QByteArray
    Text = 24,     ///< read as a QString
    LargeInt = 25, ///< read as qint64
    DataSet = 29,  ///< rows for a statement to read as a table; a parameter of this type holds a dataset stream
};

constexpr bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float
           || type == FieldType::Currency || type == FieldType::Decimal;
}

constexpr bool isTemporal(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

/// One column of a table: `{"Remark", FieldType::Text, 200}`.
struct Field
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            ///< The longest text the column holds, in characters; 0 for no limit.
    QString label = {};      ///< The heading of an export.
    int tag = 0;             ///< Free for the owner of the table.
    bool readOnly = false;   ///< The database makes the value (an identity); it is never posted.
    bool calculated = false; ///< Exists on the client only.
    QString sourceName = {}; ///< The result column's name, where `name` had to be made unique.

    const QString &source() const { return sourceName.isEmpty() ? name : sourceName; }
    const QString &displayLabel() const { return label.isEmpty() ? name : label; }
};
using Fields = QList<Field>;

/// Names a field in a call: by its name, ignoring case, or by its position.
class FieldKey
{
public:
    FieldKey(int index) : m_index(index) {}
    FieldKey(const char *name) : m_name(name) {}
    FieldKey(const QString &name) : m_name(name) {}

    /// The position among `fields`, or -1.
    int indexIn(const Fields &fields) const;
    QString toString() const;

    /// Of a name of ASCII characters, a hash that ignores the case of A to Z. None for a position or another name.
    static std::optional<size_t> foldedHash(QAnyStringView name);
    std::optional<size_t> foldedHash() const { return m_name.isNull() ? std::nullopt : foldedHash(m_name); }
    /// 0 when it is spelled as `field`, 1 when it differs only in case, else -1; -1 for a position.
    int match(const QString &field) const;
    /// Empty for a position.
    QAnyStringView name() const { return m_name; }

private:
    int m_index = -1;
    QAnyStringView m_name;
};

/// Values by the name of a column or parameter, in the order given: `{{"Id", id}, {"Name", name}}`.
using NamedValue = std::pair<QString, QVariant>;
using NamedValues = std::vector<NamedValue>;

} // namespace quvex

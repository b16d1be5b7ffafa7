/*
 * Carries parameters to and from their stream form, looks them up by name, and finds the places in
 * a statement where they are used. The writer and the reader of a single parameter mirror each
 * other field by field, so a change to one needs the same change in the other. The marker search
 * walks the statement once and jumps over quoted text, bracketed names and comments, so that
 * colons inside them are not taken for parameters.
 */
#include "platform/data/parameters.h"

#include "platform/core/memory_budget.h"
#include "platform/core/names.h"
#include "platform/data/value.h"
#include "platform/data/value_stream.h"

#include <algorithm>

namespace quvex {
namespace {

QStringView bareName(QStringView name)
{
    return name.startsWith('@') ? name.sliced(1) : name;
}

/// The type codes whose value travels as a length and raw bytes.
bool isBinaryKind(FieldType type)
{
    enum { ftBlob = 15, ftGraphic = 17, ftOraBlob = 30, ftOraClob = 31, ftStream = 48 };
    const auto code = int(type);
    return code == ftBlob || code == ftGraphic || code == ftOraBlob || code == ftOraClob || code == ftStream
           || type == FieldType::DataSet;
}

void writeParameter(ValueWriter &writer, const Parameter &parameter)
{
    // The type is written once for the whole parameter, so the first array element stands for the
    // others.
    const QVariant &sample = parameter.arraySize() > 1 ? parameter.arrayValues.first() : parameter.value;
    // A value of raw bytes overrides the declared type, so that it is written with a length in
    // front; DataSet is kept because it is written that way already.
    const bool typedByValue = parameter.dataType == FieldType::Unknown
                              || (fieldTypeOf(sample) == FieldType::Blob && parameter.dataType != FieldType::DataSet);
    const FieldType type = typedByValue ? fieldTypeOf(sample) : parameter.dataType;
    // The order is the format: readParameter() takes these ten integers in the same sequence. The
    // array size is the seventh and decides there how many values follow.
    for (int number :
         {int(type), int(parameter.paramType), parameter.nativeType, parameter.streamMode, int(parameter.caseSensitive),
          parameter.position, parameter.arraySize(), parameter.precision, parameter.scale, parameter.size}) {
        writer.writeInteger(number);
    }
    writer.writeText(parameter.name);
    writer.writeText(parameter.dataTypeName);

    if (parameter.arraySize() > 1) {
        for (const QVariant &value : parameter.arrayValues)
            writer.writeValue(value, type);
    } else if (isBinaryKind(type)) {
        const QByteArray bytes = parameter.value.toByteArray();
        writer.writeInteger(bytes.size());
        writer.writeRaw(bytes);
    } else {
        writer.writeValue(parameter.value, type);
    }
}

Parameter readParameter(ValueReader &reader)
{
    MemoryBudget::spend(2 * qsizetype(sizeof(Parameter))); // in a vector with room for twice as many
    Parameter parameter;
    parameter.dataType = FieldType(reader.readInteger());
    parameter.paramType = TParamType(reader.readInteger());
    parameter.nativeType = reader.readInteger();
    parameter.streamMode = reader.readInteger();
    parameter.caseSensitive = reader.readInteger() != 0;
    parameter.position = reader.readInteger();
    const int arraySize = reader.readInteger();
    parameter.precision = reader.readInteger();
    parameter.scale = reader.readInteger();
    parameter.size = reader.readInteger();
    parameter.name = reader.readText();
    parameter.dataTypeName = reader.readText();

    if (arraySize > 1) {
        while (parameter.arrayValues.size() < arraySize)
            parameter.arrayValues << reader.readValue();
    } else if (isBinaryKind(parameter.dataType)) {
        // The other binary codes end up as Blob here, so a parameter sent as 17 comes back with
        // another dataType than it left with.
        if (parameter.dataType != FieldType::DataSet)
            parameter.dataType = FieldType::Blob;
        const QByteArrayView bytes = reader.take(reader.readInteger());
        // Charged before the copy in the next line, so that a large value meets the budget before
        // its memory is taken.
        MemoryBudget::spend(bytes.size());
        parameter.value = bytes.toByteArray();
    } else {
        parameter.value = reader.readValue();
    }
    return parameter;
}

bool isNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == '_';
}

/// The position behind the next `closer`, or the end.
qsizetype skipPast(QStringView sql, QStringView closer, qsizetype from)
{
    const qsizetype at = sql.indexOf(closer, from);
    return at < 0 ? sql.size() : at + closer.size();
}

bool isQuote(QChar character)
{
    return character == '\'' || character == '"' || character == '`';
}

/// The position behind the quoted text, bracketed name or comment that begins at `at`; `at` when none does.
qsizetype skipOpaque(QStringView sql, qsizetype at)
{
    const QStringView rest = sql.sliced(at);
    // A doubled quote needs no case of its own: 'it''s' is skipped as two quoted texts side by
    // side.
    if (isQuote(rest.front()))
        return skipPast(sql, rest.first(1), at + 1);
    if (rest.front() == '[') {
        // In "[a]]b]" the first search stops at 3, where another bracket follows, so the loop
        // searches on from 4 and ends at 6.
        qsizetype end = skipPast(sql, u"]", at + 1);
        while (sql.sliced(end).startsWith(']')) // A doubled bracket belongs to the name.
            end = skipPast(sql, u"]", end + 1);
        return end;
    }
    if (rest.startsWith(u"--"))
        return skipPast(sql, u"\n", at + 2);
    if (rest.startsWith(u"/*"))
        return skipPast(sql, u"*/", at + 2);
    // Both colons are passed together; otherwise the second one in "a::int" would start a marker
    // named "int".
    return rest.startsWith(u"::") ? at + 2 : at;
}

} // namespace

QString Parameter::text() const
{
    return asText(value);
}

int Parameter::integer() const
{
    return int(id());
}

qint64 Parameter::id() const
{
    return asInteger(value);
}

double Parameter::number() const
{
    return asNumber(value);
}

bool Parameter::flag() const
{
    return asFlag(value);
}

const Parameter *Parameters::find(QStringView name) const
{
    // Both names lose their "@" before the comparison, so "@Id" and "Id" find each other. The
    // first match wins.
    const auto found = std::ranges::find_if(
        *this, [name](const Parameter &parameter) { return sameName(bareName(parameter.name), bareName(name)); });
    return found == end() ? nullptr : &*found;
}

Parameter *Parameters::find(QStringView name)
{
    // The cast only takes back the const added in this line, since the object itself is not const
    // here.
    return const_cast<Parameter *>(std::as_const(*this).find(name));
}

const Parameter &Parameters::byName(const QString &name) const
{
    const Parameter *parameter = find(name);
    if (!parameter)
        throw Error("未找到参数 " + name);
    return *parameter;
}

Parameter &Parameters::byName(const QString &name)
{
    return const_cast<Parameter &>(std::as_const(*this).byName(name));
}

QByteArray WriteParamsToStream(const Parameters &parameters)
{
    ValueWriter writer;
    writer.writeType(vaList);
    for (const Parameter &parameter : parameters)
        writeParameter(writer, parameter);
    // Stands where the type code of a next parameter would begin, which is how the reading loop
    // knows that the list is over.
    writer.writeType(vaNull);
    return writer.bytes();
}

void ReadParamsFromStream(Parameters &parameters, QByteArrayView stream)
{
    if (stream.isEmpty())
        return;
    // The old parameters go before the stream is parsed; if reading raises, the list holds those
    // read up to then.
    parameters.clear();
    ValueReader reader(stream);
    reader.expect(vaList);
    while (reader.peek() != vaNull)
        parameters.push_back(readParameter(reader));
}

std::vector<ParameterMarker> parameterMarkers(QStringView sql)
{
    std::vector<ParameterMarker> markers;
    // Each turn moves `end` at least one character beyond `at`, so the loop ends for every text.
    for (qsizetype at = 0, end = 0; at < sql.size(); at = end) {
        end = skipOpaque(sql, at);
        if (end > at)
            continue;
        end = at + 1;
        if (sql[at] != ':' || end == sql.size())
            continue;
        const bool isQuoted = isQuote(sql[end]);
        if (isQuoted)
            end = skipOpaque(sql, end);
        while (!isQuoted && end < sql.size() && isNameCharacter(sql[end]))
            ++end;
        const qsizetype quotes = isQuoted ? 1 : 0;
        // For :"my id" at offset 0, `end` is 8 and the name has 8 - 0 - 1 - 2 = 5 characters,
        // while the marker's length of 8 includes colon and quotes. A colon with no name behind it
        // gives 0 and is dropped.
        if (const qsizetype length = end - at - 1 - 2 * quotes; length > 0)
            markers.push_back({at, end - at, sql.sliced(at + 1 + quotes, length).toString()});
    }
    return markers;
}

} // namespace quvex

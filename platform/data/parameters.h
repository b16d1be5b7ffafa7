#pragma once

#include "platform/data/field.h"

#include <QByteArray>

namespace quvex {

enum TParamType : int { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

/// A parameter of a statement (named without its colon) or of a stored procedure (named with its "@").
struct Parameter
{
    QString name;
    QVariant value = {};
    FieldType dataType = FieldType::Unknown; ///< When Unknown, the stream carries the type of the value.
    TParamType paramType = ptInput;
    int size = 0;
    int precision = 0;
    int scale = 0;
    int position = 0; ///< From 1, when parameters are bound by number.
    QString dataTypeName = {};
    /// With two or more, the statement runs once for each and `value` is not used.
    QVariantList arrayValues = {};
    int nativeType = 0;
    int streamMode = 0;
    bool caseSensitive = false;

    int arraySize() const { return arrayValues.size() >= 2 ? int(arrayValues.size()) : 1; }
    bool isOutput() const { return paramType >= ptOutput; }

    QString text() const;
    int integer() const;
    qint64 id() const;
    double number() const;
    bool flag() const;
};

/// Parameters in order. Names are found ignoring case and a leading "@".
class Parameters : public std::vector<Parameter>
{
public:
    using vector::vector;

    Parameter *find(QStringView name);
    const Parameter *find(QStringView name) const;
    /// Raises Error when there is no such parameter.
    Parameter &byName(const QString &name);
    const Parameter &byName(const QString &name) const;
    int arraySize() const { return empty() ? 1 : front().arraySize(); }
};

/// The parameter stream, in which parameters travel to the server and back.
QByteArray WriteParamsToStream(const Parameters &parameters);
/// An empty stream leaves `parameters` as they are; a damaged one raises Error.
void ReadParamsFromStream(Parameters &parameters, QByteArrayView stream);

/// A ":name" in a statement, outside quotes and comments.
struct ParameterMarker
{
    qsizetype offset = 0; ///< Of the colon.
    qsizetype length = 0;
    QString name;
};
/// The markers in order of appearance. A doubled colon is no marker.
std::vector<ParameterMarker> parameterMarkers(QStringView sql);

} // namespace quvex

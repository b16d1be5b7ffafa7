/*
 * Streams a gadget's properties through its meta-object, so one pair of functions serves every
 * option type. Writing puts a class name and an empty name first, then a name and value for each
 * property that differs from the defaults, then two vaNull marks. Reading skips the two names and
 * assigns properties until it meets the first vaNull.
 */
#include "platform/data/options.h"

#include "platform/data/value_stream.h"

#include <QMetaProperty>

namespace quvex {
namespace {

constexpr QByteArrayView ClassName = "TPersistentStorage";
const QByteArray PropertyPrefix = "SaveObject.";

void writeProperty(ValueWriter &writer, const QMetaProperty &property, const QVariant &value)
{
    writer.writeName(PropertyPrefix + property.name());
    if (property.isEnumType()) {
        writer.writeType(vaIdent);
        writer.writeName(property.enumerator().valueToKey(value.toInt()));
    } else {
        writer.writeValue(value);
    }
}

// An enumerator comes back as its key text, which writeOnGadget() converts; a key the enum lacks
// makes that call fail, and read() then raises Error.
QVariant readPropertyValue(ValueReader &reader)
{
    if (reader.peek() != vaIdent)
        return reader.readValue();
    reader.expect(vaIdent);
    return QString::fromUtf8(reader.readName());
}

} // namespace

QByteArray TPersistentStorage::write(const QMetaObject &type, const void *object, const void *defaults)
{
    ValueWriter writer;
    writer.writeName(ClassName);
    writer.writeName("");
    for (int i = 0; i < type.propertyCount(); ++i) {
        const QMetaProperty property = type.property(i);
        if (const QVariant value = property.readOnGadget(object); value != property.readOnGadget(defaults))
            writeProperty(writer, property, value);
    }
    writer.writeType(vaNull); // the end of the properties
    writer.writeType(vaNull); // the end of the children, of which there are none
    return writer.bytes();
}

void TPersistentStorage::read(const QMetaObject &type, void *object, QByteArrayView stream)
{
    if (stream.isEmpty())
        return;
    ValueReader reader(stream);
    reader.readName();
    reader.readName();
    while (reader.peek() != vaNull) {
        const QByteArray path = reader.readName();
        // Cuts the prefix off by length: "SaveObject.PageSize" gives "PageSize". Properties
        // assigned before a failing one keep their new values.
        const int index = type.indexOfProperty(path.mid(PropertyPrefix.size()).constData());
        if (index < 0 || !type.property(index).writeOnGadget(object, readPropertyValue(reader)))
            throw Error("Error reading " + QString::fromUtf8(path));
    }
}

} // namespace quvex

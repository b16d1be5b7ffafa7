/*
 * Puts a component's name before the text of an error, with no separator for a nameless one.
 */
#include "middleware/system/base_component.h"

#include "platform/core/errors.h"

namespace quvex {

void throwDatabaseError(const QObject &component, const QString &text)
{
    throw DatabaseError(component.objectName().isEmpty() ? text : component.objectName() + ": " + text);
}

} // namespace quvex

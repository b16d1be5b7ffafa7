#pragma once

#include <QStringList>

namespace quvex::report {

struct Node;

/// What an element of the template format may hold. The loader checks against this, and the designer offers it.
struct ElementType
{
    QString tag;
    QString caption;
    QStringList attributes; ///< Its own, without those of its look.
    QStringList children;
    bool hasText = false;
};

/// Null for a tag that the format does not have.
const ElementType *elementType(const QString &tag);

/// The attributes that make up a look. Every element takes them and hands them down.
const QStringList &lookAttributes();

/// Throws TemplateError at the first element or attribute that is unknown or out of place.
void checkAgainstSchema(const Node &node);

} // namespace quvex::report

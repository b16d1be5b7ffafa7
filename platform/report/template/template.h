#pragma once

#include "platform/report/template/node.h"

namespace quvex::report {

/// A report's layout: the contents of a ".fr3" file with its shorthands written out. See docs/reports.md.
struct Template
{
    Node root;
    QString path; ///< Empty for one that has no file. Pictures are looked for beside it.

    /// Both throw Error for a template that is missing, damaged or not in the format.
    static Template load(const QString &path);
    static Template parse(const QByteArray &xml);
    /// One page with a heading and page numbers, to start designing from.
    static Template blank();
};

/// `element` with the attributes of its classes under its own. Throws TemplateError for a class that neither the
/// template nor the house style has.
Node withClassAttributes(const Node &element, const Node &root);

/// The styles that an element of this template can name as its class.
QStringList styleNames(const Node &root);

} // namespace quvex::report

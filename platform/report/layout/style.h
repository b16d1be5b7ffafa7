#pragma once

#include "platform/report/document.h"
#include "platform/report/layout/expression.h"
#include "platform/report/template/node.h"

namespace quvex::report {

/// What an element hands down to those inside it.
struct Style
{
    Look look;
    TextPattern::Defaults values;
    bool grows = true;

    /// This style under the attributes of `element`, whose classes have been merged in. Throws TemplateError.
    Style with(const Node &element) const;
    /// For the contents of a band or box, which draws the border and the background itself.
    Style unframed() const;
};

/// The numbers of an attribute, separated by blanks. Throws TemplateError.
QList<double> numbersOf(const Node &element, const QString &attribute);

} // namespace quvex::report

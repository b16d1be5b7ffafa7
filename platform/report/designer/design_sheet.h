#pragma once

#include "platform/report/document.h"
#include "platform/report/template/template.h"

namespace quvex::report {

/// One `<page>` as the designer shows it: every band once, with its expressions in place of values.
struct DesignSheet
{
    struct Band
    {
        QString caption;
        int node;
        QRectF rect;
    };

    Page page;
    std::vector<Band> bands;

    /// Throws TemplateError.
    static DesignSheet of(const Template &source, const Node &page);

    /// The innermost element at a point; 0 for none.
    int nodeAt(QPointF point) const;
    /// A table's column has one for its title, one for its value and one for its sum.
    QList<QRectF> rectsOf(int node) const;
};

} // namespace quvex::report

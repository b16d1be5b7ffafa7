#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QStringList>

namespace quvex::report {

struct Node;

/// The sheet that a `<page>` is printed on, in millimetres.
struct Paper
{
    QSizeF size; ///< As it lies, so wider than high for landscape.
    QMarginsF margins;
    int columnCount = 1;

    QRectF printable() const { return QRectF({}, size).marginsRemoved(margins); }

    /// Throws TemplateError.
    static Paper of(const Node &page);
    /// The size and the margins.
    void writeTo(Node &page) const;

    /// The sizes that have a name, upright.
    static const QList<std::pair<QString, QSizeF>> &namedSizes();
};

} // namespace quvex::report

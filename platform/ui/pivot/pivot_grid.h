#pragma once

#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_tree.h"
#include "platform/ui/pivot/pivot_table.h"

namespace quvex {

/// A pivot table: the row fields as a tree with their totals, the grand totals in the footer and at the right.
class PivotGrid : public DataTree
{
    Q_OBJECT

public:
    /// A column grows beyond these when its content needs it.
    struct Widths
    {
        int field = 90;
        int columnGrandTotal = 90;
        int rowGrandTotal = 90;
    };

    explicit PivotGrid(const QString &name, QWidget *parent = nullptr);
    ~PivotGrid() override;

    void setLeastWidths(const Widths &widths) { m_widths = widths; }
    /// Takes a snapshot of `table`.
    void analyse(const MemoryTable &table, const PivotFields &fields);

    const MemoryTable &source() const { return m_source; }
    const PivotFields &fields() const { return m_fields; }
    /// Puts the field before `beforeField` of that area, or else at its end.
    void moveField(const QString &field, PivotArea area, const QString &beforeField = {});
    void excludeValues(const QString &field, const QStringList &values);

    /// Writes a plain table with a column for each row field and the totals marked, where exportToXlsx() writes the
    /// tree as it is shown.
    void exportTable(const QString &path) const;

signals:
    void fieldsChanged();

private:
    void rebuild();
    QStringList rowCaptions() const;
    GridColumns sumColumns() const;

    MemoryTable m_source;
    MemoryTable m_result;
    PivotFields m_fields;
    QList<PivotColumn> m_sums;
    Widths m_widths;
};

} // namespace quvex

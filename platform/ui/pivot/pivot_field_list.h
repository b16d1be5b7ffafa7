#pragma once

#include <QWidget>

namespace quvex {

class PivotGrid;

/// The fields of a PivotGrid: those that wait, and those of its four areas. The user drags them from list to list, or
/// uses their menu, which also filters a field's values.
class PivotFieldList : public QWidget
{
public:
    explicit PivotFieldList(PivotGrid *pivot, QWidget *parent = nullptr);
};

} // namespace quvex

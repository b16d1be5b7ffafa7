#pragma once

#include <QList>
#include <QString>

namespace quvex {

class MemoryTable;

/// How a pivot table starts out; the user rearranges it from there.
struct Analysis
{
    struct NamedField
    {
        QString field;
        QString caption = {}; ///< The field's name when empty.
    };
    using NamedFields = QList<NamedField>;

    NamedFields columns = {};
    NamedFields rows = {};
    NamedFields data = {};    ///< Summed.
    NamedFields offered = {}; ///< Waiting in the field list.
    QString caption = {};     ///< "数据透视分析" when empty.
    int fieldWidth = 80;
    int columnGrandTotalWidth = 80;
    int rowGrandTotalWidth = 80;
};

/// Shows a snapshot of `table` in the modal pivot window:
///
///     ShowDataAnalysis(dsList, {.rows = {{"BookDate", "下单日期"}}, .data = {{"Qty", "件数"}, {"Weight", "重量"}}});
void ShowDataAnalysis(const MemoryTable &table, const Analysis &analysis);

} // namespace quvex

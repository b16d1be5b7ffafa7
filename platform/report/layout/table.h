#pragma once

#include "platform/report/layout/element.h"

namespace quvex::report {

/// A `<table>`, compiled: the bands that it declares, together with those that its columns stand for.
struct Table
{
    using Bands = std::vector<Element>;

    Table(const Node &node, const Surroundings &around);

    int node;
    Cursor *cursor = nullptr;
    Expression condition; ///< These three may be null.
    Expression filter;
    Expression group;

    Bands head; ///< Repeated on every page.
    Bands groupHead;
    Bands detail;
    std::vector<Table> subTables; ///< Printed after each row.
    Bands filler;
    Bands groupFoot;
    Bands foot;

    double above = 0;
    bool pagePerGroup = false;
    bool headPerGroup = false;
    bool footBeforeFiller = false;
    bool hideEmpty = false;
    int rowsPerPage = 0; ///< 0 for as many as fit.
    int fillToRows = 0;  ///< Empty rows are added until the page has so many, or is full.
};

/// The bands one below the other, as one block that stays together.
Block stacked(const Table::Bands &bands, double width);
void append(Block &upper, Block lower);

} // namespace quvex::report

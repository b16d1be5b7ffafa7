#pragma once

#include "platform/report/layout/paper.h"
#include "platform/report/layout/table.h"

namespace quvex::report {

/// Pours blocks into the columns of the sheets of one `<page>`, between its header and its footer.
class PageFlow
{
public:
    PageFlow(const Node &page, const Surroundings &around, Document &document);

    double width() const { return m_paper.printable().width() / m_paper.columnCount; }
    /// What is left of the column.
    double room();
    /// Changes whenever a new column or sheet begins.
    int columnSerial();

    /// Moves on to the next column unless `height` fits here, or would not fit there either.
    void keepTogether(double height);
    /// Puts the block here, and continues in the next columns with what does not fit.
    void put(Block block);
    void addToOutline(const QString &group);

    void nextColumn();
    /// Sheets begin by themselves when they are needed; call this before laying out what may show the page number.
    void beginSheet();
    /// What comes next begins a new sheet, whose header sees the cursors as they stand then.
    void endSheet();
    /// Gives a page that has printed nothing its one sheet, and ends the last.
    void finish();

private:
    void add(Block block, double left, double top);

    Document &m_document;
    Scope &m_scope;
    Paper m_paper;
    Table::Bands m_firstTop; ///< The title and the header, in the template's order.
    Table::Bands m_header;
    Table::Bands m_footer;

    bool m_isFirstSheet = true;
    bool m_sheetIsOpen = false;
    Block m_pendingFooter;
    int m_column = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
};

} // namespace quvex::report

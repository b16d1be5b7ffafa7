/*
 * Lays out one page of a template without data and stacks its bands from the top margin down, a
 * small gap between them. Each band's items are shifted from the band's own coordinates to the
 * sheet's, and both keep the id of their node. nodeAt() and rectsOf() use these ids to get from a
 * point to an element and back.
 */
#include "platform/report/designer/design_sheet.h"

#include "platform/report/layout/paper.h"
#include "platform/report/layout/table.h"
#include "platform/report/template/schema.h"

#include <ranges>

namespace quvex::report {

namespace {

constexpr double BandGap = 2;

class SheetBuilder
{
public:
    SheetBuilder(const Paper &paper) : m_paper(paper), m_y(paper.margins.top()) {}

    void addBand(const QString &caption, int node, Block block, double width)
    {
        // At least 6 mm high, so that an empty band can still be seen and clicked.
        const QRectF rect(m_paper.margins.left(), m_y, width, std::max(block.height, 6.0));
        for (Item &item : block.items) {
            item.rect.translate(rect.topLeft());
            m_sheet.page.items.push_back(std::move(item));
        }
        m_sheet.bands.push_back({caption, node, rect});
        m_y = rect.bottom() + BandGap;
    }

    void addTable(const Table &table, double width)
    {
        // Counted to see whether the table yields any band, those of its subtables included; one
        // without any gets an empty band under its own id, or it could not be selected.
        const size_t before = m_sheet.bands.size();
        const auto addAll = [&](const QString &tag, const Table::Bands &bands) {
            for (const Element &band : bands)
                addBand(elementType(tag)->caption, band.node(), band.layOut(width), width);
        };
        addAll("head", table.head);
        addAll("groupHead", table.groupHead);
        addAll("detail", table.detail);
        for (const Table &subTable : table.subTables)
            addTable(subTable, width);
        addAll("groupFoot", table.groupFoot);
        addAll("foot", table.foot);
        if (m_sheet.bands.size() == before)
            addBand(elementType("table")->caption, table.node, {}, width);
    }

    DesignSheet finish()
    {
        // The sheet grows past the paper if the bands need it: with 297 mm of paper, bands down to
        // 320 and a margin of 10, it is 330 high.
        m_sheet.page.size = {m_paper.size.width(), std::max(m_paper.size.height(), m_y + m_paper.margins.bottom())};
        return std::move(m_sheet);
    }

private:
    Paper m_paper;
    double m_y;
    DesignSheet m_sheet;
};

} // namespace

DesignSheet DesignSheet::of(const Template &source, const Node &page)
{
    const ReportData noData;
    Scope scope(noData, Scope::Mode::Design);
    const Style style = Style().with(withClassAttributes(source.root, source.root));
    const Surroundings around{source, scope, style.with(withClassAttributes(page, source.root))};

    const Paper paper = Paper::of(page);
    SheetBuilder builder(paper);
    for (const Node &child : page.children) {
        const bool spansColumns = child.tag == "title" || child.tag == "header" || child.tag == "footer";
        // With 190 mm printable and two columns, a title is 190 wide and a table 95.
        const double width = paper.printable().width() / (spansColumns ? 1 : paper.columnCount);
        if (child.tag == "table")
            builder.addTable(Table(child, around), width);
        else
            builder.addBand(elementType(child.tag)->caption, child.id, Element(child, around).layOut(width), width);
    }
    return builder.finish();
}

int DesignSheet::nodeAt(QPointF point) const
{
    // From the last item back, so that of overlapping items the one added later is found. Bands
    // are asked only when no item is hit.
    for (const Item &item : page.items | std::views::reverse) {
        if (item.rect.contains(point))
            return item.node;
    }
    // Also beside the sheet, where the bands' names stand.
    for (const Band &band : bands) {
        if (point.y() >= band.rect.top() && point.y() <= band.rect.bottom())
            return band.node;
    }
    return 0;
}

QList<QRectF> DesignSheet::rectsOf(int node) const
{
    QList<QRectF> rects;
    for (const Band &band : bands) {
        if (band.node == node)
            rects << band.rect;
    }
    // For a band, items that carry the same id are left out, so it is outlined once.
    const bool isBand = !rects.isEmpty();
    for (const Item &item : page.items) {
        if (item.node == node && !isBand)
            rects << item.rect;
    }
    return rects;
}

} // namespace quvex::report

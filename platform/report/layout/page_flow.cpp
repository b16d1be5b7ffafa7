/*
 * Divides the blocks of one `<page>` among columns and sheets. put() fills the column from m_y
 * down to m_bottom, cuts off what is too tall and goes on in the next column; after the last
 * column the sheet ends. A sheet is opened when something first needs room on it: beginSheet()
 * appends the page, lays out header and footer, and derives m_top and m_bottom from their heights.
 * The footer is kept until endSheet() places it.
 */
#include "platform/report/layout/page_flow.h"

#include "platform/report/layout/typeface.h"

namespace quvex::report {

namespace {

// Absorbs rounding in added heights, so that a block that just fills the column still fits.
constexpr double Tolerance = 0.01;
constexpr size_t MaxPages = 50'000;

/// Leaves in `upper` the lines that stand above `cut`, and returns the item that holds the others.
Item splitText(Item &upper, double cut)
{
    const double padding = 2 * upper.look->padding.height();
    const QStringList lines = upper.lines.split('\n');
    const auto fitting = std::max<qsizetype>(0, qsizetype((cut - upper.rect.top() - padding) / lineHeight(upper)));
    Item lower = upper;
    upper.text = upper.lines = lines.mid(0, fitting).join('\n');
    lower.text = lower.lines = lines.mid(fitting).join('\n');
    const double needed = double(lines.size() - fitting) * lineHeight(upper) + padding;
    // The box keeps its bottom but reaches higher if its lines need it: with the bottom at 60, the
    // cut at 50 and 17 needed, the top becomes 43. splitOff() allows for this when it shifts and
    // measures the rest.
    lower.rect.setTop(std::min(cut, lower.rect.bottom() - needed));
    upper.rect.setBottom(cut);
    return lower;
}

/// Takes from `block` what stands below `cut`. An object across the cut moves down whole; a tall text is divided.
Block splitOff(Block &block, double cut)
{
    std::vector<Item> above;
    Block rest;
    for (Item &item : block.items) {
        // A drawing that starts at the block's very top stays although it crosses the cut, as
        // moving it would gain nothing. A text moves whole when it is lower than a quarter of the
        // space.
        const bool isSmall = item.drawing ? item.rect.top() > 0 : item.rect.height() < cut / 4;
        if (item.rect.bottom() <= cut + Tolerance) {
            above.push_back(std::move(item));
        } else if (item.rect.top() >= cut || isSmall) {
            rest.items.push_back(std::move(item));
        } else {
            if (!item.drawing)
                rest.items.push_back(splitText(item, cut));
            above.push_back(std::move(item));
        }
    }
    double top = cut;
    for (const Item &item : rest.items)
        top = std::min(top, item.rect.top());
    // The remainder is thus at least 1 shorter than the block, so the loop in put() comes to an
    // end even if an item reaches up to the block's top.
    top = std::max(top, 1.0);
    for (Item &item : rest.items)
        item.rect.translate(0, -top);
    rest.height = rest.items.empty() ? 0 : block.height - top;
    block = {cut, std::move(above)};
    return rest;
}

} // namespace

PageFlow::PageFlow(const Node &page, const Surroundings &around, Document &document)
    : m_document(document), m_scope(around.scope), m_paper(Paper::of(page))
{
    for (const Node &band : page.children) {
        if (band.tag == "title" || band.tag == "header")
            m_firstTop.emplace_back(band, around);
        if (band.tag == "header")
            m_header.emplace_back(band, around);
        if (band.tag == "footer")
            m_footer.emplace_back(band, around);
    }
}

double PageFlow::room()
{
    beginSheet();
    return m_bottom - m_y + Tolerance;
}

int PageFlow::columnSerial()
{
    beginSheet();
    // With 2 columns, sheet 3 gives 6 and 7 and sheet 4 begins at 8, so no two columns share a
    // number.
    return int(m_document.pages.size()) * m_paper.columnCount + m_column;
}

void PageFlow::keepTogether(double height)
{
    const bool fitsHere = height <= room();
    const bool fitsAColumn = height <= m_bottom - m_top + Tolerance;
    // A fresh column is not skipped. In a column 200 high with 60 left, a block of 80 moves on,
    // but one of 300 starts here, since it must be cut anyway and at least a quarter is left.
    if (!fitsHere && m_y > m_top && (fitsAColumn || room() < (m_bottom - m_top) / 4))
        nextColumn();
}

void PageFlow::put(Block block)
{
    while (block.height > 0) {
        const double available = room();
        Block rest = block.height > available ? splitOff(block, available) : Block();
        const double top = std::exchange(m_y, m_y + block.height);
        add(std::move(block), m_paper.margins.left() + m_column * width(), top);
        // Moves on only for a remainder, so a block that ends at the bottom opens no sheet after
        // it.
        if (rest.height > 0)
            nextColumn();
        block = std::move(rest);
    }
}

void PageFlow::addToOutline(const QString &group)
{
    beginSheet();
    m_document.pages.back().groups << group;
}

void PageFlow::nextColumn()
{
    m_y = m_top;
    // After the last column m_column and m_y are out of date until beginSheet() sets them again.
    if (++m_column >= m_paper.columnCount)
        endSheet();
}

void PageFlow::beginSheet()
{
    if (m_sheetIsOpen)
        return;
    if (m_document.pages.size() >= MaxPages)
        throw Error("报表页数过多，请缩小数据范围！");
    // Appended before the header and footer are laid out, since their expressions may read the
    // page number.
    m_document.pages.push_back({.size = m_paper.size});
    m_scope.page = int(m_document.pages.size());

    // Field expressions read `at`, so the positions kept for the page are swapped in while header
    // and footer are laid out. The second call must follow, or the table would go on from the
    // wrong row.
    const auto swapPositions = [this] {
        for (Cursor &cursor : m_scope.cursors())
            std::swap(cursor.at, cursor.forPage);
    };
    const QRectF printable = m_paper.printable();
    swapPositions();
    Block top = stacked(m_isFirstSheet ? m_firstTop : m_header, printable.width());
    m_pendingFooter = stacked(m_footer, printable.width());
    swapPositions();

    m_y = m_top = printable.top() + top.height;
    m_bottom = printable.bottom() - m_pendingFooter.height;
    if (m_bottom < m_top - Tolerance)
        throw TemplateError(0, "页眉和页脚超出了纸张的高度");
    add(std::move(top), printable.left(), printable.top());
    m_column = 0;
    m_isFirstSheet = false;
    m_sheetIsOpen = true;
}

void PageFlow::endSheet()
{
    // The flag is cleared as it is read, so a second call does not print the footer again.
    if (std::exchange(m_sheetIsOpen, false))
        add(std::exchange(m_pendingFooter, {}), m_paper.margins.left(), m_bottom);
}

void PageFlow::finish()
{
    if (m_isFirstSheet)
        beginSheet();
    endSheet();
}

void PageFlow::add(Block block, double left, double top)
{
    for (Item &item : block.items) {
        // Items come in relative to their block and leave relative to the sheet. The page they go
        // to must already have been appended.
        item.rect.translate(left, top);
        m_document.pages.back().items.push_back(std::move(item));
    }
}

} // namespace quvex::report

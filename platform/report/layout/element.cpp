/*
 * Compiles a template node into a tree of elements, and lays that tree out as a flat list of
 * items. The constructor resolves styles, binds the condition and content, and recurses into the
 * children; layOut can then run once for each row, evaluating against the cursors as they stand.
 * Rooms are handed down as rectangles and heights come back as return values, so frames and cells
 * are stretched only after their content is placed. A parent's frame precedes its content in the
 * list.
 */
#include "platform/report/layout/element.h"

#include "platform/report/layout/contents.h"
#include "platform/report/layout/functions.h"

#include <numeric>

namespace quvex::report {

namespace {

constexpr double Tolerance = 0.01;
// The least a share gets before scaling, so that wide fixed columns cannot squeeze a "*" column to
// nothing.
constexpr double NarrowestShare = 12;

/// The columns always fill the row: when the fixed widths leave no room, or nobody takes it, all are scaled.
std::vector<double> distribute(const std::vector<Width> &columns, double available)
{
    double fixed = 0;
    double shares = 0;
    for (const Width &column : columns) {
        fixed += column.fixed;
        shares += column.shares;
    }
    // Widths of 20, * and 2* in 110 give a share of 30, hence 20, 30 and 60. With 100 and * in 100
    // the share is held at 12, and scaling by 100/112 gives about 89.3 and 10.7. Fixed widths of
    // 20 and 30 in 100 grow to 40 and 60.
    const double share = shares > 0 ? std::max(NarrowestShare, (available - fixed) / shares) : 0;
    const double scale = available / std::max(Tolerance, fixed + share * shares);
    std::vector<double> widths;
    widths.reserve(columns.size());
    for (const Width &column : columns)
        widths.push_back((column.fixed + column.shares * share) * scale);
    return widths;
}

} // namespace

Width Width::parse(const QString &text, int line)
{
    const bool isShare = text.endsWith('*');
    const QString number = text == "*" ? "1" : isShare ? text.chopped(1) : text;
    // A throwaway node lends its number parsing, so that an error names the template's line.
    // Negative widths become 0.
    const double value = std::max(0.0, Node{.attributes = {{"width", number}}, .line = line}.number("width"));
    return isShare ? Width{.shares = value} : Width{.fixed = value};
}

Expression Surroundings::condition(const Node &element) const
{
    // A recorded visibility wins over "when", which is then not even compiled.
    const auto said = scope.data().visible.find(element.get("name"));
    if (said != scope.data().visible.end())
        return [visible = *said] { return visible; };
    return element.has("when") ? compileExpression(element.get("when"), scope, element.line) : Expression();
}

Element::Element(const Node &node, const Surroundings &around)
    : m_node(node.id), m_designing(around.scope.isDesigning()), m_condition(around.condition(node))
{
    // A row that takes its columns from the table around it gets the class "cell" unless it names
    // another. The test looks at the node's own widths, before any class adds attributes.
    const bool linesUpWithTable = node.tag == "row" && !around.columns.empty() && !node.has("widths");
    Node classed{.tag = node.tag, .attributes = node.attributes, .text = node.text, .line = node.line};
    if (linesUpWithTable && !node.has("class"))
        classed.set("class", "cell");
    const Node attributes = withClassAttributes(classed, around.source.root);

    Surroundings inside = around;
    inside.style = around.style.with(attributes);
    if (attributes.has("x") || attributes.has("y"))
        m_position = QPointF(attributes.number("x"), attributes.number("y"));
    if (attributes.has("width"))
        m_width = Width::parse(attributes.get("width"), node.line);
    m_height = std::max(0.0, attributes.number("height"));
    m_above = std::max(0.0, attributes.number("above"));
    m_span = int(attributes.number("span"));
    // An element without a height has nothing to hold it back, so it grows with its content.
    m_grows = inside.style.grows || m_height == 0;

    Look look = inside.style.look;
    if ((m_content = compileContent(attributes, inside))) {
        m_kind = Kind::Leaf;
    } else if (node.tag == "row") {
        compileRow(node, attributes, inside);
        // The cells were compiled with the framed style, and the row itself keeps the unframed
        // look.
        look = inside.style.unframed().look;
    } else {
        look.padding = attributes.has("padding") ? look.padding : QSizeF(0, 0);
        inside.style = inside.style.unframed();
        // Rows inside a box do not line up with the table outside it; other containers pass the
        // columns on.
        if (node.tag == "box")
            inside.columns.clear();
        for (const Node &child : node.children)
            m_children.emplace_back(child, inside);
    }
    m_look = std::make_shared<const Look>(look);
}

void Element::compileRow(const Node &node, const Node &attributes, const Surroundings &around)
{
    m_kind = Kind::Row;
    m_fitsShownCells = attributes.number("fit") != 0;
    const Surroundings cells{around.source, around.scope, around.style};
    for (const Node &child : node.children)
        m_children.emplace_back(child, cells);

    for (const QString &word : attributes.get("widths").split(' ', Qt::SkipEmptyParts))
        m_columns.push_back(Width::parse(word, node.line));
    if (m_columns.empty())
        m_columns = around.columns;
    size_t column = 0;
    for (Element &cell : m_children) {
        // The last cell takes the columns that are left.
        const int rest = &cell == &m_children.back() ? int(m_columns.size()) - int(column) : 1;
        // With five columns and three cells that name no span, the spans become 1, 1 and 3.
        cell.m_span = std::max(1, cell.m_span > 0 ? cell.m_span : rest);
        column += size_t(cell.m_span);
        // Grows the list but never shrinks it, so every span ends within m_columns; placeRow steps
        // its iterators on that assumption. A cell's own width counts only for columns added here.
        m_columns.resize(std::max(column, m_columns.size()), cell.m_width.value_or(Width{.shares = 1}));
    }
}

bool Element::isShown() const
{
    return m_designing || !m_condition || isTrue(m_condition());
}

Block Element::layOut(double width) const
{
    Block block;
    // The space above is added here and in placeBox, not in place, so a cell's own "above" has no
    // effect in its row.
    if (isShown())
        block.height = m_above + place(block, {0, m_above, width, m_height});
    return block;
}

double Element::place(Block &out, const QRectF &room) const
{
    Item item{.rect = room, .look = m_look, .node = m_node};
    if (m_kind == Kind::Leaf) {
        m_content(item);
        return out.items.emplace_back(std::move(item)).rect.height();
    }
    const bool hasFrame = m_designing || m_look->border || m_look->background.isValid();
    // Kept as an index, because the children add to the same vector and may make it reallocate.
    const size_t frame = out.items.size();
    if (hasFrame)
        out.items.push_back(std::move(item));
    const double needed = m_kind == Kind::Row ? placeRow(out, room) : placeBox(out, room);
    const double height = m_grows ? std::max(needed, room.height()) : room.height();
    if (hasFrame)
        out.items[frame].rect.setHeight(height);
    return height;
}

double Element::placeRow(Block &out, const QRectF &room) const
{
    struct Placed
    {
        size_t firstItem, endItem;
        double height;
    };
    std::vector<Placed> cells;
    std::vector<Width> columns = m_columns;
    // Dropping a hidden cell's columns before distributing gives their room to the rest: 20, 30
    // and 50 in 100 without the middle one become about 28.6 and 71.4.
    if (m_fitsShownCells) {
        columns.clear();
        auto from = m_columns.begin();
        for (const Element &cell : m_children) {
            if (cell.isShown())
                columns.insert(columns.end(), from, from + cell.m_span);
            from += cell.m_span;
        }
    }
    const std::vector<double> widths = distribute(columns, room.width());
    auto column = widths.begin();
    double left = room.left();
    double height = room.height();
    for (const Element &cell : m_children) {
        // Must skip the same cells as the loop above, or `column` would no longer point at this
        // cell's widths.
        if (m_fitsShownCells && !cell.isShown())
            continue;
        const double width = std::accumulate(column, column + cell.m_span, 0.0);
        column += cell.m_span;
        if (width < Tolerance)
            continue;
        const QRectF cellRoom(left, room.top(), width, std::max(room.height(), cell.m_height));
        const size_t first = out.items.size();
        // A hidden cell keeps its place and its border.
        const double taken = cell.isShown()
                                 ? cell.place(out, cellRoom)
                                 : out.items.emplace_back(Item{.rect = cellRoom, .look = cell.m_look}).rect.height();
        cells.push_back({first, out.items.size(), taken});
        height = std::max(height, taken);
        left += width;
    }

    for (const Placed &cell : cells) {
        for (size_t index = cell.firstItem; index < cell.endItem; ++index) {
            QRectF &rect = out.items[index].rect;
            // Only items that reach their cell's bottom are stretched to the row's. If cells take
            // 6 and 10, a border ending at 6 moves to 10, while a text inside it ending at 4
            // stays.
            if (rect.bottom() > room.top() + cell.height - Tolerance)
                rect.setBottom(room.top() + height);
        }
    }
    return height;
}

double Element::placeBox(Block &out, const QRectF &room) const
{
    const QRectF inner = m_look->inside(room);
    double flow = 0;
    double bottom = 0;
    for (const Element &child : m_children) {
        if (!child.isShown())
            continue;
        // A positioned child ignores `above` and leaves the flow alone, but still counts for the
        // height. If the flow stands at 12 and such a child ends at 25, the next one starts from
        // 12 and the box needs 25 plus padding.
        const QPointF at = child.m_position.value_or(QPointF(0, flow + child.m_above));
        const double width = child.m_width && child.m_width->fixed > 0 ? child.m_width->fixed : inner.width() - at.x();
        const double end = at.y() + child.place(out, {inner.topLeft() + at, QSizeF(width, child.m_height)});
        flow = child.m_position ? flow : end;
        bottom = std::max(bottom, end);
    }
    return bottom + 2 * m_look->padding.height();
}

} // namespace quvex::report

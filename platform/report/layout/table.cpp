/*
 * Builds a Table from its node: the compiled filter and group, the limits on rows, the nested
 * tables, and the bands for each place. Columns are a short form: ColumnRows translates them into
 * ordinary band nodes, and addColumnBands() turns these into elements beside the bands that the
 * template writes out. The constructor goes from the dataset to the columns and then to the bands,
 * since each step needs the one before. append() and stacked() set laid out bands one below the
 * other, for the page flow too.
 */
#include "platform/report/layout/table.h"

#include "platform/report/layout/functions.h"

#include <limits>

namespace quvex::report {

namespace {

/// Writes out the rows that a table's `<column>`s stand for. Each cell keeps the id of its column.
class ColumnRows
{
public:
    // Keeps references and pointers to the nodes, so it must not outlive the template.
    ColumnRows(const Node &table, const Surroundings &around) : m_table(table), m_root(around.source.root)
    {
        for (const Node &column : table.children) {
            if (column.tag != "column")
                continue;
            const Expression condition = around.condition(column);
            // Decided once, when the table is built, and not for each row. A hidden column stays
            // in the list with a default Width, so that cells and widths keep the same index.
            const bool shown = !condition || isTrue(condition());
            m_columns.push_back(&column);
            m_widths.push_back(shown ? Width::parse(column.get("width", "*"), column.line) : Width{});
        }
    }

    const std::vector<Width> &widths() const { return m_widths; }
    bool hasTitles() const
    {
        return std::ranges::any_of(m_columns, [](const Node *c) { return c->has("title"); });
    }
    bool hasSums() const { return std::ranges::any_of(m_columns, isSummed); }

    Node titles() const
    {
        return band("heading", [](const Node &column) { return cell(column, column.get("title")); });
    }

    Node values() const
    {
        return band("cell", [](const Node &column) {
            Node value = styledCell(column, column.text);
            if (column.children.empty())
                return value;
            // The object in a column takes over the column's attributes, and then its own are set
            // on top, so its own win. Only the first child counts.
            Node object = column.children.front();
            object.attributes = value.attributes;
            for (const auto &[name, text] : column.children.front().attributes)
                object.set(name, text);
            return object;
        });
    }

    Node blanks() const
    {
        // These cells share the class of the values but carry none of the column's attributes or
        // text.
        return band("cell", [](const Node &column) { return cell(column, {}); });
    }

    /// The label takes the columns before the first sum.
    Node sums(const QString &label) const
    {
        Node sums = band("total", [](const Node &column) {
            // The sum is derived from the column's own text, but an explicit "total" takes its
            // place. A column with neither gets an empty cell.
            const QString sum = column.flag("sum") ? TextPattern::sumOf(column.text) : QString();
            return styledCell(column, column.get("total", sum));
        });
        std::vector<Node> &cells = sums.children.front().children;
        // With two plain columns before a summed one, leading is 2: the second cell is erased and
        // the first becomes the label with a span of 2. If the first column is summed, there is no
        // room and the label is left out. Callers check hasSums() first, so a summed column is
        // found.
        const auto leading = std::ranges::find_if(m_columns, isSummed) - m_columns.begin();
        if (leading > 0) {
            cells.erase(cells.begin() + 1, cells.begin() + leading);
            cells.front() = cell(m_table, label);
            cells.front().set("span", QString::number(leading)).set("align", "center");
        }
        return sums;
    }

private:
    static bool isSummed(const Node *column) { return column->flag("sum") || column->has("total"); }

    static Node cell(const Node &origin, const QString &text)
    {
        return {.tag = "text", .text = text, .line = origin.line, .id = origin.id};
    }

    static Node styledCell(const Node &column, const QString &text)
    {
        Node styled = cell(column, text);
        styled.attributes = column.attributes;
        // The constructor has already judged this condition for the whole column; left here, it
        // would become a condition of the cell as well.
        styled.remove("when");
        return styled;
    }

    Node band(const QString &style, const std::function<Node(const Node &)> &cellOf) const
    {
        Node row{.tag = "row", .attributes = {{"class", style}}, .line = m_table.line, .id = m_table.id};
        // The height may come from the table's class, hence the merged copy.
        if (const Node table = withClassAttributes(m_table, m_root); table.has("height"))
            row.set("height", table.get("height"));
        for (const Node *column : m_columns)
            row.children.push_back(cellOf(*column));
        return {.tag = "band", .children = {row}, .line = m_table.line, .id = m_table.id};
    }

    const Node &m_table;
    const Node &m_root;
    std::vector<const Node *> m_columns;
    std::vector<Width> m_widths;
};

void addColumnBands(Table &table, const Node &node, const ColumnRows &rows, const Surroundings &around)
{
    if (rows.hasTitles())
        table.head.emplace_back(rows.titles(), around);
    Node values = rows.values();
    // The table's "line" attribute becomes the condition of the row made from the columns; detail
    // bands written in the template are not affected.
    if (node.has("line"))
        values.set("when", node.get("line"));
    // Put in front, so the columns' row stands above the detail bands that the template adds. The
    // totals below are placed likewise, while the titles follow the written head bands.
    table.detail.emplace(table.detail.begin(), values, around);
    table.filler.emplace_back(rows.blanks(), around);

    const QString subtotal = node.get("subtotal", "小计：");
    // Without the attribute the default label is used; subtotal="" leaves the row out. The group
    // must have been compiled by now, as a table without one gets no subtotals.
    if (rows.hasSums() && table.group && !subtotal.isEmpty())
        table.groupFoot.emplace(table.groupFoot.begin(), rows.sums(subtotal), around);
    const QString total = node.get("total", "合计：");
    if (rows.hasSums() && !total.isEmpty())
        table.foot.emplace(table.foot.begin(), rows.sums(total), around);
}

} // namespace

// The condition is compiled before `within` exists, so its bare names refer to the dataset around
// the table and not to the table's own.
Table::Table(const Node &node, const Surroundings &around) : node(node.id), condition(around.condition(node))
{
    // The merged copy serves the spacing above and the style. The dataset, filter, group and flags
    // are read from the node itself, so a class cannot supply them.
    const Node attributes = withClassAttributes(node, around.source.root);
    const Scope::Within within(around.scope, node.get("data"), node.line);
    // Without a "data" attribute this is the enclosing dataset's cursor, which the table then
    // shares.
    cursor = &around.scope.innermost();
    if (node.has("filter"))
        filter = compileExpression(node.get("filter"), around.scope, node.line);
    if (node.has("group"))
        group = compileExpression(node.get("group"), around.scope, node.line);
    above = std::max(0.0, attributes.number("above"));
    pagePerGroup = node.flag("newPage");
    headPerGroup = node.flag("headPerGroup");
    footBeforeFiller = node.flag("totalFirst");
    hideEmpty = node.flag("hideEmpty");
    rowsPerPage = int(node.number("rows"));
    // The largest int is a count of rows that no sheet can hold, so "page" sets no limit of its
    // own.
    fillToRows = node.get("fill") == "page" ? std::numeric_limits<int>::max() : int(node.number("fill"));

    // Built while `within` is in force, so column conditions see the table's dataset, and before
    // `inside`, which hands the widths to the bands.
    const ColumnRows rows(node, around);
    const Surroundings inside{around.source, around.scope, around.style.with(attributes), rows.widths()};
    const QMap<QString, Bands *> bands{
        {"head", &head}, {"groupHead", &groupHead}, {"detail", &detail}, {"groupFoot", &groupFoot}, {"foot", &foot}};
    // Bands of the same tag keep the template's order. Tags that are not in the map, such as
    // "column", are passed over here.
    for (const Node &child : node.children) {
        if (child.tag == "table")
            subTables.emplace_back(child, inside);
        else if (bands.contains(child.tag))
            bands[child.tag]->emplace_back(child, inside);
    }
    if (!rows.widths().empty())
        addColumnBands(*this, node, rows, inside);
}

void append(Block &upper, Block lower)
{
    // Shifted by the height of `upper` as it was, so this must come before the height grows.
    for (Item &item : lower.items)
        item.rect.translate(0, upper.height);
    // An empty block takes over the whole list, which saves moving the items one by one.
    if (upper.items.empty())
        upper.items = std::move(lower.items);
    else
        std::ranges::move(lower.items, std::back_inserter(upper.items));
    upper.height += lower.height;
}

Block stacked(const Table::Bands &bands, double width)
{
    // Without bands the height stays 0, so a page without a footer gives up no space for one.
    Block block;
    for (const Element &band : bands)
        append(block, band.layOut(width));
    return block;
}

} // namespace quvex::report

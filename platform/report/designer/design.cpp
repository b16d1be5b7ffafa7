/*
 * Keeps whole versions of a template in a list and sends edits through one gate, change(): it
 * copies the current version, lets a lambda alter the copy, checks and lays out the result, and
 * only then stores it and emits changed(). Undo, redo and selecting add no version. Elements are
 * carried into a lambda by id, because a pointer into the current tree does not lead into the
 * copy. While a lambda runs, root() and m_sheet still show the state before the edit, and several
 * edits measure from it.
 */
#include "platform/report/designer/design.h"

#include "platform/core/files.h"
#include "platform/report/template/schema.h"

namespace quvex::report {

namespace {

// In millimetres, for both width and height, so that a resized element keeps a side that can be
// grabbed again.
constexpr double SmallestSide = 2;

// Rounds to the nearest half millimetre: 7.3 doubles to 14.6, rounds to 15 and gives "7.5".
QString millimetres(double length)
{
    return QString::number(std::round(length * 2) / 2);
}

/// The element itself, its parent, and so on up to the root.
std::vector<const Node *> lineage(const Node &root, int id)
{
    // The element is at the front and the root at the back; an unknown id gives an empty list. The
    // pointers lead into `root` and hold only while its tree is unchanged.
    if (root.id == id)
        return {&root};
    for (const Node &child : root.children) {
        if (std::vector<const Node *> line = lineage(child, id); !line.empty()) {
            line.push_back(&root);
            return line;
        }
    }
    return {};
}

bool mayHold(const Node *parent, const QString &tag)
{
    // A column prints one thing, and has its text for that.
    return parent->tag != "column" && elementType(parent->tag)->children.contains(tag);
}

auto placeOf(Node &parent, int id)
{
    return std::ranges::find(parent.children, id, &Node::id);
}

// One of the two is enough. An element with neither is placed by its order among its neighbours,
// and dragSelected() then reorders it.
bool hasPosition(const Node &element)
{
    return element.has("x") || element.has("y");
}

/// Keeps a row's list of widths in step with its cells, before a cell is added at `index` or removed from there.
void adjustWidths(Node &parent, qsizetype index, bool adding)
{
    // A list that does not match the cells one to one is left alone, so this must run before the
    // children change. With three cells and "40 30 20", adding at index 1 gives "40 * 30 20".
    QStringList widths = parent.get("widths").split(' ', Qt::SkipEmptyParts);
    if (widths.isEmpty() || widths.size() != std::ssize(parent.children))
        return;
    if (adding)
        widths.insert(index, "*");
    else
        widths.removeAt(index);
    parent.set("widths", widths.join(' '));
}

} // namespace

// The sheet is initialised last because sheetOf() reads m_path and the current version. The
// template must have a page, which becomes the first selection.
Design::Design(Template source, QObject *parent)
    : QObject(parent), m_path(source.path), m_versions{{source.root, source.root.child("page")->id}},
      m_saved(toXml(source.root)), m_sheet(sheetOf(version()))
{
}

// Relies on the selected id being in the current tree; edits that insert or remove elements
// therefore set the selection along with the tree.
const Node &Design::selected() const
{
    return *lineage(root(), version().selected).front();
}

void Design::select(int node)
{
    if (lineage(root(), node).empty())
        return;
    // Laid out before anything is stored, so an exception leaves the old selection and sheet in
    // place.
    m_sheet = sheetOf({root(), node});
    // The selection belongs to the current version and is changed there, so later versions stay
    // available for redo. Clearing typingInto makes the next typing a new undo step.
    m_versions[m_index].selected = node;
    m_versions[m_index].typingInto.clear();
    emit changed();
}

void Design::setAttribute(const QString &name, const QString &value)
{
    change([&](Version &, Node &element) { value.isEmpty() ? element.remove(name) : void(element.set(name, value)); },
           name);
}

void Design::setText(const QString &text)
{
    // An XML attribute name cannot begin with "#", so this key never merges typing into the text
    // with typing into an attribute.
    change([&](Version &, Node &element) { element.text = text; }, "#text");
}

bool Design::canAdd(const QString &tag) const
{
    return std::ranges::any_of(lineage(root(), version().selected), [&](const Node *n) { return mayHold(n, tag); });
}

void Design::add(Node element)
{
    if (!canAdd(element.tag))
        throw Error(QString("请先选择可以放置%1的区域 ...").arg(elementType(element.tag)->caption));
    const std::vector<const Node *> line = lineage(root(), version().selected);
    // A second table or row is meant to follow the first, not to go inside it.
    const bool follows = element.tag == "table" || element.tag == "row";
    const auto holder = std::ranges::find_if(
        line, [&](const Node *n) { return mayHold(n, element.tag) && !(follows && n->tag == element.tag); });
    const int parentId = (*holder)->id;
    // The holder's child on the way to the selection, after which the new element goes. It is 0
    // when the selection itself is the holder, and the element is then appended.
    const int neighbour = holder == line.begin() ? 0 : (*std::prev(holder))->id;

    change([&](Version &next, Node &) {
        Node &parent = *next.root.find(parentId);
        const bool isObject = elementType(element.tag)->attributes.contains("x");
        if (isObject && element.tag != "row" && parent.tag != "row") {
            // Below what is there, and free to be dragged from then on.
            const double top = parent.children.empty() ? 0 : m_sheet.rectsOf(parentId).value(0).height();
            element.set("x", "0").set("y", millimetres(top));
        } else if (isObject) {
            // In a row the width comes from the row's list, so the element brings none of its own
            // and gets no position here.
            element.remove("width");
        }
        next.selected = element.id;
        const auto place = neighbour ? std::next(placeOf(parent, neighbour)) : parent.children.end();
        adjustWidths(parent, place - parent.children.begin(), true);
        parent.children.insert(place, element);
    });
}

void Design::removeSelected()
{
    change([](Version &next, Node &element) {
        Node *parent = next.root.parentOf(element.id);
        if (!parent || (element.tag == "page" && std::ranges::count(parent->children, "page", &Node::tag) == 1))
            throw Error("报表至少需要一个页面！");
        // Taken before the erase, which destroys the selected element; the selection would
        // otherwise name an id that is gone.
        next.selected = parent->id;
        const auto place = placeOf(*parent, element.id);
        adjustWidths(*parent, place - parent->children.begin(), false);
        parent->children.erase(place);
    });
}

void Design::shiftSelected(int places)
{
    change([places](Version &next, Node &element) {
        Node *parent = next.root.parentOf(element.id);
        if (!parent)
            return;
        std::vector<Node> &neighbours = parent->children;
        // A copy, since erasing invalidates `element`. The target is counted in the list without
        // it: of three neighbours, index 1 shifted by -1 is inserted at 0. At either end the clamp
        // restores the old order, and change() then records nothing.
        const Node moved = element;
        const auto from = neighbours.erase(placeOf(*parent, moved.id)) - neighbours.begin();
        neighbours.insert(neighbours.begin() + std::clamp<qsizetype>(from + places, 0, std::ssize(neighbours)), moved);
    });
}

void Design::dragSelected(QPointF offset, QPointF drop)
{
    const std::vector<const Node *> line = lineage(root(), version().selected);
    if (hasPosition(selected())) {
        return change([offset](Version &, Node &element) {
            element.set("x", millimetres(std::max(0.0, element.number("x") + offset.x())));
            element.set("y", millimetres(std::max(0.0, element.number("y") + offset.y())));
        });
    }
    // Both lineages point into the same tree, so comparing pointers finds the common parent. The
    // entry before it is the sibling under the drop, and the difference of two siblings' addresses
    // is the number of places: the first cell dropped on the third moves by 2. A drop on the
    // parent itself, or outside it, moves nothing.
    const std::vector<const Node *> target = lineage(root(), m_sheet.nodeAt(drop));
    const auto parent = line.size() > 1 ? std::ranges::find(target, line[1]) : target.end();
    if (parent != target.end() && parent != target.begin())
        shiftSelected(int(*std::prev(parent) - line[0]));
}

void Design::resizeSelected(QSizeF before, QSizeF after)
{
    after = after.expandedTo({SmallestSide, SmallestSide});
    change([&](Version &next, Node &element) {
        Node *parent = next.root.parentOf(element.id);
        if (!parent)
            return;
        // The cells of a row, and the columns of a table, have one height.
        Node &line = element.tag == "column" || parent->tag == "row" ? *parent : element;
        if (after.height() != before.height()) {
            // Removed first because `line` may be the element itself, whose new height would
            // otherwise be lost again.
            element.remove("height");
            line.set("height", millimetres(after.height()));
        }
        if (after.width() == before.width())
            return;
        if (parent->tag == "row")
            resizeCell(next.root, *parent, after.width() - before.width());
        else if (elementType(element.tag)->attributes.contains("width"))
            element.set("width", millimetres(after.width()));
    });
}

/// The row gets the widths that it shows now, and the next cell gives what the selected one gains.
void Design::resizeCell(Node &root, Node &row, double growth) const
{
    const auto hasColumns = [](const Node *node) { return node->child("column") != nullptr; };
    // Must come before "widths" is set below, since it asks whether the row has none yet.
    if (!row.has("widths") && !row.has("class") && std::ranges::any_of(lineage(root, row.id), hasColumns))
        row.set("class", "cell");
    QStringList widths;
    double owed = 0;
    for (Node &cell : row.children) {
        const double gain = cell.id == version().selected ? growth : 0;
        const double shown = m_sheet.rectsOf(cell.id).value(0).width();
        // The exchange hands each cell the gain of the one before it: widths 30, 30, 30 with the
        // second growing by 5 become 30, 35, 25. A last cell has no neighbour to take from, and
        // the smallest side can also make the row wider as a whole.
        widths << millimetres(std::max(SmallestSide, shown + gain - std::exchange(owed, gain)));
        cell.remove("span");
    }
    row.set("widths", widths.join(' '));
}

void Design::undo()
{
    if (canUndo())
        goTo(m_index - 1);
}

void Design::redo()
{
    if (canRedo())
        goTo(m_index + 1);
}

void Design::saveAs(const QString &path)
{
    // Written first, so a failed write leaves the path and the modified state as they were.
    writeFile(path, toXml(root()));
    m_path = path;
    m_saved = toXml(root());
    emit changed();
}

void Design::change(const std::function<void(Version &, Node &)> &edit, const QString &typingInto)
{
    Version next{root(), version().selected, typingInto};
    edit(next, *next.root.find(next.selected));
    // Compared as XML, so an edit without effect adds no undo step and does not cut off redo.
    if (toXml(next.root) == toXml(root()))
        return;
    // Both this and the layout may throw, and so come before any member is changed.
    checkAgainstSchema(next.root);
    m_sheet = sheetOf(next);

    // Typing on replaces the current version instead of following it: at index 4 the list is cut
    // to 4 entries and the new one becomes index 4 again, otherwise index 5. Either way the
    // versions open to redo are dropped. The first version has no typingInto and is never
    // replaced.
    const bool goesOnTyping = !typingInto.isEmpty() && typingInto == version().typingInto;
    m_versions.resize(goesOnTyping ? m_index : m_index + 1);
    m_versions.push_back(std::move(next));
    m_index = m_versions.size() - 1;
    emit changed();
}

DesignSheet Design::sheetOf(Version shown) const
{
    const Template source{std::move(shown.root), m_path};
    const std::vector<const Node *> line = lineage(source.root, shown.selected);
    // A selection outside any page, such as the root, shows the first page.
    const auto page = std::ranges::find(line, "page", &Node::tag);
    return DesignSheet::of(source, page != line.end() ? **page : *source.root.child("page"));
}

void Design::goTo(size_t index)
{
    m_index = index;
    // Selecting the version's own element again rebuilds the sheet, ends any typing and emits
    // changed().
    select(version().selected);
}

Node newElement(const QString &tag)
{
    static const QMap<QString, QByteArray> beginnings{
        {"text", R"(<text width="40" height="7">文本</text>)"},
        {"row", R"(<row class="cell"><text/><text/><text/></row>)"},
        {"box", R"(<box width="40" height="15" border="all"/>)"},
        {"picture", R"(<picture width="30" height="20"/>)"},
        {"barcode", R"(<barcode width="50" height="14">12345678</barcode>)"},
        {"check", R"(<check width="30" height="7">选项</check>)"},
        {"chart", R"(<chart width="120" height="60" label="''" value="1">图表</chart>)"},
        {"column", R"(<column title="新列" width="20"/>)"},
        {"table", R"(<table><column title="序号" width="12">[Line]</column><column title="内容"/></table>)"},
    };
    // A tag without an entry starts as an empty element, for example "<header/>".
    Node element = parseXml(beginnings.value(tag, '<' + tag.toLatin1() + "/>"));
    element.line = 0;
    return element;
}

} // namespace quvex::report

/*
 * Turns the XML of a report into a tree that uses only the elements of the schema, and works out
 * which attributes an element gets from its classes. load reads a file and hands it to parse,
 * which writes out the shorthands first and checks the result second. A "use" becomes a filled-in
 * copy of a house style part, and a row of plain text becomes rows of text cells. Styles are not
 * merged while loading: withClassAttributes does that for one element at a time, and looks in both
 * the house style and the template.
 */
#include "platform/report/template/template.h"

#include "platform/core/files.h"
#include "platform/report/template/house_style.h"
#include "platform/report/template/schema.h"

namespace quvex::report {

namespace {

bool isNamed(const Node &node, const char *tag, const QString &name)
{
    return node.tag == tag && node.get("name") == name;
}

/// Splits at the bars that stand outside the brackets of an expression.
QStringList splitCells(const QString &line)
{
    // The first two alternatives step over "[[" and over a whole bracketed expression, quoted
    // strings included, and then fail, so only a bar outside them splits. The blanks round that
    // bar go with it: "A | ['x|y']" gives "A" and "['x|y']".
    static const QRegularExpression bar(R"(\[\[(*SKIP)(*F)|\[(?:'[^']*'|[^\]'])*\](*SKIP)(*F)|[ \t]*\|[ \t]*)");
    return line.split(bar);
}

/// `<row>#客户 | [CustName]</row>` is a row of texts for each of its lines; "#" marks a cell as a label.
std::vector<Node> rowsFromText(const Node &shorthand)
{
    std::vector<Node> rows;
    for (const QString &line : shorthand.text.split('\n', Qt::SkipEmptyParts)) {
        // Each line's row gets all the attributes of the shorthand, but the ones after the first
        // have "above" set to 0, so that a gap meant for the whole block is not repeated between
        // its lines.
        Node row{.tag = "row", .attributes = shorthand.attributes, .line = shorthand.line};
        if (!rows.empty())
            row.set("above", "0");
        for (const QString &content : splitCells(line)) {
            Node cell{.tag = "text", .text = content, .line = shorthand.line};
            if (content.startsWith('#'))
                cell.set("class", "label").text.remove(0, 1);
            row.children.push_back(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

// Puts the arguments in place of their {name} marks, in texts and attribute values, all the way
// down. The nodes also take the line of the "use", so that an error points into the template and
// not into the house style.
void fillIn(Node &node, const Node &arguments)
{
    node.line = arguments.line;
    for (const auto &[name, value] : arguments.attributes) {
        const QString placeholder = '{' + name + '}';
        node.text.replace(placeholder, value);
        for (Node::Attribute &attribute : node.attributes)
            attribute.second.replace(placeholder, value);
    }
    for (Node &child : node.children)
        fillIn(child, arguments);
}

/// `<use part="heading" title="…"/>` is the contents of that part of the house style.
std::vector<Node> contentsOfPart(const Node &use)
{
    const std::vector<Node> &house = houseStyle().children;
    const auto part = std::ranges::find_if(house, [&](const Node &n) { return isNamed(n, "part", use.get("part")); });
    if (part == house.end())
        throw TemplateError(use, QString("没有名为“%1”的部件").arg(use.get("part")));

    // The part's own attributes are its parameters and their defaults. Those of the "use" are set
    // over them, and one that the part does not declare is an error.
    Node arguments{.attributes = part->attributes, .line = use.line};
    for (const auto &[name, value] : use.attributes) {
        if (name != "part" && !part->has(name))
            throw TemplateError(use, QString("部件“%1”没有参数 %2").arg(use.get("part"), name));
        arguments.set(name, value);
    }
    // Filled in on a copy, since the house style is shared by all templates and must keep its
    // marks for the next "use".
    Node contents = part->duplicate();
    fillIn(contents, arguments);
    // A text whose argument came out empty is dropped and takes no room. This looks at the direct
    // children of the part, not at texts deeper inside it.
    std::erase_if(contents.children, [](const Node &node) { return node.tag == "text" && node.text.isEmpty(); });
    return contents.children;
}

void writeOutShorthands(Node &parent)
{
    std::vector<Node> children;
    for (Node &child : parent.children) {
        // Children come first, so shorthands at any depth of the template are replaced. What
        // contentsOfPart returns is inserted as it is, without another pass.
        writeOutShorthands(child);
        if (child.tag == "use")
            std::ranges::move(contentsOfPart(child), std::back_inserter(children));
        else if (child.tag == "row" && child.children.empty() && !child.text.isEmpty())
            std::ranges::move(rowsFromText(child), std::back_inserter(children));
        else
            children.push_back(std::move(child));
    }
    parent.children = std::move(children);
}

} // namespace

Template Template::load(const QString &path)
{
    // Stays outside the try block: only errors in the template's contents get the file name put
    // before them here.
    const QByteArray xml = readFile(path);
    try {
        return {parse(xml).root, path};
    } catch (const TemplateError &error) {
        throw Error(QString("【%1】%2").arg(QFileInfo(path).fileName(), error.message()));
    }
}

Template Template::parse(const QByteArray &xml)
{
    Node root = parseXml(xml);
    if (root.tag != "report" || !root.child("page"))
        throw TemplateError(0, "不是本系统的报表格式");
    // Must come before the check, which would refuse "use" and the text of a shorthand row.
    writeOutShorthands(root);
    checkAgainstSchema(root);
    return {root};
}

Template Template::blank()
{
    // Goes through parse like any other template, so it depends on the house style having parts
    // named "title" and "footer".
    return parse(R"(
        <report>
          <page name="Page1">
            <header><use part="title" title="报表标题"/></header>
            <footer><use part="footer"/></footer>
          </page>
        </report>)");
}

// Later sources win: the classes from left to right, for each the house's style and then the
// template's, and the element's own attributes last. The result has the element's text, line and
// id but no children.
Node withClassAttributes(const Node &element, const Node &root)
{
    Node merged{.tag = element.tag, .text = element.text, .line = element.line, .id = element.id};
    const auto take = [&](const Node &source) {
        for (const auto &[name, value] : source.attributes) {
            // A style's name only identifies the style and must not become the name of the
            // element.
            if (&source == &element || name != "name")
                merged.set(name, value);
        }
    };
    for (const QString &name : element.get("class").split(' ', Qt::SkipEmptyParts)) {
        if (!styleNames(root).contains(name))
            throw TemplateError(element, QString("没有名为“%1”的样式").arg(name));
        // A template's style of the same name adjusts the house's.
        for (const Node *sheet : {&houseStyle(), &root}) {
            for (const Node &style : sheet->children) {
                if (isNamed(style, "style", name))
                    take(style);
            }
        }
    }
    take(element);
    return merged;
}

// The house's names come first. A name that the template defines again is listed once, at its
// first place.
QStringList styleNames(const Node &root)
{
    QStringList names;
    for (const Node *sheet : {&houseStyle(), &root}) {
        for (const Node &style : sheet->children) {
            if (style.tag == "style")
                names << style.get("name");
        }
    }
    names.removeDuplicates();
    return names;
}

} // namespace quvex::report

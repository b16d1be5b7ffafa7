/*
 * Turns template XML into a tree of nodes and back, and gives access to attributes and elements.
 * parseXml reads the root through the recursive readNode, and toXml writes the tree through
 * writeNode. Ids exist in memory only: they are not written, so parsing the same text again gives
 * new ones. Problems in a template become a TemplateError that carries the line stored in the
 * node.
 */
#include "platform/report/template/node.h"

#include "platform/core/numbers.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <atomic>
#include <cmath>

namespace quvex::report {

namespace {

// The root has depth 0, so 33 nested levels pass and the next one is refused. This bounds the
// recursion of readNode.
constexpr int MaxDepth = 32;
constexpr double MaxNumber = 5000;

/// The indentation of the file is not part of a text. Full-width blanks are, so that they can indent a paragraph.
QString withoutIndentation(QString text)
{
    // Strips both ends of the text and the start of each line but keeps inner line breaks: "\n
    // A\n  B\n" becomes "A\nB".
    static const QRegularExpression indentation(R"(\A[ \t\r\n]+|[ \t\r\n]+\z|(?<=\n)[ \t]+)");
    return text.remove(indentation);
}

Node readNode(QXmlStreamReader &xml, int depth)
{
    Node node{.tag = xml.name().toString(), .line = int(xml.lineNumber())};
    if (depth > MaxDepth)
        throw TemplateError(node, "元素嵌套过深");
    for (const QXmlStreamAttribute &attribute : xml.attributes())
        node.set(attribute.name().toString(), attribute.value().toString());
    // Starts on the element's start tag and stops on its end tag; a child consumes its own end tag
    // in the recursive call. Broken XML also ends the loop, and the partial node is then rejected
    // by parseXml.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::EndElement) {
        if (xml.isStartElement())
            node.children.push_back(readNode(xml, depth + 1));
        else if (xml.isCharacters())
            node.text += xml.text();
    }
    node.text = withoutIndentation(node.text);
    return node;
}

void writeNode(QXmlStreamWriter &xml, const Node &node)
{
    xml.writeStartElement(node.tag);
    for (const auto &[name, value] : node.attributes)
        xml.writeAttribute(name, value);
    if (!node.text.isEmpty())
        xml.writeCharacters(node.text);
    for (const Node &child : node.children)
        writeNode(xml, child);
    xml.writeEndElement();
}

} // namespace

bool Node::has(const QString &name) const
{
    return std::ranges::find(attributes, name, &Attribute::first) != attributes.end();
}

QString Node::get(const QString &name, const QString &fallback) const
{
    const auto found = std::ranges::find(attributes, name, &Attribute::first);
    return found == attributes.end() ? fallback : found->second;
}

bool Node::flag(const QString &name, bool fallback) const
{
    // A present attribute overrides the fallback, so "yes" or an empty value means false even
    // where the fallback is true.
    return has(name) ? get(name) == "1" || get(name) == "true" : fallback;
}

double Node::number(const QString &name, double fallback) const
{
    if (!has(name))
        return fallback;
    const std::optional<double> value = parseNumber(get(name));
    // The limit holds for both signs: -5000 passes and 5000.5 throws. The fallback is not checked.
    if (!value || std::abs(*value) > MaxNumber)
        throw TemplateError(*this, QString("属性 %1 的值“%2”不是有效的数字").arg(name, get(name)));
    return *value;
}

Node &Node::set(const QString &name, const QString &value)
{
    const auto found = std::ranges::find(attributes, name, &Attribute::first);
    if (found == attributes.end())
        attributes.append({name, value});
    else
        found->second = value;
    return *this;
}

void Node::remove(const QString &name)
{
    attributes.removeIf([&](const Attribute &attribute) { return attribute.first == name; });
}

Node *Node::find(int wanted)
{
    if (id == wanted)
        return this;
    Node *parent = parentOf(wanted);
    // The pointer leads into the parent's vector, so adding or removing siblings can invalidate
    // it.
    return parent ? &*std::ranges::find(parent->children, wanted, &Node::id) : nullptr;
}

Node *Node::parentOf(int wanted)
{
    for (Node &node : children) {
        // The node itself is not looked at, so asking the root for the parent of its own id gives
        // null.
        if (Node *parent = node.id == wanted ? this : node.parentOf(wanted))
            return parent;
    }
    return nullptr;
}

const Node *Node::child(const QString &childTag) const
{
    const auto found = std::ranges::find(children, childTag, &Node::tag);
    return found == children.end() ? nullptr : &*found;
}

Node Node::duplicate() const
{
    // The id is left out on purpose: its default initialiser calls nextId, whereas a plain copy
    // would keep the old one.
    Node copy{.tag = tag, .attributes = attributes, .text = text, .line = line};
    for (const Node &node : children)
        copy.children.push_back(node.duplicate());
    return copy;
}

int Node::nextId()
{
    // Atomic, so threads that build nodes at the same time get different ids. The first id is 1.
    static std::atomic_int last = 0;
    return ++last;
}

TemplateError::TemplateError(int line, const QString &problem)
    : Error(line > 0 ? QString("报表文件第%1行有误：%2！").arg(line).arg(problem)
                     : QString("报表文件有误：%1！").arg(problem))
{
}

Node parseXml(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    Node root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            root = readNode(reader, 0);
        else if (reader.isDTD())
            reader.raiseError("DOCTYPE");
    }
    // Checked after the whole input is read, so errors behind the root element count too.
    if (reader.hasError())
        throw TemplateError(int(reader.lineNumber()), QString("文件已损坏（%1）").arg(reader.errorString()));
    return root;
}

QByteArray toXml(const Node &root)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // The added line breaks and indentation do no harm on reading, where withoutIndentation
    // removes them.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writeNode(writer, root);
    writer.writeEndDocument();
    return xml;
}

} // namespace quvex::report

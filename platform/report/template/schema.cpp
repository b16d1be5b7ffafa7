/*
 * Holds the report format as a table, built once, that gives for each tag its caption, own
 * attributes, permitted children and whether it may hold text. checkAgainstSchema walks a parsed
 * tree from the top and looks up each node's entry with elementType, while the look attributes are
 * kept apart because they are accepted on every tag. It expects the shorthands to be written out
 * already, since the table has no entry for "use".
 */
#include "platform/report/template/schema.h"

#include "platform/report/template/node.h"

namespace quvex::report {

namespace {

QList<ElementType> describeFormat()
{
    // Splits at single blanks, so a doubled blank in one of these lists would add an empty name to
    // it.
    const auto words = [](const char *text) { return QString(text).split(' '); };
    const QStringList objects = words("text row box picture barcode check chart");
    const QStringList band = words("name when height above");
    const QStringList object = band + words("x y width span");
    return {
        {"report", "报表", words("printer"), words("style page")},
        {"style", "样式", words("name height above"), {}},
        {"page", "页面", words("name when paper landscape margins columns data"),
         words("title header table band summary footer")},
        {"title", "报表标题", band, objects},
        {"header", "页眉", band, objects},
        {"band", "内容区", band + words("newPage"), objects},
        {"summary", "报表汇总", band + words("newPage"), objects},
        {"footer", "页脚", band, objects},
        {"table", "数据表",
         band + words("data filter line group newPage headPerGroup subtotal total totalFirst rows fill hideEmpty"),
         words("column head groupHead detail groupFoot foot table")},
        {"column", "列", words("title width sum total when"), objects, true},
        {"head", "表头", band, objects},
        {"groupHead", "分组头", band, objects},
        {"detail", "明细", band, objects},
        {"groupFoot", "分组尾", band, objects},
        {"foot", "表尾", band, objects},
        {"text", "文本", object, {}, true},
        {"row", "表格行", object + words("widths fit"), objects},
        {"box", "方框", object, objects},
        {"picture", "图片", object + words("path image"), {}},
        {"barcode", "条码", object + words("type module caption"), {}, true},
        {"check", "复选框", object + words("checked"), {}, true},
        {"chart", "图表", object + words("type data label value top"), {}, true},
    };
}

} // namespace

const ElementType *elementType(const QString &tag)
{
    // Filled at the first call and unchanged afterwards, so the pointers handed out stay valid.
    static const QList<ElementType> types = describeFormat();
    const auto found = std::ranges::find(types, tag, &ElementType::tag);
    return found == types.end() ? nullptr : &*found;
}

const QStringList &lookAttributes()
{
    static const QStringList names{"class",  "font",  "size",      "bold",      "italic",   "underline",
                                   "color",  "align", "valign",    "border",    "padding",  "background",
                                   "format", "grow",  "lineWidth", "lineColor", "blankZero"};
    return names;
}

void checkAgainstSchema(const Node &node)
{
    // The lookup is not tested for null: parse admits only a root tagged "report", and the loop
    // below matches each child against lists whose names all have entries. A new child name
    // therefore needs an entry of its own in describeFormat.
    const ElementType &type = *elementType(node.tag);
    for (const auto &[name, value] : node.attributes) {
        if (!type.attributes.contains(name) && !lookAttributes().contains(name))
            throw TemplateError(node, QString("<%1> 没有属性 %2").arg(node.tag, name));
    }
    // A row takes no text either. The lines of a shorthand row have become text cells by now, but
    // a row with both text and children keeps its text and is refused here.
    if (!type.hasText && !node.text.isEmpty())
        throw TemplateError(node, QString("<%1> 内的文字须放在 <text> 中").arg(node.tag));
    for (const Node &child : node.children) {
        if (!type.children.contains(child.tag))
            throw TemplateError(child, QString("<%1> 内不能有 <%2>").arg(node.tag, child.tag));
        // Comes after the test of the child's tag, because the call relies on that tag being in
        // the table.
        checkAgainstSchema(child);
    }
}

} // namespace quvex::report

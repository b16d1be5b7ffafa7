/*
 * Builds one editor for each entry of a fixed table of attributes and keeps these editors in step
 * with the selected element of the design. What is typed goes from an editor through `apply` into
 * the design; what is selected goes from the design through `showSelection` into the editors. Both
 * directions translate between stored values and shown texts with the same table. `m_applying`
 * closes the second path while the first is running.
 */
#include "platform/report/designer/property_panel.h"

#include "platform/report/designer/design.h"
#include "platform/report/template/schema.h"
#include "platform/ui/skin.h"

#include <QScopedValueRollback>

namespace quvex::report {

struct PropertyPanel::Property
{
    QString attribute;
    QString caption;
    /// "value=text" or a bare value, separated by commas. Other values can still be typed.
    QString choices = {};

    // "1=是" gives the pair "1" and "是". A bare "A4" has no equals sign, so both sections return
    // the whole of it and the value is its own text. A leading comma gives a pair of empty
    // strings, which is the choice that clears the attribute.
    QList<std::pair<QString, QString>> valuesAndTexts() const
    {
        QList<std::pair<QString, QString>> pairs;
        for (const QString &choice : choices.split(','))
            pairs.append({choice.section('=', 0, 0), choice.section('=', -1)});
        return pairs;
    }
};

const QList<PropertyPanel::Property> &PropertyPanel::properties()
{
    static const QString yesNo = ",1=是,0=否";
    static const QString colours = ",black=黑,#555555=深灰,#e8e8e8=浅灰,#c00000=红,#1f4e9e=蓝,none=无";
    // The handlers made in `makeEditor` keep references to these entries, so the list has to
    // outlive every panel; being static, it does. Its order is the order of the editors in the
    // grid.
    static const QList<Property> all{
        {"title", "列标题"},
        {"type", "类型",
         ",code128=Code 128,code128a=Code 128 A,gs1-128=GS1-128,code39=Code 39,qr=二维码,bar=柱形图,pie=饼图"},
        {"path", "图片路径"},
        {"checked", "勾选条件"},
        {"paper", "纸张", ",A4,A5,A3,B5,241x140,100x70"},
        {"landscape", "横向", yesNo},
        {"printer", "打印机"},
        {"margins", "页边距"},
        {"columns", "分栏数"},
        {"data", "数据集"},
        {"label", "分类"},
        {"value", "数值"},
        {"top", "最多项数"},
        {"filter", "筛选条件"},
        {"line", "行条件"},
        {"group", "分组依据"},
        {"newPage", "另起一页", yesNo},
        {"headPerGroup", "每组表头", yesNo},
        {"rows", "每页行数"},
        {"fill", "补空行至", ",page=页底,5,10"},
        {"sum", "求和", yesNo},
        {"subtotal", "小计文字"},
        {"total", "合计文字"},
        {"totalFirst", "合计紧随", yesNo},
        {"hideEmpty", "空表隐藏", yesNo},
        {"module", "最窄条宽"},
        {"caption", "显示文字", yesNo},
        {"x", "左(mm)"},
        {"y", "上(mm)"},
        {"width", "宽(mm)"},
        {"height", "高(mm)"},
        {"widths", "各列宽度"},
        {"fit", "隐藏格让出宽度", yesNo},
        {"span", "跨列数"},
        {"above", "上间距"},
        {"font", "字体", ",黑体,宋体,Arial"},
        {"size", "字号", ",7,8,9,10.5,12,14,16,19,24"},
        {"bold", "粗体", yesNo},
        {"italic", "斜体", yesNo},
        {"underline", "下划线", yesNo},
        {"align", "水平对齐", ",left=靠左,center=居中,right=靠右,auto=按内容"},
        {"valign", "垂直对齐", ",top=靠上,middle=居中,bottom=靠下"},
        {"border", "边框", ",all=四周,none=无,top=上,bottom=下,left=左,right=右,top bottom=上下,left right=左右"},
        {"lineWidth", "线宽", ",0.15,0.3,0.5"},
        {"lineColor", "线色", colours},
        {"color", "字色", colours},
        {"background", "底色", colours},
        {"padding", "内边距"},
        {"format", "格式", ",0,0.00,0.###,yyyy-MM-dd,yyyy-MM-dd HH:mm"},
        {"blankZero", "零不显示", yesNo},
        {"grow", "自动增高", yesNo},
        {"class", "样式", ",cell,label,heading,total,title,company,section,terms,note,signature,rule"},
        {"name", "名称"},
        {"when", "显示条件"},
    };
    return all;
}

PropertyPanel::PropertyPanel(Form &form, Design &design)
    : m_design(design), mmoText(form.memo("mmoText")->lines(3)),
      lblProblem(form.label("lblProblem")->colored(colors::alert)->wrapped())
{
    mmoText->setPlaceholderText("文字；字段写在方括号内");
    // The change runs inside `apply`, so an Error from half-typed text ends up in `lblProblem`.
    mmoText->onChange([this] { apply([this] { m_design.setText(mmoText->text()); }); });
    FieldGrid grid;
    for (const Property &property : properties())
        grid.add(Row{makeEditor(form, property)});
    m_panel = form.panel("pnlProperties", Column{lblProblem, mmoText, grid, Stretch{}});
}

QWidget *PropertyPanel::makeEditor(Form &form, const Property &property)
{
    const QString name = "prop_" + property.attribute;
    // The handler looks its editor up when it runs, because the editor does not exist yet when the
    // handler is made.
    const auto store = [this, &property] {
        const QString text = m_editors[property.attribute]->trimmed();
        const auto pairs = property.valuesAndTexts();
        const auto choice = std::ranges::find(pairs, text, &std::pair<QString, QString>::second);
        // The search is by shown text: "是" is stored as "1". Text that matches no choice, such as
        // a size of 11, is stored as typed, without the spaces around it.
        apply([&] { m_design.setAttribute(property.attribute, choice == pairs.end() ? text : choice->first); });
    };
    QStringList texts;
    for (const auto &[value, text] : property.valuesAndTexts())
        texts << text;
    // This refers to the slot in the map, so the assignment below also registers the editor for
    // `store` and `showSelection`.
    Editor *&editor = m_editors[property.attribute];
    if (property.choices.isEmpty())
        editor = form.edit(name, property.caption)->onChange(store);
    else
        editor = form.combo(name, property.caption, texts)->onChange(store);
    return editor->widget();
}

void PropertyPanel::showSelection()
{
    // A change made by `apply` can lead back here while the user is still typing. Filling the
    // editors then would replace the text at the cursor: a typed "1" would turn into "是", and a
    // trailing space would vanish.
    if (m_applying)
        return;
    const Node &element = m_design.selected();
    const ElementType &type = *elementType(element.tag);
    lblProblem->hide();
    mmoText->setVisible(type.hasText);
    mmoText->setText(element.text);
    for (const Property &property : properties()) {
        const QString value = element.get(property.attribute);
        const auto pairs = property.valuesAndTexts();
        // The reverse of the search in `makeEditor`: a stored "1" is shown as "是", and a value
        // outside the choices is shown as it stands.
        const auto choice = std::ranges::find(pairs, value, &std::pair<QString, QString>::first);
        Editor *editor = m_editors[property.attribute];
        editor->setValue(choice == pairs.end() ? value : choice->second);
        // Attributes of the look are offered for every element, the others only where the
        // element's type lists them.
        editor->widget()->setVisible(type.attributes.contains(property.attribute)
                                     || lookAttributes().contains(property.attribute));
    }
}

void PropertyPanel::apply(const std::function<void()> &change)
{
    // The earlier value comes back when the function ends, also when an exception other than Error
    // passes through, so the panel cannot stay deaf to selections.
    const QScopedValueRollback applying(m_applying, true);
    try {
        change();
        // Reached only when the change did not throw, so an old message stays until a change
        // succeeds.
        lblProblem->hide();
    } catch (const Error &error) {
        lblProblem->setText(error.message());
        lblProblem->show();
    }
}

} // namespace quvex::report

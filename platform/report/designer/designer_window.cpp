/*
 * Puts the element tree, the field list, the canvas and the property editor around one Design,
 * which holds the state they share. User actions call the Design, and its changed() signal leads
 * to showDesign(), which refreshes title, buttons, properties and tree from it. Report data is
 * used for the field list, the preview and the trial layout before saving.
 */
#include "platform/report/designer/designer_window.h"

#include "platform/core/files.h"
#include "platform/data/memory_table.h"
#include "platform/report/designer/design_canvas.h"
#include "platform/report/layout/functions.h"
#include "platform/report/preview/preview_window.h"
#include "platform/report/template/schema.h"

#include <QScrollArea>
#include <QTreeWidget>

namespace quvex::report {

namespace {

// Holds the node's id in the element tree and the expression to insert in the field tree.
constexpr int ValueRole = Qt::UserRole;

QTreeWidget *newTree()
{
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setIndentation(12);
    return tree;
}

QScrollArea *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(content);
    content->show();
    return area;
}

QString summaryOf(const Node &node)
{
    // The first of title, text, name and data that the element has, with line breaks folded and
    // cut to 24 characters to stay on one line.
    const QString detail = node.get("title", node.text.isEmpty() ? node.get("name", node.get("data")) : node.text);
    return elementType(node.tag)->caption + "  " + detail.simplified().left(24);
}

} // namespace

DesignerWindow::DesignerWindow(QWidget *owner, Template source, ReportData data)
    : Form(owner, "Frm_Report_Designer", {}), m_data(std::move(data)), m_design(std::move(source)),
      tvElements(add(newTree(), "tvElements")), tvFields(add(newTree(), "tvFields"))
{
    QScrollArea *properties = scrolling(m_properties.widget());
    properties->setFrameShape(QFrame::NoFrame);
    m_properties.widget()->setContentsMargins(0, 0, layoutSpacing, 0);
    setContent(Column{
        toolBar(), Grow{SplitRow{Sized{210, Tabs{quvex::Page{"结构", {tvElements}}, quvex::Page{"字段", {tvFields}}}},
                                 Grow{scrolling(add(new DesignCanvas(m_design), "canvas"))}, Sized{250, properties}}}});
    const QSize size = roomyWindowSize(*this, 1500);
    setDesignedSize(size.width(), size.height());

    on(&m_design, &Design::changed, [this] { showDesign(); });
    // There is no current item when the tree loses its last one, and the selection then stays as
    // it is.
    on(tvElements, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem *item, QTreeWidgetItem *) {
        if (item)
            m_design.select(item->data(0, ValueRole).toInt());
    });
    on(tvFields, &QTreeWidget::itemActivated,
       [this](QTreeWidgetItem *item, int) { insertField(item->data(0, ValueRole).toString()); });
    shortcut(QKeySequence::Undo, [this] { m_design.undo(); });
    shortcut(Qt::CTRL | Qt::Key_Y, [this] { m_design.redo(); });
    shortcut(QKeySequence::Save, [this] { save(false); });
    shortcut(
        QKeySequence::Delete, [this] { m_design.removeSelected(); }, tvElements);

    // The data stays the same while the window is open, so the fields are listed once.
    // showDesign() is called by hand because no change has been signalled yet.
    listFields();
    showDesign();
}

LayoutItem DesignerWindow::toolBar()
{
    const auto preview = [this] { PreviewWindow(this, m_design.current(), m_data, {}, missingNames()).showModal(); };
    return ToolBar{button("btnSave", "保 存(&S)", [this] { save(false); })
                       ->withMenu({action("muSaveAs", "另存为", [this] { save(true); })}),
                   button("btnPreview", "预 览(&P)", preview),
                   Separator{},
                   btnUndo,
                   btnRedo,
                   Separator{},
                   button("btnAddObject", "添加对象")
                       ->withMenu(addActions({"text", "column", "row", "box", "picture", "barcode", "check", "chart"})),
                   button("btnAddBand", "添加区域")
                       ->withMenu(addActions({"title", "header", "table", "head", "groupHead", "detail", "groupFoot",
                                              "foot", "summary", "footer", "page"})),
                   button("btnCopy", "复 制", [this] { m_design.add(m_design.selected().duplicate()); }),
                   button("btnDelete", "删 除", [this] { m_design.removeSelected(); }),
                   button("btnUp", "上 移", [this] { m_design.shiftSelected(-1); }),
                   button("btnDown", "下 移", [this] { m_design.shiftSelected(1); }),
                   Stretch{},
                   closeButton()};
}

// Also records each action by its tag, so that showDesign() can enable just those whose element
// fits the current selection.
QList<QAction *> DesignerWindow::addActions(const QStringList &tags)
{
    QList<QAction *> actions;
    for (const QString &tag : tags) {
        // The tag is captured by copy, as the action outlives the loop and the list.
        m_addActions[tag] = action("muAdd_" + tag, elementType(tag)->caption, [=, this] { addElement(tag); });
        m_addActions[tag]->setIcon({});
        actions << m_addActions[tag];
    }
    return actions;
}

void DesignerWindow::addElement(const QString &tag)
{
    Node element = newElement(tag);
    if (tag == "picture") {
        // The picture goes into the template, which then reaches the other workplaces whole.
        const QString path = chooseFileToOpen("图片(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp");
        // Cancelling the file dialog skips both steps and still adds the picture, only without an
        // image.
        if (!path.isEmpty() && QImage::fromData(readFile(path)).isNull())
            refuseWithError("所选文件不是图片！");
        if (!path.isEmpty())
            element.set("image", readFile(path).toBase64());
    }
    m_design.add(element);
}

void DesignerWindow::listFields()
{
    QMap<QString, QTreeWidgetItem *> groups;
    const auto offer = [&](const QString &group, const QString &text, const QString &expression,
                           const QString &hint = {}) {
        if (!groups.contains(group))
            groups[group] = new QTreeWidgetItem(tvFields, {group});
        auto *item = new QTreeWidgetItem(groups[group], {text});
        item->setData(0, ValueRole, expression);
        item->setToolTip(0, hint.isEmpty() ? "双击插入" : hint);
    };
    for (const ReportData::Dataset &dataset : m_data.datasets) {
        // The dataset's name goes in front only if there are several: "Price" with one dataset,
        // "Orders.Price" with two.
        for (const Field &field : dataset.rows->fields())
            offer(dataset.name, field.name, m_data.datasets.size() > 1 ? dataset.name + '.' + field.name : field.name);
    }
    // This entry has no expression, so insertField() ignores it, as it does the group headings.
    if (missingNames() == MissingNames::AreEmpty)
        offer("数据集", "先列印预览一次即可列出", {});
    for (const QString &name : m_data.variables.keys())
        offer("变量", name, '$' + name);
    for (const QString name : {"Page", "TotalPages", "Line", "Date", "Time"})
        offer("系统变量", name, name);
    offer("函数", "SUM", "SUM()", "SUM(数)：求和");
    offer("函数", "COUNT", "COUNT()", "COUNT()：行数");
    for (const Function &function : builtInFunctions() + m_data.functions) {
        offer(function.category.isEmpty() ? "函数" : function.category, function.name, function.name + "()",
              function.declaration + '\n' + function.description);
    }
    tvFields->expandAll();
}

void DesignerWindow::insertField(const QString &expression)
{
    if (expression.isEmpty())
        return;
    Node text = newElement("text");
    // An element that takes text gets the field appended: "Sum: " becomes "Sum: [Price]". Text
    // that still equals the beginning of a new text element is replaced instead. Inserts in a row
    // go through setText() and undo as one step. For any other selection a new text element is
    // added.
    const Node &selected = m_design.selected();
    if (elementType(selected.tag)->hasText)
        return m_design.setText((selected.text == text.text ? QString() : selected.text) + '[' + expression + ']');
    text.text = '[' + expression + ']';
    m_design.add(text);
}

void DesignerWindow::showDesign()
{
    const QString name = QFileInfo(m_design.current().path).fileName();
    setCaption("报表设计 - " + (name.isEmpty() ? "新报表" : name) + (m_design.isModified() ? " *" : ""));
    btnUndo->setEnabled(m_design.canUndo());
    btnRedo->setEnabled(m_design.canRedo());
    for (const QString &tag : m_addActions.keys())
        m_addActions[tag]->setEnabled(m_design.canAdd(tag));
    m_properties.showSelection();

    // Setting the current item below would otherwise select it in the design, which signals a
    // change and leads back here.
    const QSignalBlocker quiet(tvElements);
    listElements(m_design.root(), tvElements->invisibleRootItem());
}

/// Reuses the items that are there, so that the tree stays as the user has opened and scrolled it.
void DesignerWindow::listElements(const Node &node, QTreeWidgetItem *parent)
{
    // Items are matched to children by position, not by id, so surplus ones go from the end and
    // the rest are relabelled. Deleting an item also takes it out of its parent.
    while (parent->childCount() > std::ssize(node.children))
        delete parent->child(parent->childCount() - 1);
    for (int index = 0; const Node &child : node.children) {
        // Only a new item is expanded or, for a row, left closed; existing ones keep what the user
        // chose.
        if (index == parent->childCount())
            (new QTreeWidgetItem(parent))->setExpanded(child.tag != "row");
        QTreeWidgetItem *item = parent->child(index++);
        item->setText(0, summaryOf(child));
        item->setData(0, ValueRole, child.id);
        listElements(child, item);
        if (child.id == m_design.selected().id)
            tvElements->setCurrentItem(item);
    }
}

MissingNames DesignerWindow::missingNames() const
{
    // With neither datasets nor variables, no name could be resolved, so they count as empty; as
    // soon as there is either, an unknown name is an error.
    return m_data.datasets.isEmpty() && m_data.variables.isEmpty() ? MissingNames::AreEmpty : MissingNames::AreErrors;
}

bool DesignerWindow::save(bool askForName)
{
    // A template that cannot be printed must not take the place of one that can.
    layOutReport({m_design.root()}, m_data, missingNames());

    QString path = m_design.current().path;
    if (askForName || path.isEmpty())
        path = chooseFileToSave("报表文件(*.fr3)|*.fr3", path);
    // The dialog was cancelled. FormCloseQuery() relies on this false to keep the window open.
    if (path.isEmpty())
        return false;
    // Applies to every path, chosen or already known: "bill" becomes "bill.fr3", while "Bill.FR3"
    // stays.
    if (!path.endsWith(".fr3", Qt::CaseInsensitive))
        path += ".fr3";
    m_design.saveAs(path);
    // Called after the write, with the path actually used.
    if (onSaved)
        onSaved(path);
    return true;
}

bool DesignerWindow::FormCloseQuery()
{
    // Compares content, so a design brought back to its saved state by undo closes without a
    // question.
    if (!m_design.isModified())
        return true;
    const Answer answer = messageBox({.text = "报表已修改，是否保存？请选择 ...",
                                      .icon = MessageIcon::Question,
                                      .buttons = {Answer::Yes, Answer::No, Answer::Cancel},
                                      .defaultButton = Answer::Yes});
    // Answering yes closes only if the save went through; cancel, or a cancelled file dialog,
    // keeps the window open.
    return answer == Answer::No || (answer == Answer::Yes && save(false));
}

} // namespace quvex::report

/*
 * Lets the user maintain the conditions under which a flow applies to an entry window. An instance
 * of that window is created to learn what can be tested: its tagged controls, its published
 * properties and the attributes of the submitter. These fill a tree; the chosen node fills the
 * edit panel, from the property to the data type to the fitting value editor. Adding and deleting
 * write to SS_FrmFlow_Line at once and read the list again, so there is no separate save.
 */
#include "admin/bills/bill_kind.h"
#include "admin/flows/flow_grids.h"
#include "admin/flows/flow_store.h"
#include "admin/flows/flow_windows.h"
#include "admin/workflow/comparison.h"
#include "admin/workflow/form_flows.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/icons.h"
#include "platform/ui/skin.h"
#include "shell/dialogs/search_dialog.h"

namespace quvex::admin {

namespace {

/// Something that a condition can test.
struct Subject
{
    // The branch of the tree under which the subject appears.
    QString group;
    QString text; ///< Its name and, after a ":", what the user knows it as. Empty when it is not offered.
    // Never empty: buildTree() takes the first as the default of the subject's node.
    QStringList members;
};

/// A control is offered when it has a tag, and a caption or hint by which to recognise it.
std::optional<Subject> subjectOf(const Editor &editor)
{
    const QWidget *control = editor.widget();
    if (tagOf(control) < 1)
        return std::nullopt;
    const auto knownAs = [&](const QString &text) {
        // An empty caption or hint stays empty instead of becoming "name:", which is how
        // subjectsOf() recognises a control to leave out.
        return text.isEmpty() ? text : control->objectName() + ":" + text;
    };
    switch (editor.kind()) {
    case Editor::Kind::Edit:
    case Editor::Kind::ButtonEdit:
        return Subject{"TEdit", knownAs(control->toolTip()), {"Text"}};
    case Editor::Kind::Combo:
        return Subject{"TComboBox", knownAs(control->toolTip()), {"Text", "ItemIndex"}};
    case Editor::Kind::Check:
        return Subject{"TCheckBox", knownAs(editor.caption()), {"Checked"}};
    case Editor::Kind::Radio:
        return Subject{"TRadioButton", knownAs(editor.caption()), {"Checked"}};
    case Editor::Kind::List:
        return Subject{"TCheckListBox", knownAs(control->toolTip()), {"ItemIndex"}};
    default:
        return std::nullopt;
    }
}

QList<Subject> subjectsOf(const Form &form)
{
    // Controls come first, then published properties, then attributes, and the branches of the
    // tree appear in this order. The last two kinds have a bare name without ":", which
    // btnAddClick() and pickAttributeValue() count on.
    QList<Subject> subjects;
    for (const Editor *editor : form.editors()) {
        if (const auto subject = subjectOf(*editor); subject && !subject->text.isEmpty())
            subjects << *subject;
    }
    for (const QString &name : form.publishedNames())
        subjects.append({"属性变量", name, {form.published(name).typeId() == QMetaType::Bool ? "Checked" : "Text"}});
    for (const QString &name : submitterAttributes())
        subjects.append({"扩展信息", name, {"Text"}});
    return subjects;
}

ConditionType typeOfMember(const QString &member)
{
    // This is only the proposed type; the user can choose another in cbbDataType, for instance to
    // compare a Text member as a number.
    if (member == "Checked")
        return ConditionType::Boolean;
    return member == "ItemIndex" ? ConditionType::Integer : ConditionType::Text;
}

QIcon pictureOf(ConditionType type)
{
    // Indexed by the value of ConditionType, so the order must follow the enum, and a new type
    // needs an entry here.
    constexpr const char *names[] = {"text", "number", "number", "calendar", "calendar", "calendar", "ok", "more"};
    return icon(names[int(type)]);
}

/// Lets the user look up a value of one of the submitter's attributes.
std::optional<QString> pickAttributeValue(const QString &attribute)
{
    // A dialog closed without a choice gives no row and so no value, which leaves the typed text
    // as it was.
    const auto fieldOf = [](const std::optional<DataRow> &row, const char *field) {
        return row ? std::optional(row->text(field)) : std::nullopt;
    };
    // An organisation is stored by its Id, though the user sees its code and name; the other
    // lookups return a text or code column.
    if (attribute == "组织号")
        return fieldOf(
            ShowSearchDlg("组织查询", "SELECT Id, OrgCode, OrgName FROM BS_Org_List", "ID;组织编码;组织名称", 2), "Id");
    if (attribute == "职位")
        return fieldOf(ShowSearchDlg("职位查询", "SELECT Id, Position FROM BS_Position_List", "ID;职位", 1),
                       "Position");
    if (attribute == "部门")
        return fieldOf(
            ShowSearchDlgTree("部门信息查询",
                              "SELECT DeptName, DeptCode, Id, ParentId FROM BS_Dept_List WHERE OrgId = :myOrgId",
                              "部门名称;部门编码;ID;上级ID"),
            "DeptName");
    if (attribute == "工号" || attribute == "姓名")
        return fieldOf(ShowSearchDlg("员工查询", R"(
            SELECT E.Id, E.EmpCode, E.EmpName, D.DeptName, E.Position
            FROM BS_Employee_List E LEFT JOIN BS_Dept_List D ON D.Id = E.DeptId WHERE E.IsResign = 0)",
                                     "ID;员工工号;员工姓名;部门;职位", 2),
                       attribute == "工号" ? "EmpCode" : "EmpName");
    // Any other subject, such as a control of the window, has no lookup, and the double click does
    // nothing.
    return std::nullopt;
}

// The dialog itself. The entry form is read only during construction; the tree keeps its texts,
// not pointers to its controls.
class TFrm_WorkFlow_CondList : public Form
{
public:
    TFrm_WorkFlow_CondList(QWidget *owner, const Form &entryForm, qint64 formFlowId);

private:
    void buildTree(const Form &entryForm);
    void tvControlListChange();
    void memberChosen();
    void typeChosen();
    void btnAddClick();
    void removeCondition();

    // The HeadId of the conditions that are listed and added here.
    qint64 m_formFlowId;
    /// Subject and Members are those of the node, or of its parent when the node is one Member.
    MemoryTable m_tree{Fields{
        {"Id", FieldType::Integer}, {"ParentId", FieldType::Integer}, {"Text"}, {"Subject"}, {"Members"}, {"Member"}}};
    DataSet m_conditions{"dsConditions"};
    DataTree *tvControlList = nameTree(*this, "tvControlList", m_tree, "Text");
    Edit *edtControlName = edit("edtControlName", "控件名")->readOnly();
    Combo *cbbProperty = combo("cbbProperty", "属性")->pickOnly()->onChange([this] { memberChosen(); });
    Combo *cbbDataType =
        combo("cbbDataType", "类型", conditionTypeTexts())->pickOnly()->onChange([this] { typeChosen(); });
    Combo *cbbOperator = combo("cbbOperator", "条件", operatorTexts())->pickOnly();
    // Two editors share the caption 条件值; typeChosen() shows one of them at a time, and
    // btnAddClick() reads the one that fits the type.
    Edit *edtDataValue = edit("edtDataValue", "条件值")->maxChars(1000);
    Combo *cbbDataValue = combo("cbbDataValue", "条件值", {"False", "True"})->pickOnly();
    Edit *edtRemark = edit("edtRemark", "备注")->maxChars(500);
    Button *btnDelete = button("btnDelete", "删除", [this] { removeCondition(); });
    // The layout uses the editors declared above, and members are initialised in the order of
    // declaration, so this must stay below them.
    QWidget *pnlEdit = panel(
        "pnlEdit",
        Column{FieldGrid{Row{edtControlName, cbbProperty}, Row{cbbDataType, cbbOperator}, Row{edtDataValue},
                         Row{cbbDataValue}, Row{edtRemark}},
               Row{Grow(label("lblNote",
                              "只有【文本】类型可以使用包含类条件。多个值之间，扩展信息用 ; 分隔，其余用 , 分隔。")
                            ->colored(colors::note)
                            ->wrapped()),
                   button("btnAdd", "添加", [this] { btnAddClick(); })->primary()}});
};

TFrm_WorkFlow_CondList::TFrm_WorkFlow_CondList(QWidget *owner, const Form &entryForm, qint64 formFlowId)
    : Form(owner, "Frm_WorkFlow_CondList", "执行条件设置"), m_formFlowId(formFlowId)
{
    DataGrid *conditions = rowGrid(*this, "tvConditions", m_conditions,
                                   {col("ControlName", "控件名"), col("Property", "属性"), col("DataType", "类型"),
                                    col("Operator", "条件"), col("DataValue", "条件值"), col("Remark", "备注")});
    setContent(SplitRow{
        Sized(320, tvControlList),
        Grow(Column{ToolBar{btnDelete, Stretch{}, closeButton("btnClose", "退出")}, Grow(conditions), pnlEdit})});
    setDesignedSize(1020, 580);
    // The position of an item in cbbDataType equals the value of its ConditionType; memberChosen()
    // selects by the same rule.
    for (int type = 0; type < cbbDataType->count(); ++type)
        cbbDataType->setItemIcon(type, pictureOf(ConditionType(type)));
    // The lookup goes by the full text of edtControlName. An attribute such as 部门 stands there
    // alone and matches, while a control appears as name, ":" and caption.
    edtDataValue->onDoubleClick([this] {
        if (const auto value = pickAttributeValue(edtControlName->text()))
            edtDataValue->setValue(*value);
    });

    // The tree is filled before its handler is attached, so that the panel does not follow each
    // appended row. The direct call then brings the panel in line with the first node.
    buildTree(entryForm);
    m_tree.events.afterScroll = [this] { tvControlListChange(); };
    tvControlListChange();
    // removeCondition() takes the current row without testing for one, so the button has to be off
    // while the list is empty.
    m_conditions.events.afterScroll = [this] { btnDelete->setEnabled(!m_conditions.isEmpty()); };
    m_conditions.open("SELECT * FROM SS_FrmFlow_Line WHERE HeadId = :id ORDER BY Id", {{"id", formFlowId}});
}

// Builds up to four levels: the window, the groups, the subjects and their members. A combo box,
// for example, gets a node with Text as its default and below it the nodes Text and ItemIndex.
void TFrm_WorkFlow_CondList::buildTree(const Form &entryForm)
{
    const auto addNode = [this](qint64 parent, const QString &text, const NamedValues &more = {}) {
        // Ids are counted from the rows: the root gets 1, its first group 2. This stays unique as
        // long as no row is removed. Parent 0 marks the root.
        return m_tree.append(more + NamedValues{{"Id", m_tree.rowCount() + 1}, {"ParentId", parent}, {"Text", text}});
    };
    const DataRow root = addNode(0, entryForm.caption() + ":" + entryForm.className());
    for (const Subject &subject : subjectsOf(entryForm)) {
        // A group is created when its first subject arrives, so a group without subjects does not
        // appear.
        DataRow group = m_tree.find({{"ParentId", root.id()}, {"Text", subject.group}});
        if (!group)
            group = addNode(root.id(), subject.group);
        // Node and member nodes carry the same Subject and Members and differ just in Member, so
        // the panel can be filled from either without looking up the parent.
        const NamedValues about{{"Subject", subject.text}, {"Members", subject.members.join(u';')}};
        const DataRow node =
            addNode(group.id(), subject.text, about + NamedValues{{"Member", subject.members.first()}});
        for (const QString &member : subject.members)
            addNode(node.id(), member, about + NamedValues{{"Member", member}});
    }
    m_tree.first();
    // Collapse first, then open the root: the user starts with the list of groups, each closed.
    tvControlList->collapseAll();
    tvControlList->setExpanded(root);
}

void TFrm_WorkFlow_CondList::tvControlListChange()
{
    edtControlName->setValue(m_tree.text("Subject"));
    // The items must be there before the node's member is selected, and the member before
    // memberChosen() derives the type from it.
    cbbProperty->setItems(m_tree.text("Members").split(u';', Qt::SkipEmptyParts));
    for (int member = 0; member < cbbProperty->count(); ++member)
        cbbProperty->setItemIcon(member, pictureOf(typeOfMember(cbbProperty->itemText(member))));
    cbbProperty->setText(m_tree.text("Member"));
    cbbOperator->setItemIndex(0);
    // A value typed for the previous node must not end up in a condition for this one.
    for (Editor *editor : std::initializer_list<Editor *>{edtDataValue, cbbDataValue, edtRemark})
        editor->reset();
    // The window and group nodes have no Subject, so nothing can be added while one of them is
    // selected.
    pnlEdit->setEnabled(!edtControlName->isBlank());
    memberChosen();
}

void TFrm_WorkFlow_CondList::memberChosen()
{
    // Without a property the type is cleared too, instead of keeping that of the previous node.
    cbbDataType->setItemIndex(cbbProperty->isBlank() ? -1 : int(typeOfMember(cbbProperty->text())));
    typeChosen();
}

void TFrm_WorkFlow_CondList::typeChosen()
{
    // An empty type yields no ConditionType, which is unequal to Boolean, so the text editor is
    // shown.
    const bool isBoolean = conditionTypeOf(cbbDataType->text()) == ConditionType::Boolean;
    cbbDataValue->setVisible(isBoolean);
    edtDataValue->setVisible(!isBoolean);
}

void TFrm_WorkFlow_CondList::btnAddClick()
{
    // Both are optional and are empty when the combo box holds no known text; the checks below
    // refuse that before *op is read.
    const auto op = operatorOf(cbbOperator->text());
    const auto type = conditionTypeOf(cbbDataType->text());
    const bool isBoolean = type == ConditionType::Boolean;
    if (edtControlName->isBlank())
        refuseWithInfo("请先选择一个左边栏的控件！");
    if (!op)
        refuseWithInfo("逻辑条件不能为空，请重新选择！", cbbOperator);
    if (!type)
        refuseWithInfo("类型不能为空，请重新选择！", cbbDataType);
    if (cbbProperty->isBlank())
        refuseWithInfo("属性不能为空，请重新选择！", cbbProperty);
    // Only the visible value editor is checked, as the hidden one may well be blank.
    if (isBoolean && cbbDataValue->isBlank())
        refuseWithInfo("条件值不能为空，请重新选择！", cbbDataValue);
    if (!isBoolean && edtDataValue->isBlank())
        refuseWithInfo("条件值不能为空，请重新填写！", edtDataValue);
    // The type counts as chosen, not as proposed: a Text member set to a number type may not use a
    // list operator either.
    if (isListOperator(*op) && type != ConditionType::Text)
        refuseWithInfo("只有【文本】类型才可以使用【包含】与【不包含】！请重新选择！", cbbOperator);

    // Only the part before the first ":" is stored, so a control is kept by its object name and a
    // changed caption does not matter. A name without ":" is stored whole. The value comes from
    // the editor that belongs to the type.
    const NamedValues condition{
        {"HeadId", m_formFlowId},          {"ControlName", edtControlName->trimmed().section(u':', 0, 0)},
        {"Property", cbbProperty->text()}, {"DataType", cbbDataType->text()},
        {"Operator", cbbOperator->text()}, {"DataValue", isBoolean ? cbbDataValue->text() : edtDataValue->trimmed()},
        {"Remark", edtRemark->text()}};
    const qint64 id = orRefuseWith("保存数据失败！", [&] { return insertRow("SS_FrmFlow_Line", created(condition)); });
    m_conditions.reload();
    // Reading again loses the position, so the new condition is looked up by its Id.
    m_conditions.locate("Id", id);
}

void TFrm_WorkFlow_CondList::removeCondition()
{
    // The row is taken before the question, so the condition that the text describes is the one
    // that is deleted.
    const DataRow row = m_conditions.current();
    const QString question =
        QString("删除工作流条件：\r\r控件名：%1\r属性：%2\r类型：%3\r条件：%4\r条件值：%5\r备注：%6\r\r是否删除？")
            .arg(row.text("ControlName"), row.text("Property"), row.text("DataType"), row.text("Operator"),
                 row.text("DataValue"), row.text("Remark"));
    if (!askYesNo(question, "删除"))
        return;
    // A failed delete is reported and the list is not read again.
    orRefuseWith("删除数据失败！", [&] { deleteRow("SS_FrmFlow_Line", row.id()); });
    m_conditions.reload();
}

} // namespace

bool ShowWorkFlowCondList(QWidget *owner, const QString &formClassName, qint64 formFlowId)
{
    // A class that is no bill-entry window is never created. The form has no owner, so the
    // unique_ptr frees it when the dialog has closed.
    const std::unique_ptr<Form> entryForm(billKindOfForm(formClassName) ? createForm(formClassName) : nullptr);
    if (!entryForm)
        return false;
    TFrm_WorkFlow_CondList(owner, *entryForm, formFlowId).showModal();
    // True means that the dialog was shown, not that a condition was changed.
    return true;
}

} // namespace quvex::admin

/*
 * Drives a window that maintains one table: a list, editors for its current row, and buttons to
 * add, change and delete. maintain() reads the table's columns, lays out the window, opens the
 * list and binds the editors, so it must run before the buttons are used. From then on m_state
 * decides what is enabled, and the button handlers move it through enter(). Nothing is stored
 * until Save, which checks the input, writes one batch and then shows the stored row again. The
 * handlers share m_bound, the editors in use, and editId, the row being changed.
 */
#include "shell/base/frm_base.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/ui/skin.h"
#include "shell/session/lookups.h"
#include "shell/session/session.h"

#include <QRegularExpression>

namespace quvex {

namespace {

using Kind = Editor::Kind;

constexpr int asideWidth = 220;

// The result points into `fields`, so it lasts as long as that list stays unchanged. It is null
// for an unknown name.
const Field *findField(const Fields &fields, const QString &name)
{
    const int index = FieldKey(name).indexIn(fields);
    return index < 0 ? nullptr : &fields[index];
}

bool isSwitch(const Editor &editor)
{
    return editor.kind() == Kind::Check || editor.kind() == Kind::CheckGroup || editor.kind() == Kind::Radio;
}

/// Such an editor is enabled by its group's tick.
bool isInsideCheckGroup(const Editor &editor)
{
    // The whole chain of parents is searched, since layout widgets may lie between an editor and
    // its group.
    for (QWidget *around = editor.widget()->parentWidget(); around; around = around->parentWidget()) {
        if (qobject_cast<CheckGroup *>(around))
            return true;
    }
    return false;
}

/// An editor left empty stores its column's "nothing": an empty text or 0. Only dates become NULL.
QVariant valueFor(const Field &column, const Editor &editor)
{
    const QVariant value = editor.value();
    if (column.type == FieldType::Text)
        return editor.kind() == Kind::Lookup ? asText(value) : editor.text();
    // Spaces count as empty too. Other text passes unchanged, for refuseBadNumber() to judge.
    if (isNumeric(column.type) && asText(value).trimmed().isEmpty())
        return 0;
    return value;
}

QString bareCaption(const Editor &editor)
{
    // Messages and column titles need the caption without the label's colon: "数量：" becomes "数量".
    return editor.caption().remove(u'：').trimmed();
}

void refuseBadNumber(const Field *column, const QVariant &value, const Editor *editor)
{
    // Only a value still held as text needs parsing; one that arrived as a number is past doubt.
    if (column && editor && isNumeric(column->type) && value.typeId() == QMetaType::QString
        && !parseNumber(value.toString()))
        refuseWithWarning(QString("【%1】不是有效的数字，请检查 ...").arg(bareCaption(*editor)), editor->widget());
}

/// The first marker of a condition that is not one of the session's.
QString firstMarkerOf(const QString &condition)
{
    // The lookahead skips names that start with "my" and a capital: "OrgId = :myOrg AND Code =
    // :Code" yields "Code". Without a match the result is empty.
    static const QRegularExpression marker(R"(:(?!my[A-Z])(\w+))");
    return marker.match(condition).captured(1);
}

} // namespace

// `updated` is the stem of both last titles: "修改" gives "修改人" and "修改时间". The columns are taken by
// value, so the caller's list stays as it was.
GridColumns withAuditColumns(GridColumns columns, const QString &updated)
{
    columns.push_back(col("CreateBy", "创建人"));
    columns.push_back(col("CreateTime", "创建时间"));
    columns.push_back(col("UpdateBy", updated + "人"));
    columns.push_back(col("UpdateTime", updated + "时间"));
    return columns;
}

GridColumns listColumns(const GridColumns &columns, const QString &updated)
{
    GridColumns all{col("Id", "ID")};
    for (const GridColumn &column : columns)
        all.push_back(column);
    return withAuditColumns(all, updated);
}

TFrm_Base::TFrm_Base(QWidget *owner, const QString &name, const QString &caption)
    : TFrm_Base(owner, name, caption, new DataGrid("cxGrid1"))
{
}

// The grid is registered under its own object name, so a caller that passes a special grid must
// have named it before.
TFrm_Base::TFrm_Base(QWidget *owner, const QString &name, const QString &caption, DataGrid *list)
    : Form(owner, name, caption), grid(add(list, list->objectName()))
{
    grid->setTable(&dsData);
    grid->setSelection(DataGrid::Selection::Row);
    setDesignedSize(960, 560);
}

// The steps depend on each other: the columns must be known and the list open before the editors
// are bound, and the usual grid columns are derived from the bound editors.
void TFrm_Base::maintain(const MasterList &list, const LayoutItem &details)
{
    if (list.TableName.trimmed().isEmpty())
        refuseWithError("变量【tableName】未定义，请检查 ...");
    m_list.TableName = list.TableName;
    m_list.unique = list.unique;
    m_list.trimmed = list.trimmed;
    m_list.stampsUpdates = list.stampsUpdates;
    m_list.feedsLookups = list.feedsLookups;
    const Sql wholeTable = "SELECT * FROM " + quotedName(list.TableName);
    // With rereadsRow a saved row is fetched by its Id. If RefreshSQL ends up empty,
    // showSavedRow() reloads the whole list instead.
    m_list.RefreshSQL = list.rereadsRow ? wholeTable + " WHERE Id = :Id" : list.RefreshSQL;
    // The condition matches no row; just the column descriptions are wanted. They are kept apart
    // from the list's fields because InitSQL may select others.
    m_tableFields = query(wholeTable + " WHERE 1 = 0")->fields();

    Column content;
    if (!list.header.children.empty())
        content.add(list.header);
    ToolBar actions;
    for (const LayoutItem &item : list.buttons.children)
        actions.add(item);
    actions.add(Row{Space(4), Grow{lblTip}, btnNew, btnEdit, btnDelete, btnSave, btnBack, btnClose});
    content.add(Grow{grid, 100}).add(panel("pnlComponent", details));
    if (list.aside.children.empty())
        setContent(content.add(actions));
    else
        setContent(Column{Grow{SplitRow{Sized{asideWidth, list.aside}, Grow{content}}}, actions});

    const Sql usualList = wholeTable + " WHERE " + Sql(Conditions(list.where)) + " ORDER BY Id";
    // An InitSQL replaces the usual query entirely, including list.where and the order by Id.
    dsData.open(list.InitSQL.isEmpty() ? usualList : list.InitSQL);
    bindEditors(details);
    grid->setColumns(list.columns.empty() ? listColumns(usualColumns()) : list.columns);
    // Connected after the list was opened, so the first row is put into the editors by the
    // explicit call below.
    dsData.events.afterScroll = [this] { dsDataAfterScroll(); };
    RecordToControls();
    enter(State::Init);
}

// The editor joins no layout but is bound, so its value is saved with the others. Created before
// maintain(), it also gets the checks of bindEditors().
Edit *TFrm_Base::hiddenField(const QString &field, const QVariant &initial)
{
    Edit *editor = edit("edt" + field)->field(field)->initially(initial);
    m_bound << editor;
    return editor;
}

// The editors and buttons are brought up to date here, as the new list may be empty or start at
// another row.
void TFrm_Base::openList(const Sql &sql)
{
    dsData.open(sql);
    RecordToControls();
    SetControlState();
}

/// Binds in reading order, which is also the order of the usual columns and of the messages about empty editors.
void TFrm_Base::bindEditors(const LayoutItem &details)
{
    // Editors from the layout go ahead of those that hiddenField() added earlier.
    m_bound = editorsIn(details) + m_bound;
    for (Editor *editor : std::as_const(m_bound)) {
        const QString field = editor->fieldName();
        const Field *column = findField(m_tableFields, field);
        // A stored editor whose field is in neither the table nor the list stops the window as it
        // opens; otherwise valuesToSave() would silently skip its input.
        if (!column && editor->traits.stored && !dsData.hasField(field))
            throw Error(QString("%1：%2 没有字段 %3").arg(editor->widget()->objectName(), m_list.TableName, field));
        if (column && column->type == FieldType::Text && column->size > 0)
            editor->limitLength(column->size);
    }
}

GridColumns TFrm_Base::usualColumns() const
{
    GridColumns columns;
    for (const Editor *editor : m_bound) {
        // Hidden editors have no caption and so get no column, nor do fields that the list's query
        // does not deliver.
        if (editor->caption().isEmpty() || !dsData.hasField(editor->fieldName()))
            continue;
        columns.push_back(col(editor->fieldName(), bareCaption(*editor)));
        if (isSwitch(*editor))
            columns.back().check();
    }
    return columns;
}

Editor *TFrm_Base::editorOf(const QString &field) const
{
    const auto found = std::ranges::find_if(
        m_bound, [&](const Editor *editor) { return editor->fieldName().compare(field, Qt::CaseInsensitive) == 0; });
    return found == m_bound.end() ? nullptr : *found;
}

// The controls are set first because a disabled widget cannot take the focus and firstInput()
// looks for an enabled one. For a deletion the focus goes to Back, so that a stray key press does
// not confirm it.
void TFrm_Base::enter(State state)
{
    m_state = state;
    SetControlState();
    if (isWriting()) {
        rememberInput();
        firstInput()->setFocus();
    } else if (state == State::Delete)
        btnBack->setFocus();
    else
        grid->setFocus();
}

// Everything is derived from m_state and from whether the list is empty, so this can be repeated
// whenever either may have changed.
void TFrm_Base::SetControlState()
{
    const bool pending = isPending();
    for (Editor *editor : std::as_const(m_bound)) {
        editor->markRequired(isWriting());
        // Editors in a check group are left alone; enabling them here would override the group's
        // tick.
        if (!isInsideCheckGroup(*editor))
            editor->widget()->setEnabled(isWriting());
    }
    // The list is locked while a change is pending, so the user cannot move off the row being
    // edited or deleted.
    enableAll({btnNew, grid}, !pending);
    enableAll({btnEdit, btnDelete}, !pending && !dsData.isEmpty());
    enableAll({btnSave, btnBack}, pending);
    lblTip->colored(isPending() ? colors::alert : colors::note);
    lblTip->setText(isWriting()                ? "提示：红色标签的输入框为必填项。"
                    : m_state == State::Delete ? "提示：保存后删除所选的记录。"
                    : m_state == State::Save   ? "数据保存成功"
                                               : "");
}

void TFrm_Base::RecordToControls()
{
    // Clearing first keeps values of the previous row from staying in editors that the list has no
    // field for, or in all of them when the list is empty.
    clearEditors();
    if (dsData.isEmpty())
        return;
    for (Editor *editor : std::as_const(m_bound)) {
        if (dsData.hasField(editor->fieldName()))
            editor->setValue(dsData.value(editor->fieldName()));
    }
}

void TFrm_Base::clearEditors()
{
    // Dates start at the current time, which is why CheckInput() need not look for empty ones.
    for (Editor *editor : std::as_const(m_bound))
        editor->setValue(editor->kind() == Kind::Date ? QDateTime::currentDateTime() : QVariant());
}

QWidget *TFrm_Base::firstInput() const
{
    for (const Editor *editor : std::as_const(m_bound)) {
        QWidget *widget = editor->widget();
        // A widget without a readOnly property reads as false and so takes input. A button editor
        // qualifies even when its text is read-only.
        const bool takesInput = !widget->property("readOnly").toBool() || editor->kind() == Kind::ButtonEdit;
        if (widget->isEnabled() && widget->isVisibleTo(this) && takesInput)
            return widget;
    }
    // With no usable editor, Save takes the focus.
    return btnSave;
}

void TFrm_Base::dsDataAfterScroll()
{
    // While a change is pending the editors hold what was typed, wherever the list is.
    if (isWriting())
        return;
    // A message such as that of the last save no longer fits once another row is current.
    lblTip->clear();
    RecordToControls();
}

void TFrm_Base::btnNewClick()
{
    clearEditors();
    // Initial values go on top of the cleared state; editors without one stay blank, or at the
    // current time for dates.
    for (Editor *editor : std::as_const(m_bound)) {
        if (editor->traits.initial.isValid())
            editor->reset();
    }
    enter(State::New);
}

void TFrm_Base::btnEditClick()
{
    // The id is fixed at the click, and the write and the reread both go by it.
    editId = Id();
    enter(State::Edit);
}

// This just marks the row. The deletion itself runs when Save is clicked, and Back cancels it.
void TFrm_Base::btnDeleteClick()
{
    editId = Id();
    enter(State::Delete);
}

void TFrm_Base::btnBackClick()
{
    enter(State::Back);
    // Puts the stored values back over whatever was typed.
    RecordToControls();
}

// The checks return no result and write() follows them directly, so a check that objects has to
// leave by an exception. The state then stays pending and the input is kept.
void TFrm_Base::btnSaveClick()
{
    if (m_state == State::Delete) {
        checkBeforeDelete();
    } else {
        checkBeforeSave();
        for (const Unique &unique : m_list.unique)
            refuseDuplicate(unique);
        if (const InputFault fault = CheckInput(); !fault.message.isEmpty())
            refuseWithWarning(fault.message, fault.control);
        for (const auto &[field, value] : valuesToSave())
            refuseBadNumber(findField(m_tableFields, field), value, editorOf(field));
    }
    write();

    // The row is stored now. Should reading it back fail, a second Save must not store it again.
    const State done = m_state;
    enter(State::Save);
    // `done` is passed because enter() has already replaced m_state.
    showSavedRow(done);
    RecordToControls();
    // Repeated because the list may just have lost its last row or gained its first, which decides
    // whether Edit and Delete are enabled.
    SetControlState();
    if (m_list.feedsLookups)
        reloadLookups();
    afterSave(done);
}

bool TFrm_Base::holdsChanges()
{
    return isWriting() && inputValues(m_bound) != m_typedFrom;
}

// All blank required editors are gathered into one message, a line for each, with the first of
// them to receive the focus. An empty message means that the input passed.
TFrm_Base::InputFault TFrm_Base::CheckInput()
{
    QStringList lines;
    QWidget *first = nullptr;
    for (const Editor *editor : std::as_const(m_bound)) {
        if (!editor->traits.required || editor->kind() == Kind::Date || !editor->isBlank())
            continue;
        lines << QString("【%1】不能为空，请输入！").arg(bareCaption(*editor));
        first = first ? first : editor->widget();
    }
    return {lines.join('\r'), first};
}

NamedValues TFrm_Base::valuesToSave() const
{
    NamedValues values;
    for (const Editor *editor : m_bound) {
        const Field *column = findField(m_tableFields, editor->fieldName());
        // Editors for fields that only the list has, or marked as not stored, contribute nothing.
        if (!column || !editor->traits.stored)
            continue;
        // Fields named in `trimmed` lose their outer spaces; the others go through valueFor().
        const bool trims = m_list.trimmed.contains(column->name, Qt::CaseInsensitive);
        values.emplace_back(column->name, trims ? editor->trimmed() : valueFor(*column, *editor));
    }
    return values;
}

void TFrm_Base::refuseDuplicate(const Unique &unique)
{
    // A condition without a colon is taken as a column name, so "Code" becomes a comparison of
    // that column with :Code. One with a colon is used as it stands.
    const QString condition =
        unique.condition.contains(':') ? unique.condition : quotedName(unique.condition) + " = :" + unique.condition;
    const NamedValues values = valuesToSave();
    // An edited row must not count as its own duplicate. For a new row the id is 0, because editId
    // may still hold that of an earlier edit, which would hide a real duplicate.
    const Sql lookUp("SELECT TOP 1 1 FROM " + quotedName(m_list.TableName) + " WHERE (:condition) AND Id <> :ownId",
                     {{"condition", Sql(condition, values)}, {"ownId", m_state == State::Edit ? editId : 0}});
    if (!QueryHasRows(lookUp))
        return;

    // The first marker that is not the session's names the editor whose text replaces %1 and which
    // may get the focus.
    const Editor *editor = editorOf(firstMarkerOf(condition));
    const QString message = QString(unique.message).replace("%1", editor ? editor->text() : QString());
    // For a new row this manner falls through to the warning at the end.
    if (unique.manner == Unique::Manner::InformOnEdit && m_state == State::Edit)
        refuseWithInfo(message, nullptr, unique.caption);
    if (unique.manner == Unique::Manner::Warn)
        refuseWithWarning(message, nullptr, unique.caption);
    // An id without an editor of its own comes from the picker that the details begin with.
    const bool isShown = editor && !editor->caption().isEmpty();
    refuseWithWarning(message, isShown ? editor->widget() : firstInput(), unique.caption);
}

// beforeWrite() comes first, so what it adds to the batch precedes the statement for the row
// itself.
void TFrm_Base::write()
{
    // Drops the stamps that this table has no column for, such as OrgId, as naming them would make
    // the statement fail.
    const auto ofTable = [this](NamedValues values) {
        std::erase_if(values, [this](const NamedValue &value) { return !findField(m_tableFields, value.first); });
        return values;
    };
    SqlBatch batch;
    beforeWrite(batch);
    if (m_state == State::New) {
        const NamedValues values = ofTable(created({{"OrgId", session().orgId}})) + valuesToSave();
        // The new row's id goes into editId, by which showSavedRow() finds it.
        editId = batch.runReturning(batch.insertRow(m_list.TableName, values));
    } else if (m_state == State::Edit) {
        const NamedValues stamp = m_list.stampsUpdates ? ofTable(updated()) : NamedValues();
        batch.updateRow(m_list.TableName, editId, stamp + valuesToSave());
        // An update that changes no row means that somebody deleted it meanwhile, which is
        // reported instead of passing for a save.
        batch.requireChange("该记录已被删除，无法保存 ...").run();
    } else {
        batch.deleteRow(m_list.TableName, editId).run();
    }
}

void TFrm_Base::showSavedRow(State done)
{
    // The whole list is read again when there is no single row to fetch: after a deletion, without
    // a RefreshSQL, or when the list holds no rows.
    if (done == State::Delete || m_list.RefreshSQL.isEmpty() || dsData.isEmpty()) {
        dsData.reload();
        dsData.locate("Id", editId);
    } else if (done == State::New) {
        dsData.refreshNewRow(m_list.RefreshSQL, {{"Id", editId}});
    } else {
        dsData.refreshRow(m_list.RefreshSQL, {{"Id", editId}});
    }
}

} // namespace quvex

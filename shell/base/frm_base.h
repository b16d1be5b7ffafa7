#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex {

/// A look-up that refuses the save when it finds another row.
struct Unique
{
    enum class Manner {
        WarnAndFocus, ///< The focus goes to the editor of the first value that the condition names.
        Warn,         ///< The focus stays.
        InformOnEdit, ///< WarnAndFocus for a new row; an information without focus for an edited one.
    };

    /// A column ("Payment"), or a condition over the values being saved: "OrgId = :myOrgId AND Position = :Position".
    QString condition;
    /// "%1" stands for the first value that the condition names.
    QString message;
    QString caption = "提示";
    Manner manner = Manner::WarnAndFocus;
};

/// What a master list maintains, and how it differs from the usual one.
struct MasterList
{
    QString TableName;
    /// Limits the usual list, which is the whole table in the order of its ids: `.where = "OrgId = :myOrgId"`.
    Sql where = {};
    /// Another list query, as for joined names.
    Sql InitSQL = {};
    /// After a save only that row is read again, from the table; without this the whole list is.
    bool rereadsRow = false;
    /// The same with a query of its own, which has the marker :Id.
    Sql RefreshSQL = {};
    std::vector<Unique> unique = {};
    /// Columns that are looked up and stored without the blanks around their text.
    QStringList trimmed = {};
    /// Without them: `listColumns` of one column for each editor, under its caption.
    GridColumns columns = {};
    /// False leaves UpdateId, UpdateBy and UpdateTime alone.
    bool stampsUpdates = true;
    /// The table is one of the shared lookups (lookups.h), which a save then reloads.
    bool feedsLookups = false;
    /// Above the list, as for a search box. Its editors are not bound to fields.
    Row header = {};
    /// Further buttons, at the left of the six.
    Row buttons = {};
    /// At the left of the list and the details, as for a tree that narrows the list. Its editors are not bound either.
    Column aside = {};
};

/// `columns`, then who created and who last changed the row. `updated` may be "最后更新".
GridColumns withAuditColumns(GridColumns columns, const QString &updated = "更新");
/// The same behind "ID".
GridColumns listColumns(const GridColumns &columns, const QString &updated = "更新");

/// The editor of one table: a list above the editors of its focused row, and the buttons New, Edit, Delete, Save, Back
/// and Close. A master list is a declaration in its constructor:
///
///     maintain({.TableName = "BS_Unit_List", .unique = {{"Unit", "单位已存在，不可重复 ..."}}},
///              FieldGrid{Row{edit("edtUnit", "计量单位")->required()}, Row{edit("edtRemark", "备注信息")}});
///
/// Every editor among the details shows the field that its name names. If that is a column of the table, the editor
/// takes no more text than the column holds and is saved into it. New rows also get OrgId, where the table has it.
class TFrm_Base : public Form
{
public:
    enum class State { Init, New, Edit, Delete, Save, Back };

    TFrm_Base(QWidget *owner, const QString &name, const QString &caption);

    State DML() const { return m_state; }
    /// New or Edit.
    bool isWriting() const { return m_state == State::New || m_state == State::Edit; }
    /// New, Edit or Delete: only Save or Back leads on.
    bool isPending() const { return isWriting() || m_state == State::Delete; }
    /// Of the focused row; 0 when the list is empty.
    qint64 Id() const { return dsData.id(); }

protected:
    /// What is wrong with the input, and where; nothing when the message is empty.
    struct InputFault
    {
        QString message = {};
        QWidget *control = nullptr;
    };

    TFrm_Base(QWidget *owner, const QString &name, const QString &caption, DataGrid *list);

    /// Lays the window out and loads the list. The last thing that a constructor does.
    void maintain(const MasterList &list, const LayoutItem &details);
    /// A bound value that the user does not see, such as the id behind a picked name.
    Edit *hiddenField(const QString &field, const QVariant &initial = 0);
    /// Binds an editor that stands outside the details, as among the buttons. Call it before maintain().
    void bindToo(Editor *editor) { m_bound << editor; }
    /// Shows the rows of another query, as after a search.
    void openList(const Sql &sql);

    // Saving, step by step. A step refuses with refuseWithWarning() and its like; the window then stays as it is.

    /// The window's own checks of a new or edited row, before the `unique` look-ups.
    virtual void checkBeforeSave() {}
    /// Reports the empty required editors, after the look-ups. Add further checks only when this finds nothing.
    virtual InputFault CheckInput();
    virtual void checkBeforeDelete() {}
    /// Statements that precede the insert, update or delete (see `DML`) in its transaction.
    virtual void beforeWrite(SqlBatch &) {}
    /// What the editors hold, by column. Add to it or overrule it: `TFrm_Base::valuesToSave() + NamedValues{...}`.
    virtual NamedValues valuesToSave() const;
    /// The row is stored (`done` is New, Edit or Delete) and the list shows it.
    virtual void afterSave(State /*done*/) {}

    // Overrides of these call the inherited one first.

    virtual void btnNewClick();
    virtual void btnEditClick();
    virtual void btnDeleteClick();
    virtual void btnSaveClick();
    virtual void btnBackClick();
    /// Applies `DML` to labels, editors, buttons and the list.
    virtual void SetControlState();
    /// Fills the editors from the focused row, or empties them.
    virtual void RecordToControls();

    DataSet dsData{"dsData"};
    /// The row being edited or deleted; after a save, the saved one.
    qint64 editId = 0;

    DataGrid *const grid;
    Label *const lblTip = label("lblTip");
    Button *const btnNew = button("btnNew", "新 增(&N)", [this] { btnNewClick(), rememberInput(); });
    Button *const btnEdit = button("btnEdit", "修 改(&E)", [this] { btnEditClick(), rememberInput(); });
    Button *const btnDelete = button("btnDelete", "删 除(&D)", [this] { btnDeleteClick(); });
    Button *const btnSave = button("btnSave", "保 存(&S)", [this] { btnSaveClick(); })->primary();
    Button *const btnBack = button("btnBack", "返 回(&B)", [this] {
        if (askBeforeLeaving() == Leaving::Go && isPending())
            btnBackClick();
    });
    Button *const btnClose = closeButton();

    /// New or Edit, and an editor holds another value than when it began.
    bool holdsChanges() override;
    void saveChanges() override { btnSaveClick(); }
    /// What the editors hold now is what leaving compares with. New and Edit call it once they have filled them.
    void rememberInput() { m_typedFrom = inputValues(m_bound); }

private:
    void bindEditors(const LayoutItem &details);
    GridColumns usualColumns() const;
    Editor *editorOf(const QString &field) const;
    void enter(State state);
    void clearEditors();
    QWidget *firstInput() const;
    void dsDataAfterScroll();
    void refuseDuplicate(const Unique &unique);
    void write();
    void showSavedRow(State done);

    MasterList m_list;
    Fields m_tableFields;
    QList<Editor *> m_bound;
    State m_state = State::Init;
    QVariantList m_typedFrom;
};

} // namespace quvex

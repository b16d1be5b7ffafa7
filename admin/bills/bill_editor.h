#pragma once

#include "admin/bills/bill_kind.h"
#include "admin/bills/bill_lines.h"
#include "admin/bills/bill_state.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex::admin {

/// The base of the seven bill-entry windows: the list of open bills on the left; buttons, status stamp, head and lines
/// of the focused one on the right. It owns the modes, the re-checks of the bill's state, the save as one transaction
/// and the submission. A window declares its parts, overrides the hooks it needs, and ends its constructor with
/// `start()`. See docs/bills.md.
class BillEditor : public Form
{
public:
    /// Delete only marks the bill: Save carries the deletion out, Back leaves it.
    enum class Mode { Viewing, New, Edit, Delete };

    Mode mode() const { return m_mode; }
    bool isWriting() const { return m_mode == Mode::New || m_mode == Mode::Edit; }
    const BillKind &kind() const { return m_kind; }

    /// The list's row of the bill being shown, edited or deleted. No row in New, and while the list is empty.
    DataRow bill() const { return m_mode == Mode::New ? DataRow() : m_list.current(); }
    qint64 billId() const { return bill().id(); }
    QString billNumber() const { return bill().text(m_kind.numberField); }
    /// The ApproveStatus of `bill()`; a draft's when there is none.
    QString billState() const;

    /// The lines as shown and edited.
    MemoryTable &lines() { return m_lines; }
    const MemoryTable &lines() const { return m_lines; }
    DataGrid *lineGrid() const { return m_lineGrid; }
    DataGrid *listGrid() const { return m_listGrid; }

protected:
    struct Texts
    {
        QString stateChanged = "此单据状态已改变,请刷新重试...";
        QString submitQuestion = "是否提交单据？请选择 ...";
        QString stateChangedOnSubmit = {}; ///< Where it differs from `stateChanged`.
    };

    /// The list reads "SELECT A.*<columns> FROM <head table> A <joins> WHERE <scope> AND <open or search>".
    struct List
    {
        GridColumns grid;
        QString columns = {}; ///< Beyond A.*: "B.MoneyDigit, B.Remark2".
        QString joins = {};
        QString scope = {};    ///< Holds for every listed bill: "A.OrgId = :myOrgId".
        QString alsoOpen = {}; ///< Lists further bills beside those in `state::Open`.
        bool newestFirst = false;
        QString statusField = "ApproveStatus"; ///< Names the stamp; its column turns red for a bill that came back.

        /// What a search finds, in any state: "A.BillNo LIKE :text OR A.SupName LIKE :text". Without it the list has
        /// neither search box nor refresh button.
        QString search = {};
        QString emptySearch = {}; ///< What a search for nothing finds, when not the open bills.
        int searchLimit = 0;
        std::optional<bool> searchNewestFirst = {}; ///< Where it differs from `newestFirst`.
    };

    struct Lines
    {
        Fields fields;
        /// Reads the lines of bill `:id` in their order. Its columns fill the fields of the same names.
        QString sql;
        GridColumns grid;
        /// The fields that `lineValues` writes to the columns of the same names.
        QStringList stored = {};
    };

    BillEditor(QWidget *owner, const BillKind &kind, const QString &caption, const Texts &texts);
    ~BillEditor() override;

    // Declaring the window

    void setList(const List &list);
    /// Every editor in the layout shows the list's column of its field, is enabled only while writing, and is reset by
    /// New. It is also stored, unless it is `notStored()` or shows the number or the state.
    void setHead(const LayoutItem &head);
    /// `buttons` stand below the grid, and only while writing.
    void setLines(const Lines &lines, const LayoutItem &buttons);
    /// Further buttons before 提交; enable them in `updateControls`.
    void addCommands(const QList<Button *> &buttons) { m_commands << buttons; }
    /// Lays the window out, opens the list and shows its first bill.
    void start();

    /// "添加明细" and "删除明细" for `setLines`. Without a handler they append a line, or remove the focused one.
    Button *insertLineButton(Handler handler = {});
    Button *deleteLineButton(Handler handler = {});
    /// A key that works anywhere in the window while writing. What is being typed into a cell is stored first.
    void lineKey(const QKeySequence &key, Handler handler);
    /// Keeps the line grid's columns as the user arranges them, in the organisation's folder "layout\<menuCode>".
    /// Returns the item "清除格式", for the grid's menu.
    Action *keepLineLayout(const QString &menuCode);

    // Hooks

    /// The head's editors have been filled from `bill`, or reset when it is no row: take over whatever else it holds.
    virtual void showHead(const DataRow & /*bill*/) {}
    /// `line` has just been copied from `stored`, a row of `Lines::sql`. No events of `lines()` run meanwhile.
    virtual void lineLoaded(const DataRow & /*line*/, const DataRow & /*stored*/) {}
    /// Read in the same call as the lines of bill `id`, a value or the identity of a head that the same call writes;
    /// their rows come to linesLoaded, in the same order.
    virtual std::vector<Sql> readWithLines(const Sql & /*id*/) const { return {}; }
    /// The stored lines are in: append rows that come from elsewhere. No events run meanwhile either.
    virtual void linesLoaded(const std::vector<Rows> & /*readWithLines*/) {}
    /// The mode or the bill has changed, and the base has set its own controls.
    virtual void updateControls() {}
    /// New has emptied the window: set today's dates, a first line, the focus.
    virtual void beginNew() {}
    /// Edit has been granted, and the line grid has the focus.
    virtual void beginEdit() {}

    /// Refuse here what must not be saved. Not called for a deletion.
    virtual void checkInput() = 0;
    /// Adds conditions that must still hold when the save of an Edit begins to write, such as an unchanged version.
    virtual void guardEdit(SqlBatch & /*batch*/) const {}
    /// The columns of the head that New and Edit write: those of its stored editors. Add ids and, in New, constants.
    /// The base adds the number, the first state and the audit columns.
    virtual NamedValues headValues() const;
    /// The columns of a line apart from HeadId: `Lines::stored`. `position` counts the written lines from 1.
    virtual NamedValues lineValues(const DataRow &line, int position) const;
    /// Adds what follows the head's insert or update to the batch: all stored lines are replaced by those of the
    /// window. In New, `headId` and `number` are what the batch itself makes of them.
    virtual void writeLines(SqlBatch &batch, const Sql &headId, const Sql &number);
    /// Adds the deletion to the batch: the bill's lines, its head, and a flow that rejected it. May still ask or
    /// refuse.
    virtual void writeDeletion(SqlBatch &batch);

    /// Submit runs these in their order; each of the first two may refuse.
    virtual void beforeSubmitQuestion() {}
    virtual void beforeSubmit() {}
    /// `billState()` is what the workflow made it, which may be approved. The bill is read again afterwards.
    virtual void afterSubmit() {}

    // For hooks and handlers

    /// Runs `check` on each line (that passes `counts`), numbering them from 1.
    void checkLines(const std::function<void(const LineCheck &)> &check, const RowTest &counts = {});
    /// One insert of these lines with their `lineValues`.
    void insertLines(SqlBatch &batch, const Sql &headId, const std::vector<DataRow> &lines) const;
    /// Appends a copy of the focused line and focuses its `column`. The fields in `except` get a new line's defaults.
    DataRow copyLine(const QString &column, const QStringList &except = {});
    /// Reads the list again and returns to the same bill.
    void reloadList();
    /// Reads the shown bill again, head and lines, and keeps the place in the lines.
    void reloadBill();
    /// Reads the lines again as they are stored.
    void reloadLines();

    Button *btnNew;
    Button *btnEdit;
    Button *btnDelete;
    Button *btnSave;
    Button *btnBack;
    Button *btnSubmit;
    Button *btnClose;

    /// New or Edit, and the head or the lines differ from what they were when it began.
    bool holdsChanges() override;
    void saveChanges() override { save(); }

private:
    void FormShow() override;
    /// From now on, a change of the head or the lines is one that leaving asks about.
    void rememberInput() { m_typedFrom = inputValues(m_headEditors, &m_lines); }
    LayoutItem listColumn();
    Sql listSql(const Sql &filter, bool newestFirst = false, int limit = 0) const;
    Sql openBills() const;
    void changeList(const Handler &change);
    void search();
    void showBill();
    std::vector<Sql> linesReads(const Sql &id) const;
    void setMode(Mode mode);
    void applyMode();

    void requireState(const QStringList &states, const QString &refusal) const;
    void newBill();
    void editBill();
    void deleteBill();
    void back();
    void save();
    void saveNew();
    void saveEdit();
    void saveDeletion();
    void submit();
    void appendLine();
    void beginFirstLine(const QWidget *from, const QWidget *to);

    const BillKind &m_kind;
    const Texts m_texts;
    Mode m_mode = Mode::Viewing;

    std::optional<List> m_listDeclaration;
    DataSet m_list{"dsList"};
    DataGrid *m_listGrid;
    Edit *m_search = nullptr;
    QWidget *m_listPanel = nullptr;
    bool m_listIsChanging = false;

    LayoutItem m_head = Column{};
    QList<Editor *> m_headEditors;
    QList<Button *> m_commands;
    Picture *m_stamp;
    Label *m_modeTip;

    MemoryTable m_lines;
    QString m_linesSql;
    QStringList m_storedFields;
    DataGrid *m_lineGrid;
    QWidget *m_lineButtons = nullptr;
    bool m_beginsFirstLine = false;
    QMetaObject::Connection m_focusWatch;
    QVariantList m_typedFrom;
    /// The lines of a bill just saved, read with its list row.
    struct ReadAhead
    {
        qint64 id = 0;
        std::vector<Rows> reads;
    };
    std::optional<ReadAhead> m_readAhead;
};

} // namespace quvex::admin

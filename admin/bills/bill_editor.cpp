// What the bill editor shows: its list, head and lines. Its commands are in bill_editor_commands.cpp.

#include "admin/bills/bill_editor.h"

#include "admin/workflow/workflow.h"
#include "platform/core/files.h"
#include "platform/ui/skin.h"
#include "shell/session/session.h"

#include <QApplication>
#include <QFile>
#include <QScopedValueRollback>

namespace quvex::admin {

namespace {

// The list panel keeps this width; the bill beside it takes whatever the window has left.
constexpr int ListWidth = 340;

} // namespace

// Creates the controls only. A window then declares its list, head and lines, and calls `start()`
// to lay them out. `m_kind` is a reference, so the kind must outlive the window.
BillEditor::BillEditor(QWidget *owner, const BillKind &kind, const QString &caption, const Texts &texts)
    : Form(owner, kind.formName(), caption), btnNew(button("btnNew", "新增(&N)", [this] { newBill(); })),
      btnEdit(button("btnEdit", "修改(&E)", [this] { editBill(); })),
      btnDelete(button("btnDelete", "删除(&D)", [this] { deleteBill(); })),
      btnSave(button("btnSave", "保存(&S)", [this] { save(); })->primary()),
      btnBack(button("btnBack", "返回(&B)", [this] { back(); })),
      btnSubmit(button("btnSubmit", "提交(&S)", [this] { submit(); })->primary()),
      btnClose(closeButton("btnClose", "关闭(&X)")), m_kind(kind), m_texts(texts),
      m_listGrid(add(new DataGrid("cxGridListDBTableView1", &m_list), "cxGridListDBTableView1")),
      m_stamp(picture("imgStatus")->fixedSize(104, 40)), m_modeTip(label("lblModeTip")->colored(colors::alert)),
      m_lineGrid(add(new DataGrid("tbLine", &m_lines), "tbLine"))
{
    m_lineGrid->fixRowOrder();
    // The signal reports focus changes of the whole application, so `beginFirstLine` sorts out
    // those that concern this window.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *from, QWidget *to) { beginFirstLine(from, to); });
}

// The focus moves while the widgets go, and the head they belong to is gone by then.
BillEditor::~BillEditor()
{
    // QObject would drop the connection only in its own destructor, after the members of this
    // class are destroyed.
    disconnect(m_focusWatch);
}

// Reads the list's copy of the state, which may be stale; `requireState` asks the server before a
// command acts on it.
QString BillEditor::billState() const
{
    return bill() ? bill().text("ApproveStatus") : state::Draft;
}

// The list

void BillEditor::setList(const List &list)
{
    // `listSql`, `search` and `showBill` read this declaration without testing for it, so
    // `setList` must come before `start()`.
    m_listDeclaration.emplace(list);
    m_listGrid->setColumns(list.grid);
    if (m_listGrid->hasColumn(list.statusField)) {
        // The field name is copied into the test, which outlives the parameter `list`.
        const auto cameBack = [field = list.statusField](const DataRow &row) {
            return row.text(field) == state::Rejected || row.text(field) == state::Revising;
        };
        m_listGrid->column(list.statusField).styleIf(cameBack, CellLook::red());
    }

    // Deaf while the list is being read, so that passing rows load nothing, and outside Viewing,
    // so that no other bill replaces the input.
    m_listGrid->onRowFocused([this](const DataRow &) {
        if (!m_listIsChanging && m_mode == Mode::Viewing)
            showBill();
    });
    // A new bill is stored with FlowId 0 and has no flow to show yet.
    m_listGrid->onDoubleClick([this](const DataRow &row) {
        if (row.id("FlowId") > 0)
            ShowBillFlowView(this, row.id("FlowId"));
    });
    on(m_listGrid, &DataGrid::sortingChanged, [this] { m_listGrid->focusRow(0); });
    m_listGrid->contextMenu()->addAction(action("mniLCopy", "复制", [this] { m_listGrid->copyCell(); }));
}

// Without a declared search `m_search` stays null, which `FormShow` takes as the sign to focus the
// grid instead.
LayoutItem BillEditor::listColumn()
{
    if (m_listDeclaration->search.isEmpty())
        return Column{m_listGrid};
    m_search = searchEdit("edtSearch", {}, [this] { search(); })->placeholder("输入关键字");
    return Column{m_search, m_listGrid, button("btnRefresh", "刷新数据", [this] { reloadList(); })};
}

// Builds both the whole list and, with a filter on A.Id, the single row that `reloadBill` and
// `saveNew` read back, so that both have the same columns. A limit of 50 with `newestFirst` gives
// "SELECT TOP 50 A.* ... ORDER BY A.<number> DESC"; a limit of 0 leaves TOP out.
Sql BillEditor::listSql(const Sql &filter, bool newestFirst, int limit) const
{
    const List &list = *m_listDeclaration;
    return Sql("SELECT :top :columns FROM :table A :joins WHERE :filter ORDER BY :order",
               {{"top", Sql(limit > 0 ? QString("TOP %1").arg(limit) : QString())},
                {"columns", Sql(list.columns.isEmpty() ? "A.*" : "A.*, " + list.columns)},
                {"table", Sql(m_kind.table)},
                {"joins", Sql(list.joins)},
                {"filter", Conditions(m_kind.condition()).addIf(!list.scope.isEmpty(), list.scope).add(filter)},
                {"order", Sql("A." + m_kind.numberField + (newestFirst ? " DESC" : ""))}});
}

Sql BillEditor::openBills() const
{
    const Sql open("A.ApproveStatus IN (:open)", {{"open", state::Open}});
    const QString &also = m_listDeclaration->alsoOpen;
    return also.isEmpty() ? open : open + (" OR (" + also + ")");
}

/// The list passes over several rows while it changes; only the one at which it ends is shown.
void BillEditor::changeList(const Handler &change)
{
    {
        // The rollback clears the flag even when `change` throws; otherwise the list would ignore
        // its focused row from then on.
        const QScopedValueRollback changing(m_listIsChanging, true);
        change();
    }
    showBill();
}

// A blank box brings back the open bills, or what `emptySearch` declares; any other text searches
// without regard to the state. The search's own order and limit apply in both cases.
void BillEditor::search()
{
    const List &list = *m_listDeclaration;
    Sql filter(list.search, {{"text", containing(m_search->trimmed())}});
    if (m_search->isBlank())
        filter = list.emptySearch.isEmpty() ? openBills() : list.emptySearch;
    changeList(
        [&] { m_list.open(listSql(filter, list.searchNewestFirst.value_or(list.newestFirst), list.searchLimit)); });
}

void BillEditor::reloadList()
{
    changeList([this] {
        // Goes out of scope inside the handler, while `m_listIsChanging` still holds, so returning
        // to the row does not load a bill in addition to the one `changeList` shows.
        const KeepPosition keep(m_listGrid, "Id");
        m_list.reload();
    });
}

// Refreshes one row instead of the list. The position is kept outside `changeList` because the
// lines are refilled by the `showBill` at its end.
void BillEditor::reloadBill()
{
    const KeepPosition keep(m_lineGrid);
    changeList([this] { m_list.refreshRow(listSql(Sql("A.Id = :id", {{"id", billId()}}))); });
}

// Head and lines

void BillEditor::setHead(const LayoutItem &head)
{
    // The editors found in the layout are the ones that are filled, enabled, stored and compared
    // for changes; one left out of it takes part in none of this.
    m_head = head;
    m_headEditors = editorsIn(head);
}

// Must run before `start()`, which places `m_lineButtons` in the layout and reaches `applyMode`,
// where the panel is used without a test.
void BillEditor::setLines(const Lines &lines, const LayoutItem &buttons)
{
    m_lines.create(lines.fields);
    m_linesSql = lines.sql;
    m_storedFields = lines.stored;
    m_lineGrid->setColumns(lines.grid);
    m_lineButtons = panel("pnlBottom", buttons);
}

// Belongs at the end of the window's own constructor: showing the first bill calls virtual hooks,
// and from the base constructor the window's overrides would not be reached.
void BillEditor::start()
{
    ToolBar commands{btnNew, btnEdit, btnDelete, btnSave, btnBack, Space(8), m_modeTip, Stretch{}, m_stamp, Stretch{}};
    for (Button *command : std::as_const(m_commands))
        commands.add(command);
    commands.add(btnSubmit).add(btnClose);

    m_listPanel = panel("pnlList", listColumn());
    const Column bill{m_head, Grow(m_lineGrid), m_lineButtons};
    setContent(Column{commands, Grow(SplitRow{Sized(ListWidth, m_listPanel), Grow(bill)})});
    setDesignedSize(1280, 640);
    // Comes last because it ends in `applyMode`, which needs the panels made above.
    changeList([this] { m_list.open(listSql(openBills(), m_listDeclaration->newestFirst)); });
}

void BillEditor::FormShow()
{
    if (m_search)
        m_search->setFocus();
    else
        m_listGrid->setFocus();
}

// Fills the head from the list's row, then reads the lines, which ends in `applyMode`. In New, or
// with an empty list, there is no row: the editors are reset and the draft's stamp is shown.
void BillEditor::showBill()
{
    const DataRow row = bill();
    for (Editor *editor : std::as_const(m_headEditors)) {
        // An editor that is not stored may have no column in the list; it is reset rather than
        // asked for a missing field.
        if (row && (editor->traits.stored || m_list.hasField(editor->fieldName())))
            editor->setValue(row.value(editor->fieldName()));
        else
            editor->reset();
    }
    const QString status = row ? row.text(m_listDeclaration->statusField) : state::Draft;
    m_stamp->load(session().localOrgPath("imgs\\status\\" + status + ".png"));
    showHead(row);
    reloadLines();
}

// The lines' own query stands first, and `reloadLines` relies on that when it splits the results.
std::vector<Sql> BillEditor::linesReads(const Sql &id) const
{
    std::vector<Sql> reads{Sql(m_linesSql, {{"id", id}})};
    std::ranges::move(readWithLines(id), std::back_inserter(reads));
    return reads;
}

void BillEditor::reloadLines()
{
    m_lineGrid->cancelEdit();
    // Should the query fail, no lines are better than those of the bill shown before.
    m_lines.clear();
    if (bill()) {
        // `saveNew` has already read the lines of the bill it stored. They are used only for that
        // id and only once; any other bill is queried here.
        std::vector<Rows> reads = m_readAhead && m_readAhead->id == billId()
                                      ? std::move(m_readAhead->reads)
                                      : queryAll(linesReads(Sql::value("id", billId())));
        m_readAhead.reset();
        const Rows stored = reads.front();
        // What remains are the results of `readWithLines`, in its order, as `linesLoaded` expects
        // them.
        reads.erase(reads.begin());
        const auto silence = m_lines.silentUpdate();
        m_lines.refill(stored.table());
        // Line n of the refilled table is paired with stored row n, so the hook can take over
        // columns that have no field of their own.
        for (int row = 0; row < stored.size(); ++row)
            lineLoaded(m_lines.rowById(row), stored[row]);
        linesLoaded(reads);
        m_lines.first();
    }
    // Comes after the lines because whether 提交 is enabled depends on there being any.
    applyMode();
}

// For changes of mode that keep the shown bill. `newBill` and `back` set `m_mode` themselves and
// go through `showBill`, as the contents change too.
void BillEditor::setMode(Mode mode)
{
    m_mode = mode;
    applyMode();
}

void BillEditor::applyMode()
{
    const bool viewing = m_mode == Mode::Viewing;
    // In New, Edit and Delete this is false, which leaves 保存 and 返回 as the base's enabled commands
    // besides closing.
    const bool editable = viewing && bill() && state::Editable.contains(billState());
    enableAll({btnNew, m_listPanel}, viewing);
    enableAll({btnEdit, btnDelete}, editable);
    enableAll({btnSave, btnBack}, !viewing);
    btnSubmit->setEnabled(editable && !m_lines.isEmpty());

    for (Editor *editor : std::as_const(m_headEditors)) {
        editor->widget()->setEnabled(isWriting());
        editor->markRequired(isWriting());
    }
    m_lineGrid->setEnabled(m_mode != Mode::Delete);
    // Nothing is deleted before 保存, and the window says so at once.
    m_modeTip->setText(m_mode == Mode::Delete ? "提示：此单据已标记删除，保存后删除，返回则保留。" : QString());
    m_lineGrid->setEditable(isWriting());
    m_lineGrid->setSelection(isWriting() ? DataGrid::Selection::Cell : DataGrid::Selection::Row);
    m_lineButtons->setVisible(isWriting());
    enableAll({component("mniDelItem")}, isWriting());
    // Runs last, so a window can override what the base has just set.
    updateControls();
}

// Working on the lines

Button *BillEditor::insertLineButton(Handler handler)
{
    if (handler)
        return button("btnInsert", "添加明细(&A)", std::move(handler));
    // Stays false for a window with its own handler, which keeps `beginFirstLine` from appending
    // there.
    m_beginsFirstLine = true;
    return button("btnInsert", "添加明细(&A)", [this] { appendLine(); });
}

void BillEditor::appendLine()
{
    m_lines.append(NamedValues{});
    m_lineGrid->setFocus();
}

/// A new bill's head leads into its lines: coming to them from the head with no line yet begins the first, where a line
/// needs nothing but to be appended. A window whose lines come from a choice or a check leaves that to 添加明细.
void BillEditor::beginFirstLine(const QWidget *from, const QWidget *to)
{
    // `isAncestorOf` is false for the widget itself, hence the comparison. A null widget, as when
    // the focus comes from another application, lies in no area.
    const auto isIn = [](const QWidget *widget, const QWidget *area) {
        return widget && (widget == area || area->isAncestorOf(widget));
    };
    const auto inHead = [&](const QWidget *widget) {
        return std::ranges::any_of(m_headEditors, [&](const Editor *editor) { return isIn(widget, editor->widget()); });
    };
    if (m_mode == Mode::New && m_beginsFirstLine && m_lines.isEmpty() && isIn(to, m_lineGrid) && inHead(from)) {
        // A line that begins by itself holds nothing that leaving could lose.
        const bool unchanged = !holdsChanges();
        appendLine();
        if (unchanged)
            rememberInput();
    }
}

// Has a side effect: the open cell is committed first, so that the comparison sees its value.
// Viewing and Delete hold no input and answer false.
bool BillEditor::holdsChanges()
{
    if (!isWriting())
        return false;
    // What is being typed into a cell counts, and a cell that does not take it is a change that would be lost.
    return !m_lineGrid->commitEdit() || inputValues(m_headEditors, &m_lines) != m_typedFrom;
}

Button *BillEditor::deleteLineButton(Handler handler)
{
    const Handler deleteLine = [this, handler = std::move(handler)] {
        if (!isWriting() || m_lines.isEmpty())
            return;
        // Ends the cell's edit before its line goes, so that the typed value is dropped with it.
        m_lineGrid->cancelEdit();
        handler ? handler() : m_lines.removeCurrent();
    };
    // The grid's menu offers it too, for a clerk whose hands are on the lines.
    m_lineGrid->contextMenu()->addAction(action("mniDelItem", "删除明细", deleteLine));
    return button("btnDelItem", "删除明细(&R)", deleteLine);
}

// The handler does not run when the open cell refuses its value.
void BillEditor::lineKey(const QKeySequence &key, Handler handler)
{
    shortcut(key, [this, handler = std::move(handler)] {
        if (isWriting() && m_lineGrid->commitEdit())
            handler();
    });
}

DataRow BillEditor::copyLine(const QString &column, const QStringList &except)
{
    if (m_lines.isEmpty())
        refuseWithWarning("当前无数据可复制，请检查 ...", nullptr, "提示");

    NamedValues values = m_lines.current().values();
    // A field left out here is not passed to `append` and so starts with a new line's default.
    // Case is ignored: "price" also excludes "Price".
    std::erase_if(values, [&](const NamedValue &value) { return except.contains(value.first, Qt::CaseInsensitive); });
    const DataRow copy = m_lines.append(values);
    m_lineGrid->focusCell(copy, column);
    m_lineGrid->setFocus();
    return copy;
}

// Positions count only the lines that pass. If the second of three lines does not count, the third
// is checked as number 2.
void BillEditor::checkLines(const std::function<void(const LineCheck &)> &check, const RowTest &counts)
{
    int position = 0;
    for (const DataRow &line : m_lines.rows(counts))
        check(LineCheck(m_lineGrid, line, ++position));
}

// Call it after `setLines`, as the stored layout is applied to columns that must exist. It is
// restored before the signal is connected, so restoring does not write the file again.
Action *BillEditor::keepLineLayout(const QString &menuCode)
{
    const QString path = session().localOrgPath("layout\\" + menuCode + "\\" + m_lineGrid->objectName() + ".ini");
    if (QFile::exists(path))
        m_lineGrid->restoreLayout(readFile(path));
    on(m_lineGrid, &DataGrid::layoutChanged, [this, path] { writeFile(path, m_lineGrid->saveLayout()); });
    // Removes only the file: the grid on screen stays as arranged, and a later change of layout
    // writes the file anew. With no file to remove, no message appears.
    return action("mniClearLayout", "清除格式", [path] {
        if (QFile::remove(path))
            showInfo("自定义格式清除成功。");
    });
}

} // namespace quvex::admin

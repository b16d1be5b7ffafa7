// The commands of the bill editor. Each asks the server for the bill's state first, because another user may have
// changed it since the list was read, and each write checks it once more inside its transaction.

#include "admin/bills/bill_editor.h"

#include "admin/bills/bill_store.h"
#include "admin/workflow/workflow.h"

#include <QScopeGuard>

namespace quvex::admin {

namespace {

/// No column of a head takes NULL, except a date.
QVariant storedValue(const Editor &editor)
{
    const QVariant value = editor.value();
    if (value.isValid() || editor.kind() == Editor::Kind::Date)
        return value;
    return editor.kind() == Editor::Kind::Lookup ? QVariant(QString("")) : QVariant(0);
}

} // namespace

void BillEditor::requireState(const QStringList &states, const QString &refusal) const
{
    if (!states.contains(readBill(m_kind, billNumber()).state))
        refuseWithInfo(refusal);
}

void BillEditor::newBill()
{
    m_mode = Mode::New;
    showBill();
    const auto takesInput = [](const Editor *editor) { return !editor->widget()->property("readOnly").toBool(); };
    if (const auto first = std::ranges::find_if(m_headEditors, takesInput); first != m_headEditors.end())
        (*first)->widget()->setFocus();
    beginNew();
    rememberInput();
}

void BillEditor::editBill()
{
    requireState(state::Editable, m_texts.stateChanged);
    setMode(Mode::Edit);
    m_lineGrid->setFocus();
    beginEdit();
    rememberInput();
}

void BillEditor::deleteBill()
{
    if (billState() == state::Revising)
        refuseWithWarning("当前状态不允许删除！");
    requireState(state::Deletable, m_texts.stateChanged);
    setMode(Mode::Delete);
}

void BillEditor::back()
{
    if (askBeforeLeaving() != Leaving::Go || m_mode == Mode::Viewing)
        return;
    const KeepPosition keep(m_lineGrid);
    m_mode = Mode::Viewing;
    showBill();
    // The button that had the focus is disabled now.
    m_listGrid->setFocus();
}

// Saving. The window leaves its mode as soon as the batch is stored: a failure to read the bill back must not invite
// a second save. A new bill is read back in the call that writes it.

void BillEditor::save()
{
    if (m_mode == Mode::Delete)
        return saveDeletion();
    if (!m_lineGrid->commitEdit())
        return;
    m_lines.post();
    checkInput();
    m_mode == Mode::New ? saveNew() : saveEdit();
}

void BillEditor::saveNew()
{
    const NamedValues head = headValues();
    SqlBatch batch;
    const Sql number = takeBillNumber(batch, m_kind);
    const Sql headId = batch.insertRow(
        m_kind.table,
        created(head + NamedValues{{m_kind.numberField, number}, {"ApproveStatus", state::Draft}, {"FlowId", 0}}));
    writeLines(batch, headId, number);
    std::vector<Sql> reads = linesReads(headId);
    reads.insert(reads.begin(), listSql(Sql("A.Id = :id", {{"id", headId}})));
    auto [id, read] = batch.runReturning(headId, reads);

    setMode(Mode::Viewing);
    // The row lives in its result, which must outlive the list's copy of it.
    const Rows listRow = read.front();
    const DataRow stored = listRow[0];
    read.erase(read.begin());
    m_readAhead = ReadAhead{id, std::move(read)};
    const auto forget = qScopeGuard([this] { m_readAhead.reset(); });
    const KeepPosition keep(m_lineGrid);
    changeList([&] {
        if (stored)
            m_list.appendCopy(stored);
    });
}

void BillEditor::saveEdit()
{
    requireState(state::Editable, m_texts.stateChanged);
    SqlBatch batch;
    guardEdit(batch);
    changeState(batch, m_kind, billNumber(), state::Editable, updated(headValues()), m_texts.stateChanged);
    writeLines(batch, Sql::value("id", billId()), Sql::value("number", billNumber()));
    batch.run();

    setMode(Mode::Viewing);
    reloadBill();
}

void BillEditor::saveDeletion()
{
    requireState(state::Deletable, m_texts.stateChanged);
    SqlBatch batch;
    batch.require(Sql("EXISTS (SELECT 1 FROM :table WHERE Id = :id AND ApproveStatus IN (:states))",
                      {{"table", Sql(m_kind.table)}, {"id", billId()}, {"states", state::Deletable}}),
                  m_texts.stateChanged);
    writeDeletion(batch);
    batch.run();

    setMode(Mode::Viewing);
    reloadList();
}

NamedValues BillEditor::headValues() const
{
    const QStringList ownedByBase = {m_kind.numberField, "ApproveStatus"};
    NamedValues values;
    for (const Editor *editor : m_headEditors)
        if (editor->traits.stored && !ownedByBase.contains(editor->fieldName(), Qt::CaseInsensitive))
            values.emplace_back(editor->fieldName(), storedValue(*editor));
    return values;
}

NamedValues BillEditor::lineValues(const DataRow &line, int) const
{
    return storedValues(line, m_storedFields);
}

void BillEditor::insertLines(SqlBatch &batch, const Sql &headId, const std::vector<DataRow> &lines) const
{
    std::vector<NamedValues> rows;
    for (const DataRow &line : lines)
        rows.push_back(lineValues(line, int(rows.size()) + 1));
    batch.insertRows(m_kind.lineTable, rows, {{"HeadId", headId}});
}

void BillEditor::writeLines(SqlBatch &batch, const Sql &headId, const Sql &)
{
    if (m_mode == Mode::Edit)
        batch.add(deleteSql(m_kind.lineTable, "HeadId = " + headId));
    insertLines(batch, headId, m_lines.rows());
}

void BillEditor::writeDeletion(SqlBatch &batch)
{
    const NamedValues values = {{"id", billId()}, {"head", Sql(m_kind.table)}, {"lines", Sql(m_kind.lineTable)}};
    batch.add(R"(
        DECLARE @RejectedFlow INT = (SELECT FlowId FROM :head WHERE Id = :id);
        EXEC Sp_BillFlow_Remove @RejectedFlow;
        DELETE FROM :lines WHERE HeadId = :id;
        DELETE FROM :head WHERE Id = :id)",
              values);
}

void BillEditor::submit()
{
    beforeSubmitQuestion();
    if (!confirm(m_texts.submitQuestion, "询问"))
        return;
    requireState(state::Editable,
                 m_texts.stateChangedOnSubmit.isEmpty() ? m_texts.stateChanged : m_texts.stateChangedOnSubmit);
    beforeSubmit();
    if (!SubmitBillToFlow(*this, m_kind, billNumber()))
        return;

    reloadBill();
    guarded([this] { afterSubmit(); });
    reloadBill();
}

} // namespace quvex::admin

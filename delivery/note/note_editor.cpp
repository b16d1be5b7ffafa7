/*
 * Takes a note out of the books, lets its lines be changed in the grid, and books it again at the
 * end. begin() withdraws the receivable and opens the grid; confirmLines() and goBack() both leave
 * through end(), which makes receivables anew. Typed cells stay in the grid until confirmLines()
 * stores them, while fee changes go to the database at once. A non-zero m_noteId means that
 * editing is on.
 */
#include "delivery/note/note_editor.h"

#include "delivery/note/note_dialogs.h"
#include "delivery/note/note_store.h"
#include "sales/fees/fees.h"
#include "shell/session/lookups.h"

namespace quvex::delivery {

namespace {

bool isOpenCell(const DataRow &line, const QString &column)
{
    // An adjustment's amount has no price behind it: reprice() would work out 0 from the missing
    // price.
    if (isAdjustment(line)) // it has an amount but no price, which re-pricing would wipe out
        return false;
    // heatQuantity() takes HeatQty for such a line whatever its unit, so another HUnit would
    // change nothing.
    if (isSplitOffHeat(line) && column == "HUnit")
        return false;
    // Lines weighed together are charged by MergeWeight, so their own weight, material price and
    // unit stay closed here.
    return !line.flag("IsMerge") || (column != "Weight" && column != "MPrice" && column != "MUnit");
}

} // namespace

NoteEditor::NoteEditor(Form &window, QueryList &notes, QueryList &lines, Handler modeChanged)
    : m_window(window), m_notes(notes), m_lines(lines), m_modeChanged(std::move(modeChanged))
{
    openColumns();
    m_lines.grid->fixRowOrder();
    m_lines.grid->setEditable(false);
    m_lines.grid->contextMenu()->addActions({muAddFee, muDeleteFee});
    m_lines.grid->column("OtherAmt").link().onDoubleClick([this](const DataRow &line) { showFeesOf(line); });
    pnlEdit->hide();
}

void NoteEditor::openColumns()
{
    DataGrid *grid = m_lines.grid;
    grid->column("SalesType").items(ComboboxSalesType().items().mid(1));
    grid->column("HotType").items(ComboBoxHotType().items());
    grid->column("MUnit").choices({"Kg", "件"});
    grid->column("PUnit").choices({"Kg", "件", "平方"});
    grid->column("HUnit").choices({"Kg", "件"});
    for (const QString &column : attributeFields() + QStringList{"ProdType", "MouldNo", "Remark", "CustPo"})
        grid->column(column).editable();
    // These are the columns the amounts depend on. The handler reads m_terms at the time of the
    // edit, so begin() must have set them for the note in hand.
    for (const char *column : {"SalesType", "Weight", "MPrice", "MUnit", "PPrice", "PArea", "PUnit", "HPrice", "HUnit"})
        grid->column(column).editable().onEdited([this](const DataRow &line) { reprice(line, m_terms); });
    grid->setEditableIf(isOpenCell);
}

// A refusal at either of the first two calls leaves the grid read-only, since setEditing() comes
// after them.
void NoteEditor::begin(const DataRow &note)
{
    withdrawReceivable(note.id()).orRefuse();
    beginEdit(note).orRefuse();
    m_terms = PriceTerms::of(note);
    setEditing(note.id());
    // Confirming writes every line, so start from what is stored now, not from what was listed a while ago.
    reloadNote();
    chkIsTax->setChecked(m_notes.data.flag("IsTax"));
    m_lines.grid->setFocus();
}

void NoteEditor::setEditing(qint64 noteId)
{
    m_noteId = noteId;
    m_lines.grid->setEditable(isEditing());
    pnlEdit->setVisible(isEditing());
    muAddFee->setVisible(isEditing());
    muDeleteFee->setVisible(isEditing());
    m_modeChanged();
}

void NoteEditor::confirmLines()
{
    // A cell still being typed in must reach the row first, or the checks and the save would miss
    // it.
    if (!m_lines.grid->commitEdit())
        return;
    for (const DataRow &line : m_lines.data) {
        if (const std::optional<LineFault> fault = faultOf(line)) {
            m_lines.grid->focusCell(line, fault->field);
            refuseWithWarning(fault->message, m_lines.grid);
        }
    }
    // Runs after all lines have passed, so a refused confirmation leaves the order numbers as
    // typed.
    carryOverCustomerPo(m_lines.data);

    QStringList attributes = attributeFields();
    // An attribute column that is hidden for this customer is left out of the save and keeps its
    // stored value.
    attributes.removeIf([this](const QString &field) { return !m_lines.grid->column(field).isVisible(); });
    saveEdit(m_noteId, chkIsTax->isChecked(), m_lines.data, attributes);
    end();
}

void NoteEditor::goBack()
{
    m_lines.grid->cancelEdit();
    abandonEdit(m_noteId);
    end();
}

void NoteEditor::end()
{
    setEditing(0);
    // The edit is already closed in the database, so a refusal is just shown and the note is still
    // read anew.
    makeReceivables().showRefusal();
    reloadNote();
}

void NoteEditor::reloadNote()
{
    const KeepPosition keep(m_lines.grid, "Id");
    m_notes.data.refreshRow(noteList({"H.Id = :id", {{"id", m_notes.data.id()}}}));
    // The note may have gone from the database; then there is no row to load lines for.
    if (m_notes.row())
        reloadLines();
}

void NoteEditor::reloadLines()
{
    const KeepPosition keep(m_lines.grid);
    m_lines.data.open(noteLines(m_notes.data.id()));
}

void NoteEditor::addFee()
{
    if (const std::optional<FeeLine> fee = askForFeeLine(&m_window)) {
        addFeeLine(m_noteId, *fee, m_lines.row());
        reloadLines();
    }
}

void NoteEditor::deleteFee()
{
    if (!isFeeLine(m_lines.row()))
        refuseWithWarning("只支持其它费用删除，请检查 ...", nullptr, "提示");
    deleteFeeLine(m_noteId, m_lines.row().id());
    reloadLines();
}

void NoteEditor::showFeesOf(const DataRow &line)
{
    if (isFeeLine(line))
        refuseWithWarning("此行不可添加其它费用，请检查 ...", nullptr, "提示");
    const sales::FeeMode mode = isEditing() ? sales::FeeMode::Edit : sales::FeeMode::View;
    // totalLineFees() stores the new sum and returns it; setLineFees() then brings the grid's
    // amounts into line with it.
    if (sales::ShowLineFees(&m_window, line.id(), sales::FeeKind::Delivery, mode))
        setLineFees(line, totalLineFees(line));
}

} // namespace quvex::delivery

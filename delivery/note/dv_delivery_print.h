/*
 * Declares the window over a list of notes and a detail list of their lines, with an editor and a
 * printer as helpers. The commands share one signature, taking a note, which lets onNote turn them
 * into handlers for buttons and menu entries. The lists and controls are built by the member
 * initialisers, in the order of their declaration.
 */
#pragma once

#include "delivery/note/note_columns.h"
#include "delivery/note/note_editor.h"
#include "delivery/note/note_printer.h"
#include "delivery/note/note_store.h"
#include "shell/session/lookups.h"

namespace quvex::delivery {

/// The list of delivery notes, where they are corrected, rearranged, printed and deleted.
class TFrm_Delivery_Print : public QueryWindow
{
public:
    explicit TFrm_Delivery_Print(QWidget *owner);

protected:
    bool FormCloseQuery() override;

private:
    static GridColumns noteColumns();
    Sql listedNotes() const;
    /// A handler that runs `command` on the focused note, if there is one.
    Handler onNote(void (TFrm_Delivery_Print::*command)(const DataRow &));
    void showNote(const DataRow &note);
    void enableControls();
    void switchReprint();
    void requireEditRight(QObject *control);

    void print(const DataRow &note);
    void beginEditing(const DataRow &note);
    void remove(const DataRow &note);
    void correctWeighings(const DataRow &note);
    void changeContact(const DataRow &note);
    void changeDriver(const DataRow &note);
    void merge(const DataRow &note);
    void split(const DataRow &note);
    void splitHeat(const DataRow &note);

    using Self = TFrm_Delivery_Print;

    QueryList &m_notes = addList("cxGridHead", noteColumns(), [this] { return listedNotes(); });
    QueryList &m_lines =
        addDetail(m_notes, "tbLine", noteLineColumns(), [](const DataRow &note) { return noteLines(note.id()); });
    // Receives the two lists, so it must stay below them. Its callback reaches controls that are
    // declared further down and do not exist yet at this point, so it may run only once the window
    // is fully built.
    NoteEditor m_editor{*this, m_notes, m_lines, [this] { enableControls(); }};
    NotePrinter m_printer;

    DateRange m_created = dateRange("创建日期", 7);
    Edit *edtBillNo = billNumberEdit("edtBillNo", "单号")->hint("送货单号或合同编号");
    Lookup *btnCust = lookup("btnCust", "客户编码", LookupCustomer());
    Check *chkRePrint = check("chkRePrint", "重印*")->checksOwnRight()->onChange([this] { switchReprint(); });
    Check *chkPrice = check("chkPrice", "无金额");

    Button *btnQry = queryButton();
    Button *btnEdit = button("btnEdit", "修改(&E)*", onNote(&Self::beginEditing))->checksOwnRight();
    Action *muDelete =
        action("muDelete", "删除送货单*", onNote(&Self::remove))->checksOwnRight()->disabledWhenRefused();
    Action *muEdit2 = action("muEdit2", "合磅修改", onNote(&Self::correctWeighings));
    // Starts disabled because no note is focused yet; showNote switches it on for an active note.
    Button *btnPrint = button("btnPrint", "列 印(&P)", onNote(&Self::print))->disabled();
    Button *btnClose = closeButton();
};

} // namespace quvex::delivery

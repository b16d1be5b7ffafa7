#pragma once

#include "delivery/note/note_rules.h"
#include "shell/base/query_window.h"

namespace quvex::delivery {

/// The edit mode of a note's lines: which cells are open, the pricing while the user types, the fees, and the way back.
/// While it is on, the note has no receivable.
class NoteEditor
{
public:
    /// `modeChanged` runs when editing begins and when it has ended.
    NoteEditor(Form &window, QueryList &notes, QueryList &lines, Handler modeChanged);

    /// Shown while editing.
    QWidget *bar() const { return pnlEdit; }
    bool isEditing() const { return m_noteId != 0; }

    void begin(const DataRow &note);
    /// Takes back what has not been confirmed.
    void goBack();
    /// Reads the focused note and its lines anew.
    void reloadNote();

private:
    void openColumns();
    void setEditing(qint64 noteId);
    void confirmLines();
    void end();
    void reloadLines();

    void addFee();
    void deleteFee();
    void showFeesOf(const DataRow &line);

    Form &m_window;
    QueryList &m_notes;
    QueryList &m_lines;
    Handler m_modeChanged;
    qint64 m_noteId = 0;
    PriceTerms m_terms;

    Check *chkIsTax = m_window.check("chkIsTax", "有表头");
    Button *btnConfirm = m_window.button("btnConfirm", "确 定(&D)", [this] { confirmLines(); })->primary();
    Button *btnBack = m_window.button("btnBack", "返 回(&B)", [this] { goBack(); });
    QWidget *pnlEdit =
        m_window.panel("pnlEdit", Row{chkIsTax, Space{}, "右键可添加、删除其它费用；双击“其它费用”可修改该行的费用",
                                      Stretch{}, btnConfirm, btnBack});
    Action *muAddFee = m_window.action("muAddFee", "添加其它费用", [this] { addFee(); })->hidden();
    Action *muDeleteFee = m_window.action("muDeleteFee", "删除其它费用", [this] { deleteFee(); })->hidden();
};

} // namespace quvex::delivery

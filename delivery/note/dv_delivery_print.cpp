/*
 * Runs the window that lists delivery notes by print state, period, number and customer. Focusing
 * a note adapts the line columns and the print button to it, and the commands receive the focused
 * row through onNote. Editing belongs to m_editor; while it is active the note list and the query,
 * edit, print and close buttons are off. After a change the list is refreshed, or the editor
 * reloads the note if its weighings were corrected.
 */
#include "delivery/note/dv_delivery_print.h"

#include "delivery/note/note_dialogs.h"
#include "platform/core/errors.h"

namespace quvex::delivery {

TFrm_Delivery_Print::TFrm_Delivery_Print(QWidget *owner) : QueryWindow(owner, "Frm_Delivery_Print", "送货单列印")
{
    m_created.begin->setObjectName("dtpStart");
    m_notes.onRowFocused([this](const DataRow &note) { showNote(note); });
    m_notes.grid->setRowStyle(noteLook);
    m_notes.grid->contextMenu()->addActions({action("muMerge", "合并送货单", onNote(&Self::merge)),
                                             action("muSplit", "拆分送货单", onNote(&Self::split)),
                                             action("muSplitHeat", "拆分热处理", onNote(&Self::splitHeat))});
    btnEdit->withMenu({muDelete, muEdit2, action("N11", "联系人修改", onNote(&Self::changeContact)),
                       action("N13", "送货司机", onNote(&Self::changeDriver))});
    m_printer.designOn(btnPrint);

    arrange({m_created, edtBillNo, btnCust, chkRePrint, btnQry}, {chkPrice, btnEdit, btnPrint, btnClose},
            {m_editor.bar()});
}

// True lets the window close. The question appears only while a note is being edited, and the
// answer is read from the editor after goBack, so a user who declines stays in the window.
bool TFrm_Delivery_Print::FormCloseQuery()
{
    // A note that is left in the edit mode would never be booked again.
    if (m_editor.isEditing() && confirm("送货单正在修改，是否放弃修改？请选择 ..."))
        m_editor.goBack();
    return !m_editor.isEditing();
}

GridColumns TFrm_Delivery_Print::noteColumns()
{
    return {col("DeliveryNo", "单据编号").count("共0单"),
            col("CustDeliveryNo", "送货单号").hidden(),
            col("CustNumber", "客户编码"),
            col("CustName", "客户名称"),
            col("QuoNumber", "合同编号"),
            col("Qty", "件数").sum(),
            col("Weight", "重量").format("0.###").sum(),
            col("Amt", "金额").money().sum(),
            col("IsTax", "有表头"),
            col("IsFromCust", "来料加工"),
            col("DeliveryType", "送货方式"),
            col("Driver", "司机"),
            col("CreateTime", "创建时间"),
            col("CreateBy", "创建人"),
            col("PrintBy", "列印人"),
            col("IsReceive", "已返单"),
            col("SalesMan", "销售员"),
            col("PaymentType", "结算方式"),
            col("CustPo", "客户PO")};
}

Sql TFrm_Delivery_Print::listedNotes() const
{
    // A note not yet printed may have PrintBy NULL or empty, and ISNULL catches both. The other
    // branch needs no ISNULL, because NULL <> '' is not true in SQL.
    return noteList(Conditions(chkRePrint->isChecked() ? "H.PrintBy <> ''" : "ISNULL(H.PrintBy, '') = ''")
                        .days("H.CreateTime", m_created.first(), m_created.last())
                        .addIf(!edtBillNo->isBlank(), "(H.QuoNumber LIKE :number OR H.DeliveryNo LIKE :number)",
                               {{"number", containing(edtBillNo->trimmed())}})
                        .equals("H.CustNumber", btnCust->text()));
}

Handler TFrm_Delivery_Print::onNote(void (TFrm_Delivery_Print::*command)(const DataRow &))
{
    return withFocusedRow([this, command](const DataRow &note) { (this->*command)(note); });
}

void TFrm_Delivery_Print::showNote(const DataRow &note)
{
    showColumnsOf(note, m_lines.grid);
    chkPrice->setChecked(note.flag("IsNoMoney"));
    // A void note cannot be printed, and a row focused during editing must not switch the button
    // back on. enableControls applies the same two conditions; keep them alike.
    btnPrint->setEnabled(note.flag("IsActive") && !m_editor.isEditing());
}

void TFrm_Delivery_Print::enableControls()
{
    const bool browsing = !m_editor.isEditing();
    enableAll({btnQry, btnEdit, btnClose, m_notes.grid, chkRePrint, btnCust, edtBillNo}, browsing);
    btnPrint->setEnabled(browsing && m_notes.row().flag("IsActive"));
}

void TFrm_Delivery_Print::switchReprint()
{
    // Only setting the tick needs the right; removing it goes straight to the query. A refusal
    // takes the tick back and disables the box, so it cannot be tried again.
    if (chkRePrint->isChecked() && !isActionAllowed(chkRePrint)) {
        chkRePrint->setChecked(false);
        chkRePrint->setEnabled(false);
        return;
    }
    runQuery();
}

// The right asked for is that of btnEdit, whichever control is passed; the control is only what
// gets disabled. Abort leaves the calling command, so call this before the command has changed
// anything.
void TFrm_Delivery_Print::requireEditRight(QObject *control)
{
    if (!isActionAllowed(btnEdit)) {
        enableAll({control}, false);
        throw Abort();
    }
}

void TFrm_Delivery_Print::print(const DataRow &note)
{
    if (m_printer.printRpt(note.text("DeliveryNo"),
                           {.isRePrint = chkRePrint->isChecked(), .withoutAmounts = chkPrice->isChecked()}))
        refresh();
}

void TFrm_Delivery_Print::beginEditing(const DataRow &note)
{
    requireEditRight(btnEdit);
    m_editor.begin(note);
}

void TFrm_Delivery_Print::remove(const DataRow &note)
{
    // The right is looked up only after the user has confirmed, because || stops at a declined
    // question.
    if (!confirm("确定删除单号【" + note.text("DeliveryNo") + "】，请选择 ...") || !isActionAllowed(muDelete))
        return;
    deleteNote(note).orRefuse();
    refresh();
    showInfo("数据删除成功，请检查 ...");
}

void TFrm_Delivery_Print::correctWeighings(const DataRow &note)
{
    // Checked before the receivable is withdrawn, so that a user without the right leaves the
    // booking as it is.
    requireEditRight(muEdit2);
    withdrawReceivable(note.id()).orRefuse();
    // However the dialog ends, the note is booked again: a printed note must not drop out of the receivables until
    // somebody happens to book another. A correction books it itself.
    bool corrected = false;
    try {
        corrected = correctMergedWeighings(this, note);
    } catch (...) {
        // The result is not looked at here, so that the exception from the dialog stays the one
        // that reaches the caller.
        makeReceivables();
        throw;
    }
    if (corrected)
        m_editor.reloadNote();
    else
        makeReceivables().showRefusal();
}

void TFrm_Delivery_Print::changeContact(const DataRow &note)
{
    if (editContact(this, note))
        refresh();
}

void TFrm_Delivery_Print::changeDriver(const DataRow &note)
{
    if (editDriver(this, note))
        refresh();
}

void TFrm_Delivery_Print::merge(const DataRow &note)
{
    // The focused note only tells the customer; the notes to merge are ticked in the dialog. An
    // empty number means that nothing was merged. locate has to follow refresh, which brings the
    // new note into the list.
    if (const QString number = mergeNotesOf(this, note.id("CustId")); !number.isEmpty()) {
        showInfo("合并成功，单号为【" + number + "】。");
        refresh();
        m_notes.data.locate("DeliveryNo", number);
    }
}

void TFrm_Delivery_Print::split(const DataRow &note)
{
    if (const QString number = ShowDeliverySplit(this, note); !number.isEmpty()) {
        showInfo("拆分的新单号为:" + number);
        refresh();
    }
}

void TFrm_Delivery_Print::splitHeat(const DataRow &note)
{
    if (!confirm("确定拆分此单费用吗？请选择 ..."))
        return;
    // The split runs while the message text is being put together, so it is done by the time the
    // message appears.
    showInfo("拆分出新的单号为：" + splitHeatTreatment(note).orRefuse().text("NewNo"));
    refresh();
}

} // namespace quvex::delivery

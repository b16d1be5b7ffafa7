/*
 * Builds the modal dialogs with which certificates are made, split, completed, given a scan,
 * refreshed and searched for. Each function lays out a form, runs it, and tells its caller by the
 * return value whether there is something to read again. The work itself is done by the
 * certificate store and the mill file functions, called from the button handlers. A handler that
 * refuses does not run to its end, so its dialog does not close as done. Handlers capture local
 * variables by reference, which holds because showModal returns only when the dialog is finished.
 */
#include "delivery/certificates/certificate_dialogs.h"

#include "admin/bills/bill_lines.h"
#include "delivery/certificates/mill_files.h"
#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "shell/dialogs/split_dialog.h"
#include "shell/helpers/controls.h"

namespace quvex::delivery {

namespace {

Combo *steelBox(Form &dialog, const QString &name, const QString &caption)
{
    Combo *box = dialog.combo(name, caption);
    FillComboFromSql(box, "SELECT SteelCode FROM BS_Steel_List ORDER BY SteelCode", true, true);
    return box;
}

/// Shows `fields` above the buttons. True when `store` has run through.
bool showToStore(Form &dialog, const LayoutItem &fields, const QString &button, const QString &caption, Handler store)
{
    dialog.setContent(
        Column{fields, Row{Stretch{}, dialog.okButton(button, caption, std::move(store)), dialog.cancelButton()}});
    return dialog.showModal();
}

// The first try never replaces anything. When the procedure answers with CertificateExists, the
// user is asked, and only a yes leads to the second call with redo set.
QString makeAfterAsking(CertificateSource source, const QString &number)
{
    ProcedureResult made = makeCertificate(source, number, false);
    if (made.code() == CertificateExists) {
        // Abort leaves the button's handler before it has run through, so a no neither makes a
        // certificate nor counts as success.
        if (!confirm(made.message(), "询问", Answer::Cancel))
            throw Abort();
        made = makeCertificate(source, number, true);
    }
    // Checked after both tries, because the second call can be refused as well.
    if (made.refused())
        refuseWithError(made.message(), nullptr, "提示");
    showInfo("产生新单号【" + made.text("BillNo") + "】");
    return made.text("BillNo");
}

/// The boxes "from" and "to" of one size.
class BoundBoxes
{
public:
    // The size names the two boxes: "Thick" gives edtThickFrom and edtThickTo.
    BoundBoxes(Form &dialog, const QString &size, const QString &caption, const QString &fault)
        : m_from(dialog.numberEdit("edt" + size + "From", caption)), m_to(dialog.numberEdit("edt" + size + "To", "至")),
          m_fault(fault)
    {
    }

    Row row() const { return {m_from, m_to}; }
    // The boxes are read anew at each call, the lower bound first, so with two bad entries the
    // user is led to that one.
    SizeBounds checked() const { return {checked(m_from), checked(m_to)}; }

private:
    QVariant checked(Edit *box) const
    {
        // A blank box passes, since a bound may be left out. Any other text must be a plain number
        // before it is used as a bound.
        if (!box->isBlank() && !admin::isPlainNumber(box->text()))
            refuseWithWarning(m_fault, box);
        return box->value();
    }

    Edit *m_from;
    Edit *m_to;
    QString m_fault;
};

} // namespace

QString ShowNewCertificate(QWidget *owner)
{
    Form dialog(owner, "Frm_Certificate_New", "新增材质证明书");
    Radio *rbDeliveryNo = dialog.radio("rbDeliveryNo", "送货单号")->initially(true);
    Radio *rbQuoNumber = dialog.radio("rbQuoNumber", "合同编号");
    Edit *edtDeliveryNo = dialog.edit("edtDeliveryNo")->upperCase()->maxChars(20)->chars(24);
    Edit *edtQuoNumber = dialog.edit("edtQuoNumber")->upperCase()->maxChars(20)->chars(24)->disabled();
    // Asks the radio button at each call, so the same function serves the switching, the check for
    // a blank and the making.
    const auto chosenBox = [&] { return rbDeliveryNo->isChecked() ? edtDeliveryNo : edtQuoNumber; };
    for (Radio *choice : {rbDeliveryNo, rbQuoNumber}) {
        // Sets both boxes from the current choice, so it does not matter which of the two radio
        // buttons reports the change, or whether both do.
        choice->onChange([&] {
            for (Edit *box : {edtDeliveryNo, edtQuoNumber})
                box->setEnabled(box == chosenBox());
            // The focus is set after the enabling, because a disabled box cannot take it.
            chosenBox()->setFocus();
        });
    }

    // Stays empty unless makeAfterAsking returns, so the result of showToStore need not be looked
    // at.
    QString made;
    edtDeliveryNo->setFocus();
    showToStore(dialog, Column{Row{rbDeliveryNo, edtDeliveryNo}, Row{rbQuoNumber, edtQuoNumber}}, "Button6",
                "确 定(&D)", [&] {
                    const bool forNote = rbDeliveryNo->isChecked();
                    if (chosenBox()->isBlank())
                        refuseWithWarning(forNote ? "送货单号不能为空，请检查 ..." : "合同编号不能为空，请检查 ...",
                                          chosenBox());
                    made = makeAfterAsking(forNote ? CertificateSource::Note : CertificateSource::Contract,
                                           chosenBox()->trimmed());
                });
    return made;
}

QString ShowCertificateSplit(QWidget *owner, const DataRow &certificate)
{
    // Only describes the split: what to show, which lines to choose from, and the procedure with
    // the certificate's Id as its argument.
    return ShowSplitDialog(owner, {.name = "Frm_Certificate_Split",
                                   .caption = "拆分材质证书",
                                   .numberLabel = "证书编号",
                                   .number = certificate.text("BillNo"),
                                   .customer = certificate.text("CustName"),
                                   .lines = certificateLines(certificate),
                                   .columns = {col("OrderNo", "合同编号"), col("LineNo", "行号"),
                                               col("SteelCode", "钢种"), col("Size", "规格"), col("Qty", "件数").sum()},
                                   .procedure = "Sp_QC_Certificate_Split",
                                   .arguments = {{"QCId", certificate.id()}}});
}

bool ShowMillData(QWidget *owner, const DataRow &certificate)
{
    Form dialog(owner, "Frm_Certificate_Mill", "原厂信息");
    // One name serves both control and column: "Stove" gives edtStove, bound to fStove. The combo
    // boxes below have another prefix and name their column themselves.
    const auto text = [&](const QString &field, const QString &caption) {
        return dialog.edit("edt" + field, caption)->field("f" + field)->maxChars(50);
    };
    const auto number = [&](const QString &field, const QString &caption) {
        return dialog.numberEdit("edt" + field, caption, keys::digits)->field("f" + field)->maxChars(6);
    };
    const FieldGrid fields{
        Row{steelBox(dialog, "cbbSteelCode", "原厂牌号")->field("fSteelCode")->maxChars(50), text("Stove", "炉号")},
        Row{dialog.combo("cbbDeliveryStatus", "交货状态", {"", "软化退火", "预硬化"})
                ->field("fDeliveryStatus")
                ->maxChars(50),
            text("Hardness", "硬度")},
        Row{number("Thick", "厚度"), number("Length", "长度")}, Row{number("Width", "宽度"), number("Qty", "件数")}};
    // The column name given by field() ties an editor to the certificate for loading here and for
    // storing below. A new editor in the grid therefore needs no further code, but it must have a
    // column.
    for (Editor *editor : editorsIn(fields))
        editor->setValue(certificate.value(editor->fieldName()));

    return showToStore(dialog, fields, "Button1", "确 定(&D)", [&] {
        // All the fields are written, changed or not, so a box that the user has emptied is stored
        // too.
        NamedValues values;
        for (const Editor *editor : editorsIn(fields))
            values.emplace_back(editor->fieldName(), editor->value());
        changeCertificate(certificate.id(), values);
    });
}

bool ShowMillFile(QWidget *owner, const DataRow &certificate)
{
    Form dialog(owner, "Frm_Certificate_File", "原厂文件管理");
    Edit *btnFileName = dialog.edit("btnFileName", "文件路径")->chars(48);
    btnFileName->withButton([btnFileName] {
        // A cancelled choice gives an empty path and leaves the text in the box as it was.
        if (const QString path = chooseMillFile(); !path.isEmpty())
            btnFileName->setText(path);
    });

    // Only the blank path is caught here. Type and size are checked in attachMillFile, and its
    // refusal ends the handler in the same way.
    Button *upload = dialog.okButton("Button8", "重传", [&] {
        if (btnFileName->isBlank())
            refuseWithWarning("文件路径不能为空，请选择 ...", btnFileName, "提示");
        attachMillFile(certificate, btnFileName->trimmed());
    });
    Button *view = dialog.button("Button9", "查看", [&] {
        if (const QString copy = fetchMillFile(certificate); !copy.isEmpty()) {
            // Looking at the file changes nothing, so the dialog ends as rejected and the caller
            // does not read again. It is closed before the desktop opens the copy. When no copy
            // could be fetched, it stays.
            dialog.reject();
            openWithDesktop(copy);
        }
    });
    // This is no OK button, so it must accept the dialog itself, which makes the function return
    // true. After a deletion that did not happen the dialog stays open.
    Button *remove = dialog.button("Button10", "删除", [&] {
        if (removeMillFile(certificate))
            dialog.accept();
    });
    dialog.setContent(Column{FieldGrid{btnFileName}, Row{Stretch{}, upload, view, remove, dialog.cancelButton()}});
    return dialog.showModal();
}

bool ShowCompositionRefresh(QWidget *owner, const DataRow &certificate)
{
    Form dialog(owner, "Frm_Certificate_Element", "刷新成分");
    Combo *cbbProduction = dialog.combo("cbbProduction", "产地")->maxChars(50);
    FillComboFromSql(cbbProduction,
                     "SELECT DISTINCT Production FROM BS_Steel_Element WHERE Production <> '' ORDER BY Production",
                     true, true);
    // The procedure reports a refusal in its result. orRefuse acts on that, so a refused refresh
    // is not reported as a change.
    return showToStore(dialog, FieldGrid{cbbProduction}, "Button12", "刷新成分",
                       [&] { refreshComposition(certificate.id(), cbbProduction->trimmed()).orRefuse(); });
}

void ShowLineSearch(QWidget *owner, const std::function<void(const LineSearch &)> &run)
{
    Form dialog(owner, "Frm_Certificate_Search", "高级查询");
    Combo *cbbSteelCode = steelBox(dialog, "cbbSteelCode", "钢种");
    Edit *edtMouldNo = dialog.edit("edtMouldNo", "模号");
    const BoundBoxes thick(dialog, "Thick", "厚度", "厚度不正确，请检查 ...");
    const BoundBoxes width(dialog, "Width", "宽度", "宽度不正确，请检查 ...");
    const BoundBoxes length(dialog, "Length", "长度", "长度不正确，请检查 ...");

    // An ordinary button and not the form's OK button, so a search does not end the dialog. The
    // bounds are checked while the search is put together, so a bad number stops it before `run`
    // is called.
    Button *search = dialog.button("Button11", "高级查询", [&] {
        run({cbbSteelCode->trimmed(), edtMouldNo->trimmed(), thick.checked(), width.checked(), length.checked()});
    });
    dialog.setContent(Column{FieldGrid{Row{cbbSteelCode, edtMouldNo}, thick.row(), width.row(), length.row()},
                             Row{Stretch{}, search->asDefault(), dialog.cancelButton("btnClose", "关 闭(&X)")}});
    dialog.showModal();
}

} // namespace quvex::delivery

/*
 * Edits a received piece in a dialog and writes the result to both its stock record and its
 * receipt line. run fills the editors from the line, weigh keeps the weight in step with the
 * measures, and the confirm button calls check and then save. That order matters, since save uses
 * the steel without testing that it was found.
 */
#include "purchasing/stock/piece_correction.h"

#include "platform/core/numbers.h"
#include "purchasing/receipt/receipt_rules.h"
#include "purchasing/stock/piece_store.h"

#include <QRegularExpression>

namespace quvex::purchasing {

namespace {

/// The columns that a piece shares with its receipt line.
const QStringList PieceColumns = {"Qty", "Thick", "Width", "Length", "Weight", "Production", "Store", "Stock"};

void requireNumber(Edit *edit, const QString &refusal, bool mayBeZero = true)
{
    // Accepts 12, 12. and 12.50, but not an empty text, a sign or a third decimal.
    static const QRegularExpression pattern(R"(^\d+(\.\d{0,2})?$)");
    if (!edit->text().contains(pattern) || (!mayBeZero && edit->number() == 0))
        refuseWithWarning(refusal, edit);
}

} // namespace

PieceCorrection::PieceCorrection(Form &form) : m_form(form)
{
    cbbStore->onChange([this] { cbbStock->setItems(m_stores.stocksOf(cbbStore->text())); });
    const FieldGrid fields{
        Row{cbbSteelCode, form.combo("cbbSteelType", "钢材类型", shapeTypeChoices())->maxChars(20), edtQty},
        Row{edtThick, edtWidth, edtLength},
        Row{edtWeight, edtPrice, form.combo("cbbProduction", "产地", originChoices())->maxChars(50)},
        Row{form.edit("edtStove", "炉号")->upperCase()->maxChars(20), cbbStore, cbbStock},
        Row{form.combo("cbbFlaw", "探伤", flawChoices())->maxChars(20), form.edit("edtHardness", "硬度")->maxChars(20),
            form.edit("edtPolishing", "抛光")->maxChars(20)},
        Row{form.edit("edtRemark", "备注")->maxChars(50)}};
    // The grid's editors are collected once; run fills and save reads them by field name, so an
    // editor added to the grid takes part in both.
    m_editors = editorsIn(fields);

    Button *btnSave = form.okButton("btnSave", "确 认(&D)", [this] {
        check();
        save();
    });
    pnlEdit = form.panel("pnlEdit", Column{fields, Row{Stretch{}, btnSave, form.cancelButton("btnBack", "返 回(&B)")}});
}

Edit *PieceCorrection::measure(const QString &name, const QString &caption, const QString &characters)
{
    // Any change to such an editor recalculates the weight.
    return m_form.numberEdit(name, caption, characters)->maxChars(8)->onChange([this] { weigh(); });
}

bool PieceCorrection::run(const DataRow &line)
{
    m_line = line;
    for (Editor *editor : std::as_const(m_editors))
        editor->setValue(line.value(editor->fieldName()));
    // The stock places must match the store just loaded. If that store is not listed, the stock
    // place is cleared.
    cbbStock->setItems(m_stores.stocksOf(cbbStore->text()));
    if (!cbbStore->isListed())
        cbbStock->setText({});
    return ShowPanelAsDialog(pnlEdit, "入库修改");
}

void PieceCorrection::weigh()
{
    // An unknown steel code leaves the weight as it is. Otherwise the grade's density and the full
    // π count, unlike in typedLineWeight: a bar of diameter 100 and length 1000 at density 7.85
    // weighs 61.65, not 61.62.
    if (const basedata::TSteels *steel = m_steels.find(cbbSteelCode->text())) {
        const PieceSize size{edtThick->number(), edtWidth->number(), edtLength->number()};
        edtWeight->setText(numberToText(edtQty->number() * gradePieceWeight(size, steel->Density)));
    }
}

void PieceCorrection::check() const
{
    if (!m_steels.find(cbbSteelCode->text()))
        refuseWithInfo("钢种编码不正确，请检查 ...", cbbSteelCode);
    requireNumber(edtThick, "厚度不正确，请检查 ...", false);
    // Width may be 0, which is how a round piece is recorded; thickness and count may not.
    requireNumber(edtWidth, "宽度不正确，请检查 ...");
    requireNumber(edtLength, "长度不正确，请检查 ...");
    requireNumber(edtWeight, "重量不正确，请检查 ...");
    requireNumber(edtQty, "件数不正确，请检查 ...", false);
    requireNumber(edtPrice, "单价不正确，请检查 ...");
}

void PieceCorrection::save() const
{
    const basedata::TSteels *steel = m_steels.find(cbbSteelCode->text());
    // Values in ofBoth go to the piece and its line, those in ofLine to the line alone: Qty lands
    // in the first, Price in the second. The steel code is skipped in the loop because it is
    // already here, taken from the catalogue with its id.
    NamedValues ofBoth{{"SteelId", steel->SteelId}, {"SteelCode", steel->SteelCode}}, ofLine;
    for (const Editor *editor : m_editors) {
        if (editor != cbbSteelCode)
            (PieceColumns.contains(editor->fieldName()) ? ofBoth : ofLine)
                .emplace_back(editor->fieldName(), editor->value());
    }
    correctReceivedPiece(m_line, ofBoth, ofLine);
}

} // namespace quvex::purchasing

#pragma once

#include "basedata/steel/steel_catalogue.h"
#include "platform/ui/form.h"
#include "purchasing/receipt/receipt_store.h"

namespace quvex::purchasing {

/// The panel in which a received piece is corrected together with its receipt line.
class PieceCorrection
{
public:
    explicit PieceCorrection(Form &form);
    Q_DISABLE_COPY_MOVE(PieceCorrection)

    /// True when the user has stored a correction of that row of `receivedLines`.
    bool run(const DataRow &line);

private:
    Edit *measure(const QString &name, const QString &caption, const QString &characters = keys::decimal);
    void weigh();
    void check() const;
    void save() const;

    Form &m_form;
    const basedata::SteelCatalogue m_steels{basedata::activeSteels()};
    const TStores m_stores;
    DataRow m_line;

    Combo *cbbSteelCode = m_form.combo("cbbSteelCode", "钢种编码", m_steels.codes());
    Combo *cbbStore = m_form.combo("cbbStore", "仓位", QStringList{""} + m_stores.names())->pickOnly();
    Combo *cbbStock = m_form.combo("cbbStock", "货位")->maxChars(50);
    Edit *edtThick = measure("edtThick", "厚/直径");
    Edit *edtWidth = measure("edtWidth", "宽度");
    Edit *edtLength = measure("edtLength", "长度");
    Edit *edtQty = measure("edtQty", "件数", keys::digits);
    Edit *edtWeight = m_form.numberEdit("edtWeight", "重量")->maxChars(12);
    Edit *edtPrice = m_form.numberEdit("edtPrice", "单价")->maxChars(10);
    QList<Editor *> m_editors;
    QWidget *pnlEdit = nullptr;
};

} // namespace quvex::purchasing

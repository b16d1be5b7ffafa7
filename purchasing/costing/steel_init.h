#pragma once

#include "basedata/steel/steel_catalogue.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex::purchasing {

/// The weight and price with which each grade's stock begins.
class TFrm_Steel_Init : public Form
{
public:
    explicit TFrm_Steel_Init(QWidget *owner);

private:
    /// Without a row the dialog is for a new one.
    void enter(const DataRow &entry);
    void save();
    void withdraw(const DataRow &entry);

    const basedata::SteelCatalogue m_steels{basedata::activeSteels()};
    DataSet dsList{"dsList"};
    DataRow m_edited;

    Combo *cbbSteelCode = combo("cbbSteelCode", "钢种编码", QStringList{""} + m_steels.codes());
    Edit *edtWeight = numberEdit("edtWeight", "初始重量")->maxChars(12)->unit("Kg");
    Edit *edtPrice = numberEdit("edtPrice", "初始单价")->maxChars(10)->unit("元");
    DateEdit *dtpInitDate = dateEdit("dtpInitDate", "初始日期")->neverEmpty();
    Edit *edtRemark = edit("edtRemark", "备注信息")->maxChars(500);
    QWidget *pnlEdit = nullptr;
};

} // namespace quvex::purchasing

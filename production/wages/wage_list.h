#pragma once

#include "shell/base/query_window.h"

namespace quvex::production {

/// Wage slips, which are worked out in a spreadsheet, imported here and sent to the employees as messages.
class TFrm_Wage_List : public QueryWindow
{
public:
    explicit TFrm_Wage_List(QWidget *owner);

private:
    DateEdit *monthFilter(const QString &name, const QString &caption);
    void keepLayout(DataGrid *grid, Button *trigger);
    void importSlips();
    void offerPush(const DataRow &slip);
    void push();

    DateEdit *dtpBegin = monthFilter("dtpBegin", "工资月份");
    DateEdit *dtpEnd = monthFilter("dtpEnd", "至");
    Edit *edtEmp = edit("edtEmp", "员工信息")->placeholder("工号或姓名")->maxChars(50);

    Radio *rbMan = radio("rbMan", "");
    Radio *rbMonth = radio("rbMonth", "");
    QWidget *pnlMsg =
        panel("pnlMsg", Column{rbMan, rbMonth, Row{Stretch{}, okButton("Button2", "推送消息", [this] { push(); })}});
};

} // namespace quvex::production

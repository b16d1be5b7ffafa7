#pragma once

#include "shell/base/query_window.h"

namespace quvex::purchasing {

/// The stocktaking tasks, each with the pieces that were on hand when it was made.
class TFrm_Steel_Count : public QueryWindow
{
public:
    explicit TFrm_Steel_Count(QWidget *owner);

private:
    void declareDialog();
    /// Without a task the dialog is for a new one. True when the user confirmed.
    bool askForTask(const DataRow &task);
    NamedValues taskValues() const;
    void addTask();
    void editTask(const DataRow &task);

    DateRange m_created = dateRange("创建日期", 0);

    Edit *edtTitle = edit("edtTitle", "盘点任务")->maxChars(100);
    DateEdit *dtpBeginDate = dateEdit("dtpBeginDate", "开始日期")->neverEmpty();
    DateEdit *dtpEndDate = dateEdit("dtpEndDate", "结束日期")->neverEmpty();
    Combo *cbbStore = combo("cbbStore", "盘点仓位")->pickOnly();
    Combo *cbbSteelCode = combo("cbbSteelCode", "盘点钢种")->pickOnly();
    Edit *edtRemark = edit("edtRemark", "备注信息")->maxChars(500);
    QList<Editor *> m_taskEditors;
    QWidget *pnlTask = nullptr;
    qint64 m_editedId = 0; ///< 0 for a new task.
};

} // namespace quvex::purchasing

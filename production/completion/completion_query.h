/*
 * One window serves both stages: the stage given to the protected constructor settles the
 * captions, columns, statement and cancelling rule, and each subclass just fixes it.
 */
#pragma once

#include "production/completion/completion_rules.h"
#include "shell/base/query_window.h"

namespace quvex::production {

/// What was booked at a stage within a period, with the means to take a mistake back.
class CompletionQuery : public QueryWindow
{
protected:
    CompletionQuery(QWidget *owner, const QString &name, const QString &caption, Stage stage);

private:
    GridColumns columns() const;
    Sql statement() const;
    void offerCancel(const DataRow &completion);
    void cancel();

    // Has to stay above m_period, whose initializer reads it to choose the caption.
    const Stage m_stage;
    // Set once the user turned out to lack the right to cancel; offerCancel() then keeps the
    // button disabled.
    bool m_cancelRefused = false;

    DateRange m_period = dateRange(m_stage == Stage::Cutting ? "过磅日期" : "完工日期", 7);
    Edit *edtOrder = edit("edtOrder", "合同编号")->chars(13);
    Lookup *btnCust = nullptr;
    Button *btnCancel = button("btnCancel", "取 消(&C)*", [this] { cancel(); })->checksOwnRight()->disabled();
    Check *chkAll = check("chkAll", "整单删除");
    QWidget *pnlDelete = nullptr;
};

class TFrm_Order_Complete_Qry : public CompletionQuery
{
public:
    explicit TFrm_Order_Complete_Qry(QWidget *owner);
};

class TFrm_KL_Complete_Qry : public CompletionQuery
{
public:
    explicit TFrm_KL_Complete_Qry(QWidget *owner);
};

} // namespace quvex::production

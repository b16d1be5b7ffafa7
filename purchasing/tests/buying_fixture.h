#pragma once

#include "tests/support/demo_contracts.h"

namespace quvex::purchasing {

/// The demo company, with its purchase contracts and outsourcing orders (database/demo/70_ and 72_).
class BuyingFixture : public test::DemoContracts
{
protected:
    /// Submits the bill that the editor shows into the demo's flow.
    void submit(test::Window &editor)
    {
        desktop.expect("是否提交");
        editor.press("btnSubmit");
    }

    /// Approves the bill that is focused in the inbox.
    void approve(test::Window &inbox)
    {
        desktop.onDialog([](test::Window &dialog) { dialog.press("btnAudit"); });
        desktop.onDialog([](test::Window &opinion) { opinion.press("btnOK"); }).expect("审批成功！");
        inbox.press("btnConfirm");
    }

    /// In the next picker, takes the lines of a sales contract that stand in these rows.
    void pickLines(int contractId, const QList<int> &rows)
    {
        desktop.onDialog([quoNumber = number(contractId), rows](test::Window &picker) {
            picker.type("edtQuoNumber", quoNumber).tick("chkTaken").press("btnQry");
            for (const int row : rows)
                picker.grid().tick(row);
            picker.press("btnConfirm");
        });
    }
};

} // namespace quvex::purchasing

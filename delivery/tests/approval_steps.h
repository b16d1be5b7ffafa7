#pragma once

#include "tests/support/demo_contracts.h"

namespace quvex::delivery {

/// Approves a bill of an inbox. Whatever is said after "审批成功！" is left for the test to read.
inline void approveIn(test::ScriptedDesktop &desktop, test::Window &inbox, const QString &billNo)
{
    inbox.press("btnQry").grid().focusRow("BillNo", billNo);
    desktop.onDialog([](test::Window &flow) { flow.press("btnAudit"); });
    desktop.onDialog([](test::Window &opinion) { opinion.press("btnOK"); }).expect("审批成功！");
    inbox.press("btnConfirm");
}

/// Submits the bill that an entry window shows.
inline void submitIn(test::ScriptedDesktop &desktop, test::Window &editor)
{
    desktop.expect("是否提交");
    editor.press("btnSubmit");
}

} // namespace quvex::delivery

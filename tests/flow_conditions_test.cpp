/*
 * Opens the flow condition editor for each kind of bill and checks that its control list has a row
 * for every control name that the demo's conditions use.
 */
#include "admin/bills/bill_kind.h"
#include "admin/flows/flow_windows.h"
#include "tests/support/clerk.h"

#include <gtest/gtest.h>

namespace quvex::test {
namespace {

TEST(FlowConditions, TheEditorOffersWhatTheDemosConditionsTest)
{
    Clerk clerk;
    for (const admin::BillKind *kind : admin::billKinds()) {
        // The added 工号 gives even a kind without demo conditions one name to look for.
        const auto tested = clerk.server.rows(
            "SELECT L.ControlName FROM SS_FrmFlow_Line L JOIN SS_FrmFlow_Head H ON H.Id = L.HeadId WHERE H.FormName = '"
            + kind->formName() + "' UNION ALL SELECT '工号'");
        // Set before ShowWorkFlowCondList, which opens the dialog that this handler checks and
        // closes.
        clerk.desktop.onDialog([&](Window &editor) {
            for (const QStringList &name : tested)
                EXPECT_GE(editor.grid("tvControlList").findRow("Text", name.first()), 0) << name.first().toStdString();
            editor.close();
        });
        EXPECT_TRUE(admin::ShowWorkFlowCondList(nullptr, kind->formClass, 0));
    }
}

} // namespace
} // namespace quvex::test

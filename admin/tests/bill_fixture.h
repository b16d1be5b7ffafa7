#pragma once

#include "admin/tests/receipt_windows.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"

#include <gmock/gmock.h>

namespace quvex::admin {

/// An empty installation with the employees A to D, in which the administrator enters steel receipts.
class BillFixture : public testing::Test
{
protected:
    BillFixture()
    {
        clerk.sql("INSERT INTO BS_Employee_List (EmpCode, EmpName) VALUES ('A', '甲'), ('B', '乙'), ('C', '丙'), ('D', "
                  "'丁')");
    }

    /// Saves a receipt of one line, and returns its number.
    QString enterReceipt(const QString &remark = {})
    {
        editor.press("btnNew").type("edtRemark", remark).press("btnInsert");
        editor.grid("tbLine").type("SteelCode", "P20");
        editor.press("btnSave");
        return editor.text("edtBillNo");
    }

    /// Submits the bill that the editor shows.
    void submit()
    {
        editor.press("btnRefresh");
        desktop.answer(Answer::Ok);
        editor.press("btnSubmit");
    }

    QString stateOf(const QString &number)
    {
        return clerk.value("SELECT ApproveStatus FROM IV_Steel_In_Head WHERE BillNo = '" + number + "'");
    }

    test::Clerk clerk{test::Data::Empty};
    test::ScriptedDesktop &desktop = clerk.desktop;
    ReceiptEditor editorForm;
    test::Window editor{&editorForm};
};

} // namespace quvex::admin

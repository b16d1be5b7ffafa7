#pragma once

#include "admin/tests/receipt_windows.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"

#include <QScopedValueRollback>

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

    /// Works the inbox as another employee.
    void asEmployee(const QString &code, const std::function<void(test::Window &)> &work)
    {
        const QScopedValueRollback otherCode(session().empCode, code);
        ReceiptInbox form;
        test::Window inbox(&form);
        work(inbox);
        booked << form.booked;
    }

    /// The employees whose inbox lists a bill.
    QString waitsFor(bool ahead = false)
    {
        QString codes;
        for (const QChar code : QString("ABCD"))
            asEmployee(code, [&](test::Window &inbox) {
                if (ahead)
                    inbox.press("RadioButton2").press("btnQry");
                if (inbox.grid().rowCount() > 0)
                    codes += code;
            });
        return codes;
    }

    /// Presses a button of the approval dialog and accepts what its panel proposes.
    void decide(const QString &code, const char *button = "btnAudit")
    {
        asEmployee(code, [&](test::Window &inbox) {
            desktop.onDialog([&](test::Window &dialog) { dialog.press(button); });
            desktop.onDialog([](test::Window &panel) { panel.press("btnOK"); }).expect("审批成功！");
            inbox.press("RadioButton2").press("btnQry").press("btnConfirm");
        });
    }

    QString stateOf(const QString &number)
    {
        return clerk.value("SELECT ApproveStatus FROM IV_Steel_In_Head WHERE BillNo = '" + number + "'");
    }

    /// The bills whose final approval an inbox has seen.
    QStringList booked;
    test::Clerk clerk{test::Data::Empty};
    test::ScriptedDesktop &desktop = clerk.desktop;
    ReceiptEditor editorForm;
    test::Window editor{&editorForm};
};

} // namespace quvex::admin

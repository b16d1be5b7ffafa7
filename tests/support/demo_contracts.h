#pragma once

#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

#include <gmock/gmock.h>

namespace quvex::test {

/// The administrator on the demo company, whose contract N has the id N (see database/demo/40_contracts.sql).
class DemoContracts : public testing::Test
{
protected:
    ~DemoContracts() override { EXPECT_EQ(clerk.server.brokenChecks(), ""); }

    /// Columns of the contract's head, joined by "|".
    QString head(int id, const QString &columns)
    {
        return clerk.sql(QString("SELECT %1 FROM OP_Quotation_Head WHERE Id = %2").arg(columns).arg(id));
    }
    QString number(int id) { return head(id, "QuoNumber"); }

    /// Columns of one of its lines.
    QString line(int id, int lineNo, const QString &columns)
    {
        return clerk.sql(QString("SELECT %1 FROM OP_Quotation_Line WHERE HeadId = %2 AND LineNo = %3")
                             .arg(columns)
                             .arg(id)
                             .arg(lineNo));
    }

    void change(int id, const QString &assignments)
    {
        clerk.sql(QString("UPDATE OP_Quotation_Head SET %1 WHERE Id = %2").arg(assignments).arg(id));
    }

    bool isListed(Window &list, int id) { return list.grid().findRow("QuoNumber", number(id)) >= 0; }

    Window &focus(Window &list, int id)
    {
        list.grid().focusRow("QuoNumber", number(id));
        return list;
    }

    Clerk clerk;
    ScriptedDesktop &desktop = clerk.desktop;
};

} // namespace quvex::test

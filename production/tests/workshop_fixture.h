#pragma once

#include "tests/support/demo_contracts.h"

namespace quvex::test {

/// The demo company, and contracts with round figures that the test books itself.
class Workshop : public DemoContracts
{
protected:
    /// A booked contract that is due today. Each of `lines` is "(LineNo, Qty, Weight, WtType)".
    int book(const QString &number, const QString &lines, int customer = 1)
    {
        return clerk
            .value(QString(R"(
                INSERT INTO OP_Quotation_Head (QuoNumber, OrgId, CustId, CustNumber, CustName, CustAliasName,
                                               DeliveryDate, ApproveStatus, ApproveTime, BookBy, BookTime)
                SELECT '%1', 1, Id, CustNumber, CustName, CustAliasName, GETDATE(), '已审核', GETDATE(), '陈', GETDATE()
                FROM BS_Customer_List WHERE Id = %3;
                DECLARE @Id BIGINT = SCOPE_IDENTITY();
                INSERT INTO OP_Quotation_Line (HeadId, LineNo, Qty, Weight, WtType, SteelId, SteelCode, SalesType,
                                               ProdType, Thick, Width, Length)
                SELECT @Id, LineNo, Qty, Weight, WtType, 1, 'P20', '光板', '飞六面', 20, 100, 200
                FROM (VALUES %2) Given (LineNo, Qty, Weight, WtType);
                EXEC Sp_Quotation_Status @Id;
                SELECT @Id)")
                       .arg(number, lines)
                       .arg(customer))
            .toInt();
    }

    /// Finishes every line of the contract in full, at its theoretical weight.
    void finish(int id)
    {
        ASSERT_EQ(clerk.value(QString(R"(
            DECLARE @Guid NVARCHAR(50) = NEWID(), @RInt INT, @RValue NVARCHAR(500);
            INSERT INTO OE_Order_Complete_Temp (QuoId, LineId, Qty, Weight, Guid)
            SELECT HeadId, Id, Qty, Weight, @Guid FROM OP_Quotation_Line WHERE HeadId = %1 ORDER BY LineNo;
            EXEC Sp_Order_Complete @Guid, 7, '刘建国', 0, @RInt OUTPUT, @RValue OUTPUT;
            SELECT @RValue)")
                                  .arg(id)),
                  "");
    }
};

} // namespace quvex::test

/*
 * Tests the checks of the books by spoiling data and looking at which rules are then named. The
 * first test takes a table of rules, each with a statement that breaks it, through one server
 * holding the demo. The second does the same with cuts of counted pieces, some of which must name
 * nothing. Both send plant after plant to the same server, so they count on breachesAfter() to
 * leave the data as it was. The third fills an empty server with thousands of moves and expects
 * the kept stock to match them.
 */
#include "tests/support/test_server.h"

#include <gtest/gtest.h>

namespace quvex::server {
namespace {

// Pairs a rule with one way to break it. Several rows may share a rule and break it from different
// sides: the open months have one row for a changed amount, one for a changed line count, one for
// a deleted month and one for a month too many. A check that can return nothing at all would pass
// on the sound demo, so a new rule needs a row here to show that it speaks up.
struct Breach
{
    // Compared as a whole and by case with the names that breachesAfter() returns, so a rule that
    // is worded anew in the checks must be changed in each row that names it here.
    const char *name;  ///< the start of the row that database/checks.sql must return
    // Where a column is part of a sum, the plant moves its partner along, or it would break the
    // rule of that sum instead. Adding 0.01 to rcAmt and taking 0.01 from nrcAmt keeps received
    // plus open equal to the amount, and leaves the lines short of rcAmt. In one UPDATE the
    // right-hand sides read the old values: a taxed row of 100 whose IsTax is turned over gets
    // nicAmt 0, an untaxed one gets 100, so the amount still agrees with its tax columns.
    const char *plant; ///< what spoils the demo's books
};

// Each plant changes as little as it can, and so breaks its one rule.
const Breach breaches[] = {
    // Receivables
    {"amount is not received plus open", "UPDATE AR_Account_List SET nrcAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM "
                                         "AR_Account_List WHERE DeliveryId <> 0)"},
    {"an invoice opening has a received or an open amount",
     "UPDATE AR_Account_List SET rcAmt = 5, nrcAmt = -5 WHERE QuoNumber = '发票期初'"},
    {"amount is not invoiced plus not invoiced",
     "UPDATE AR_Account_List SET nicAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE IsTax = 1)"},
    {"an untaxed row has an invoiced or a not invoiced amount",
     "UPDATE AR_Account_List SET icAmt = 3, nicAmt = -3 WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE IsTax = "
     "0)"},
    {"received or invoiced is not the sum of its lines",
     "UPDATE AR_Account_List SET rcAmt += 0.01, nrcAmt -= 0.01 WHERE Id = (SELECT MIN(BookId) FROM AR_Receipt_Line)"},
    {"received or invoiced is not the sum of its lines",
     "UPDATE AR_Account_List SET icAmt += 0.01, nicAmt -= 0.01 WHERE Id = (SELECT MIN(BookId) FROM AR_Tax_Line)"},
    {"a receipt is not the sum of its lines",
     "UPDATE AR_Receipt_Head SET rcAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM AR_Receipt_Head WHERE Active = 1)"},
    {"an invoice is not the sum of its lines",
     "UPDATE AR_Tax_Head SET icAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM AR_Tax_Head WHERE Active = 1)"},
    {"a receipt or an invoice settles a row that is not its customer's",
     "UPDATE AR_Tax_Head SET CustId = CustId + 1 WHERE Id = (SELECT MIN(HeadId) FROM AR_Tax_Line)"},
    {"a line of a receipt has no active head",
     "UPDATE AR_Receipt_Head SET Active = 0 WHERE Id = (SELECT MIN(HeadId) FROM AR_Receipt_Line)"},
    {"a line of an invoice has no active head",
     "UPDATE AR_Tax_Line SET HeadId = 9999 WHERE Id = (SELECT MIN(Id) FROM AR_Tax_Line)"},
    {"a customer's ledger does not begin at its earliest goods opening",
     "UPDATE BS_Customer_List SET InitDate = '2020-01-01' WHERE Id = 3"},
    {"a customer's ledger does not begin at its earliest goods opening",
     R"(UPDATE AR_Account_List SET BookDate = DATEADD(day, -1, BookDate) WHERE QuoNumber = '发票期初';
        UPDATE BS_Customer_List
        SET InitDate = (SELECT BookDate FROM AR_Account_List WHERE QuoNumber = '发票期初')
        WHERE Id = (SELECT CustId FROM AR_Account_List WHERE QuoNumber = '发票期初'))"},
    {"a receipt settles a row twice",
     "INSERT INTO AR_Receipt_Line (HeadId, BookId, rcAmt) SELECT HeadId, BookId, 0 FROM "
     "AR_Receipt_Line WHERE Id = (SELECT MIN(Id) FROM AR_Receipt_Line)"},
    {"an invoice settles a row twice", "INSERT INTO AR_Tax_Line (HeadId, BookId, icAmt) SELECT HeadId, BookId, 0 FROM "
                                       "AR_Tax_Line WHERE Id = (SELECT MIN(Id) FROM AR_Tax_Line)"},
    {"a payment settles a row twice",
     "INSERT INTO AP_Receipt_Line (HeadId, BookId, rcAmt) SELECT HeadId, BookId, 0 FROM "
     "AP_Receipt_Line WHERE Id = (SELECT MIN(Id) FROM AP_Receipt_Line)"},
    // One hand-over booked a second time: the copy pays notes that are paid already.
    {"a row is received beyond its amount or its credit",
     R"(DECLARE @First BIGINT = (
            SELECT MIN(H.Id) FROM AR_Receipt_Head H
            WHERE H.Active = 1 AND H.CreditId = 0 AND H.DiffDesc = ''
              AND NOT EXISTS (SELECT 1 FROM AR_Receipt_Line L JOIN AR_Account_List A ON A.Id = L.BookId
                              WHERE L.HeadId = H.Id AND (A.nrcAmt <> 0 OR L.rcAmt <= 0)));
        INSERT INTO AR_Receipt_Head (CustId, CustNumber, rcType, rcDate, rcAmt)
        SELECT CustId, CustNumber, rcType, rcDate, rcAmt FROM AR_Receipt_Head WHERE Id = @First;
        DECLARE @Second BIGINT = SCOPE_IDENTITY();
        INSERT INTO AR_Receipt_Line (HeadId, BookId, rcAmt) SELECT @Second, BookId, rcAmt FROM AR_Receipt_Line
        WHERE HeadId = @First;
        UPDATE A SET rcAmt = A.rcAmt + L.rcAmt, nrcAmt = A.nrcAmt - L.rcAmt
        FROM AR_Account_List A JOIN AR_Receipt_Line L ON L.BookId = A.Id WHERE L.HeadId = @Second)"},
    {"a receipt writes off without its reason",
     R"(UPDATE AR_Receipt_Line SET DiffDesc = '坏账'
        WHERE Id = (SELECT MIN(L.Id) FROM AR_Receipt_Line L JOIN AR_Receipt_Head H ON H.Id = L.HeadId
                    WHERE H.DiffDesc = ''))"},
    {"an opening entry is not of its type",
     R"(UPDATE AR_Account_List SET IsTax = 1, nicAmt = Amt
        WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE QuoNumber = '货款期初'))"},
    {"an opening entry is not of its type",
     R"(UPDATE AR_Account_List SET QuoNumber = '发票期初', IsTax = 1, nicAmt = Amt, nrcAmt = 0
        WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE QuoNumber = '货款期初'))"},
    {"a customer has two opening entries of one type, month and company",
     R"(INSERT INTO AR_Account_List (DeliveryNo, QuoNumber, CustId, CustNumber, OrgName, BookDate, Amt, nrcAmt)
        SELECT DeliveryNo, QuoNumber, CustId, CustNumber, OrgName, BookDate, 0, 0 FROM AR_Account_List
        WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE QuoNumber = '货款期初'))"},
    // Open months of the receivables report
    {"the open amounts kept by month are not those of the ledger",
     "UPDATE AR_Open_Month SET nrcAmt += 0.01 WHERE CustId = (SELECT MIN(CustId) FROM AR_Open_Month)"},
    {"the open amounts kept by month are not those of the ledger",
     "UPDATE AR_Open_Month SET Lines += 1 WHERE CustId = (SELECT MIN(CustId) FROM AR_Open_Month)"},
    {"the open amounts kept by month are not those of the ledger",
     "DELETE AR_Open_Month WHERE CustId = (SELECT MIN(CustId) FROM AR_Open_Month)"},
    {"the open amounts kept by month are not those of the ledger",
     "INSERT INTO AR_Open_Month (CustId, BookMonth, nrcAmt, Lines) VALUES (1, '2000-01-01', 0, 0)"},
    {"open months wait to be counted again",
     "INSERT INTO AR_Open_Month_Stale (CustId, BookMonth) VALUES (1, '2000-01-01')"},
    // Lines open at the saw
    {"a line with pieces to weigh from the saw is not listed as open",
     "DELETE OE_KL_Open WHERE LineId = (SELECT MIN(LineId) FROM OE_KL_Open)"},
    {"a line listed as open for weighing from the saw has none left",
     "INSERT INTO OE_KL_Open (LineId) SELECT MIN(Id) FROM OP_Quotation_Line WHERE Id NOT IN (SELECT LineId FROM "
     "OE_KL_Open)"},
    {"a line listed as open for weighing from the saw does not exist",
     "INSERT INTO OE_KL_Open (LineId) SELECT MAX(Id) + 1 FROM OP_Quotation_Line"},
    // Lines open for finishing
    {"a line with pieces to finish is not listed as open",
     "DELETE OE_Order_Open WHERE LineId = (SELECT MIN(LineId) FROM OE_Order_Open)"},
    {"a line listed as open for finishing has none left or another contract",
     "INSERT INTO OE_Order_Open (LineId, HeadId) SELECT MIN(Id), MIN(HeadId) FROM OP_Quotation_Line WHERE QuoStatus = "
     "'已送货'"},
    {"a line listed as open for finishing has none left or another contract",
     "UPDATE OE_Order_Open SET HeadId = HeadId + 1 WHERE LineId = (SELECT MIN(LineId) FROM OE_Order_Open)"},
    {"a line listed as open for finishing does not exist",
     "INSERT INTO OE_Order_Open (LineId, HeadId) SELECT MAX(Id) + 1, 0 FROM OP_Quotation_Line"},
    // What lines have been through
    {"the deliveries, outsourcing or latest scan kept for a line are not its own",
     "UPDATE OE_Line_Trace SET DeliveryNo += 'X' WHERE LineId = (SELECT MIN(LineId) FROM OE_Line_Trace WHERE "
     "DeliveryNo IS NOT NULL)"},
    {"the deliveries, outsourcing or latest scan kept for a line are not its own",
     "UPDATE OE_Line_Trace SET LastProcess = NULL WHERE LineId = (SELECT MIN(LineId) FROM OE_Line_Trace WHERE "
     "LastProcess IS NOT NULL)"},
    {"the deliveries, outsourcing or latest scan kept for a line are not its own",
     "DELETE OE_Line_Trace WHERE LineId = (SELECT MAX(LineId) FROM OE_Line_Trace WHERE IsOutsourced = 1)"},
    {"the deliveries, outsourcing or latest scan kept for a line are not its own",
     "INSERT INTO OE_Line_Trace (LineId, IsOutsourced) SELECT MIN(Id), 0 FROM OP_Quotation_Line WHERE Id NOT IN "
     "(SELECT LineId FROM OE_Line_Trace)"},
    // Grades in use
    {"the lines counted for a grade are not those that name it",
     "UPDATE OP_Steel_Use SET Lines = Lines + 1 WHERE SteelId = (SELECT MIN(SteelId) FROM OP_Steel_Use)"},
    {"the lines counted for a grade are not those that name it",
     "DELETE OP_Steel_Use WHERE SteelId = (SELECT MAX(SteelId) FROM OP_Steel_Use)"},
    // Delivery notes and their rows
    {"a note has several ledger rows",
     R"(INSERT INTO AR_Account_List (DeliveryId, DeliveryNo, CustId, BookDate)
        SELECT DeliveryId, DeliveryNo, CustId, BookDate FROM AR_Account_List WHERE Id = 10)"},
    {"a booked note and its ledger row differ", "UPDATE AR_Account_List SET Qty += 1 WHERE Id = 10"},
    {"a booked note and its ledger row differ", "UPDATE AR_Account_List SET Weight += 0.001 WHERE Id = 10"},
    {"a booked note and its ledger row differ", "UPDATE AR_Account_List SET DeliveryNo += 'X' WHERE Id = 10"},
    {"a booked note and its ledger row differ", "UPDATE AR_Account_List SET CustNumber += 'X' WHERE Id = 10"},
    {"a booked note and its ledger row differ", "UPDATE AR_Account_List SET OrgName += 'X' WHERE Id = 10"},
    {"a booked note and its ledger row differ",
     "UPDATE AR_Account_List SET Amt += 0.01, nrcAmt += 0.01, nicAmt += IIF(IsTax = 1, 0.01, 0) WHERE Id = 10"},
    {"a booked note and its ledger row differ",
     "UPDATE AR_Account_List SET IsTax = 1 - IsTax, icAmt = 0, nicAmt = IIF(IsTax = 1, 0, Amt) WHERE Id = 10"},
    {"a ledger row is of a void note or of one being edited",
     "UPDATE DV_Delivery_Head SET IsActive = 0 WHERE Id = (SELECT MIN(DeliveryId) FROM AR_Account_List WHERE "
     "DeliveryId <> 0)"},
    {"a ledger row is of a void note or of one being edited",
     "UPDATE DV_Delivery_Head SET IsEdit = 1 WHERE Id = (SELECT MAX(DeliveryId) FROM AR_Account_List)"},
    {"a note has changed since money, an invoice or a statement rested on its row",
     R"(UPDATE DV_Delivery_Line SET MPrice += 1, MAmt += 1, LineAmt += 1
        WHERE Id = (SELECT MIN(L.Id) FROM DV_Delivery_Line L JOIN AR_Account_List A ON A.DeliveryId = L.HeadId
                    WHERE A.IsChk = 1 AND L.IsMerge = 0))"},
    {"a delivery line charges more than its material and fees",
     "UPDATE DV_Delivery_Line SET LineAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM DV_Delivery_Line WHERE IsMerge = 0)"},
    {"the amount of a merged weighing stands on several of its lines",
     R"(UPDATE L SET LineAmt = IIF(L.LineAmt = 0, 0.01, L.LineAmt - 0.01)
        FROM DV_Delivery_Line L
        JOIN (SELECT TOP 1 HeadId, MergeTag FROM DV_Delivery_Line WHERE IsMerge = 1 GROUP BY HeadId, MergeTag
              HAVING COUNT(*) > 1) W ON W.HeadId = L.HeadId AND W.MergeTag = L.MergeTag
        WHERE L.IsMerge = 1)"},
    // Statements
    {"a ledger row and its statement disagree",
     "UPDATE AR_Account_List SET IsChk = 1 WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE ChkId = 0)"},
    {"a ledger row and its statement disagree",
     "UPDATE AR_Account_List SET IsChk = 0 WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE ChkId <> 0)"},
    {"a ledger row and its statement disagree",
     R"(UPDATE AR_Account_List SET ChkId = (SELECT MIN(Id) FROM AR_Account_ChkReport WHERE CustId <> 1)
        WHERE Id = (SELECT MIN(Id) FROM AR_Account_List WHERE CustId = 1 AND ChkId <> 0))"},
    {"a row that is not a delivery note is on a statement",
     R"(UPDATE A SET ChkId = R.Id, IsChk = 1
        FROM AR_Account_List A JOIN AR_Account_ChkReport R ON R.CustId = A.CustId
        WHERE A.QuoNumber = '货款期初' AND R.Id = (SELECT MIN(Id) FROM AR_Account_ChkReport WHERE CustId = A.CustId))"},
    // Payables
    {"a payable is not paid plus open", "UPDATE AP_Account_List SET nrcAmt += 0.01 WHERE Id = 1"},
    {"paid is not the sum of its lines",
     "UPDATE AP_Account_List SET rcAmt += 0.01, nrcAmt -= 0.01 WHERE Id = (SELECT MIN(BookId) FROM AP_Receipt_Line)"},
    {"a payable is not invoiced plus not invoiced",
     "UPDATE AP_Account_List SET nicAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM AP_Account_List WHERE IsTax = 1)"},
    {"a payable is not invoiced plus not invoiced", "UPDATE AP_Account_List SET icAmt = 1, nicAmt = -1 WHERE Id = "
                                                    "(SELECT MIN(Id) FROM AP_Account_List WHERE IsTax = 0)"},
    {"a bill has several payables",
     R"(INSERT INTO AP_Account_List (BillType, BillId, BillNo, SupId, BookDate)
        SELECT BillType, BillId, BillNo, SupId, BookDate FROM AP_Account_List
        WHERE Id = (SELECT MIN(Id) FROM AP_Account_List WHERE BillType = '钢材入库'))"},
    {"a purchase receipt and its payable differ",
     R"(UPDATE AP_Account_List SET Amt += 0.01, nrcAmt += 0.01, nicAmt += IIF(IsTax = 1, 0.01, 0)
        WHERE Id = (SELECT MIN(Id) FROM AP_Account_List WHERE BillType = '钢材入库'))"},
    // Not by a cent, which an older release may have rounded differently.
    {"a return and its payable differ",
     R"(UPDATE AP_Account_List SET Amt += 1, nrcAmt += 1, nicAmt += IIF(IsTax = 1, 1, 0)
        WHERE Id = (SELECT MIN(Id) FROM AP_Account_List WHERE BillType = '外发回货'))"},
    {"a payment is not the sum of its lines",
     "UPDATE AP_Receipt_Head SET rcAmt += 0.01 WHERE Id = (SELECT MIN(Id) FROM AP_Receipt_Head WHERE Active = 1)"},
    {"a payment settles a row that is not its supplier's",
     "UPDATE AP_Receipt_Head SET SupId = SupId + 1 WHERE Id = (SELECT MIN(HeadId) FROM AP_Receipt_Line)"},
    {"a line of a payment has no active head",
     "UPDATE AP_Receipt_Head SET Active = 0 WHERE Id = (SELECT MIN(HeadId) FROM AP_Receipt_Line)"},
    {"a row is received beyond its amount or its credit",
     R"(UPDATE AR_Account_List SET Amt = rcAmt - 0.01, nrcAmt = -0.01, nicAmt = IIF(IsTax = 1, nicAmt - nrcAmt - 0.01, 0)
        WHERE Id = (SELECT MIN(L.BookId) FROM AR_Receipt_Line L JOIN AR_Account_List A ON A.Id = L.BookId
                    WHERE A.DeliveryId <> 0 AND A.rcAmt > 0))"},
    {"a row is paid beyond its amount or its credit",
     "UPDATE AP_Receipt_Line SET rcAmt -= 0.01 WHERE BookId = (SELECT MIN(CreditId) FROM AP_Receipt_Head WHERE "
     "CreditId <> 0)"},
    {"a row is received beyond its amount or its credit",
     "UPDATE AR_Receipt_Line SET rcAmt -= 0.01 WHERE BookId = (SELECT MIN(CreditId) FROM AR_Receipt_Head WHERE "
     "CreditId <> 0)"},
    {"a bill keeps what it left over on a row that is no credit",
     "UPDATE AR_Receipt_Head SET CreditId = (SELECT MIN(Id) FROM AR_Account_List WHERE DeliveryId <> 0) WHERE Id = "
     "(SELECT MIN(Id) FROM AR_Receipt_Head WHERE CreditId <> 0)"},
    {"a bill keeps what it left over on a row that is no credit",
     "UPDATE AP_Receipt_Head SET CreditId = (SELECT MIN(Id) FROM AP_Account_List WHERE BillType = '钢材入库') WHERE Id "
     "= "
     "(SELECT MIN(Id) FROM AP_Receipt_Head WHERE CreditId <> 0)"},
    {"an advance to a supplier has no payment behind it",
     "UPDATE AP_Receipt_Head SET CreditId = 0 WHERE CreditId <> 0"},
    // Outsourcing
    {"more pieces came back than were sent out",
     "UPDATE AP_ExProd_CompLine SET Qty += 1000 WHERE Id = (SELECT MIN(Id) FROM AP_ExProd_CompLine)"},
    {"a return line brings back no piece",
     "UPDATE AP_ExProd_CompLine SET Qty = 0, Weight = 0 WHERE Id = (SELECT MIN(Id) FROM AP_ExProd_CompLine)"},
    {"a return line has no approved order of its supplier",
     "UPDATE AP_ExProd_Head SET ApproveStatus = '制单' WHERE Id = (SELECT MIN(HeadId) FROM V_ExProd_Line WHERE ComQty "
     "> 0)"},
    {"a payable is of no booked purchase receipt",
     "UPDATE AP_Account_List SET BillId = 99999 WHERE Id = (SELECT MIN(Id) FROM AP_Account_List WHERE BillType = "
     "'钢材入库')"},
    {"a payable is of no booked purchase receipt", "UPDATE IV_Steel_In_Head SET InType = '盘点入库' WHERE Id = (SELECT "
                                                   "MIN(BillId) FROM AP_Account_List WHERE BillType = "
                                                   "'钢材入库')"},
    {"a purchase receipt and its payable differ",
     "UPDATE AP_Account_List SET Weight += 0.001 WHERE Id = (SELECT MIN(Id) FROM AP_Account_List WHERE BillType = "
     "'钢材入库')"},
    {"a purchase receipt and its payable differ",
     R"(UPDATE AP_Account_List SET IsTax = 1 - IsTax, icAmt = 0, nicAmt = IIF(IsTax = 1, 0, Amt)
        WHERE Id = (SELECT MIN(A.Id) FROM AP_Account_List A JOIN IV_Steel_In_Line L ON L.HeadId = A.BillId
                    WHERE A.BillType = '钢材入库' AND L.PoLineId <> 0))"},
    {"a payable has lost its return", "DELETE AP_ExProd_CompHead WHERE Id = (SELECT MIN(Id) FROM AP_ExProd_CompHead)"},
    // Purchase lines and steel receipts
    {"a receipt line holds no purchase line of an approved contract",
     R"(UPDATE Po_Purchase_Head SET ApproveStatus = '制单'
        WHERE Id = (SELECT MIN(P.HeadId) FROM Po_Purchase_Line P JOIN IV_Steel_In_Line L ON L.PoLineId = P.Id))"},
    {"a receipt line holds no purchase line of an approved contract",
     "UPDATE IV_Steel_In_Line SET PoLineId = 9999 WHERE Id = (SELECT MIN(Id) FROM IV_Steel_In_Line WHERE PoLineId <> "
     "0)"},
    {"a receipt line is booked without its number, its piece or its approval",
     "UPDATE IV_Steel_In_Line SET IVNumber = '00000000' WHERE Id = (SELECT MIN(IVId) FROM IV_Steel_On_Hand)"},
    {"a receipt line is booked without its number, its piece or its approval",
     "UPDATE IV_Steel_In_Line SET IVNumber = 'M9999' WHERE Id = (SELECT MIN(Id) FROM IV_Steel_In_Line WHERE IVNumber = "
     "'00000000')"},
    {"a receipt line is booked without its number, its piece or its approval",
     R"(INSERT INTO IV_Steel_On_Hand (IVId, ParentId, IVNumber, IsActive)
        SELECT Id, -1, IVNumber, 0 FROM IV_Steel_In_Line WHERE Id = (SELECT MIN(IVId) FROM IV_Steel_On_Hand))"},
    {"a receipt line is booked without its number, its piece or its approval",
     "UPDATE IV_Steel_In_Head SET ApproveStatus = '制单' WHERE Id = (SELECT MIN(L.HeadId) FROM IV_Steel_In_Line L JOIN "
     "IV_Steel_On_Hand P ON P.IVId = L.Id)"},
    {"a material number is given twice",
     R"(UPDATE IV_Steel_In_Line SET IVNumber = (SELECT MIN(IVNumber) FROM IV_Steel_In_Line WHERE IVNumber <> '00000000')
        WHERE Id = (SELECT MAX(Id) FROM IV_Steel_In_Line WHERE IVNumber <> '00000000'))"},
    {"a piece as received differs from its receipt line",
     R"(UPDATE IV_Steel_On_Hand SET Store = Store + 'X'
        WHERE Id = (SELECT MIN(Id) FROM IV_Steel_On_Hand P WHERE NOT EXISTS (
            SELECT 1 FROM IV_Steel_On_Hand WHERE IVId = P.IVId AND Id <> P.Id)))"},
    {"a piece as received differs from its receipt line",
     R"(UPDATE IV_Steel_In_Line SET Thick += 1
        WHERE Id = (SELECT MIN(IVId) FROM IV_Steel_On_Hand P WHERE NOT EXISTS (
            SELECT 1 FROM IV_Steel_On_Hand WHERE IVId = P.IVId AND Id <> P.Id)))"},
    {"a cut piece does not carry the receipt line of its parent",
     R"(UPDATE IV_Steel_On_Hand SET IVId = (SELECT MAX(IVId) FROM IV_Steel_On_Hand)
        WHERE Id = (SELECT MIN(Id) FROM IV_Steel_On_Hand WHERE ParentId <> -1 AND IVId <> (SELECT MAX(IVId) FROM IV_Steel_On_Hand)))"},
    {"the pieces of a receipt line miss its weight", "UPDATE IV_Steel_On_Hand SET Weight += 0.001 WHERE Id = (SELECT "
                                                     "MIN(Id) FROM IV_Steel_On_Hand WHERE ParentId <> -1)"},
    {"a receipt line is cancelled although its steel was cut",
     "UPDATE IV_Steel_In_Line SET IsCancelled = 1 WHERE Id = (SELECT MIN(IVId) FROM IV_Steel_On_Hand WHERE ParentId "
     "<> -1)"},
    {"a piece is of another grade than its receipt line",
     "UPDATE IV_Steel_On_Hand SET SteelCode += 'X' WHERE Id = (SELECT MIN(Id) FROM IV_Steel_On_Hand WHERE ParentId <> "
     "-1)"},
    {"a piece weighs less than nothing",
     "UPDATE IV_Steel_On_Hand SET Weight = -1 WHERE Id = (SELECT MIN(Id) FROM IV_Steel_On_Hand WHERE ParentId <> -1)"},
    {"a cancelled piece is on hand", "UPDATE IV_Steel_In_Line SET IsCancelled = 1 WHERE Id = (SELECT MIN(IVId) FROM "
                                     "IV_Steel_On_Hand WHERE IsActive = 1)"},
    {"a count does not list the pieces that were on hand when it began",
     R"(DELETE IV_Count_Line WHERE Id = (
            SELECT MIN(C.Id) FROM IV_Count_Line C JOIN IV_Steel_On_Hand P ON P.Id = C.PieceId WHERE P.UpdateTime IS NULL))"},
    {"a count does not list the pieces that were on hand when it began",
     R"(UPDATE IV_Steel_On_Hand SET CreateTime = DATEADD(day, -400, CreateTime), UpdateTime = NULL, IsActive = 1
        WHERE Id = (SELECT MIN(Id) FROM IV_Steel_On_Hand P
                    WHERE NOT EXISTS (SELECT 1 FROM IV_Count_Line WHERE PieceId = P.Id)))"},
    {"a count lists a piece twice or one made after it began",
     "INSERT INTO IV_Count_Line (HeadId, PieceId, IVId) SELECT HeadId, PieceId, IVId FROM IV_Count_Line WHERE Id = 1"},
    {"a count lists a piece twice or one made after it began",
     "UPDATE IV_Count_Head SET LastPieceId = (SELECT MAX(PieceId) - 1 FROM IV_Count_Line WHERE HeadId = 1) WHERE Id = "
     "1"},
    {"a count line is not its piece as it was",
     R"(UPDATE IV_Count_Line SET Weight += 1 WHERE Id = (
            SELECT MIN(C.Id) FROM IV_Count_Line C JOIN IV_Steel_On_Hand P ON P.Id = C.PieceId WHERE P.UpdateTime IS NULL))"},
    {"the stock kept of a grade is not the sum of its moves",
     "UPDATE IV_Steel_Stock SET Weight += 0.001 WHERE SteelId = (SELECT MIN(SteelId) FROM IV_Steel_Stock)"},
    {"the stock kept of a grade is not the sum of its moves",
     "UPDATE IV_Steel_Stock SET Weight -= 0.01 WHERE SteelId = (SELECT MAX(SteelId) FROM IV_Steel_Stock)"},
    {"the stock kept of a grade is not the sum of its moves", // a cent, in the ten-millionths of a yuan that it keeps
     "UPDATE IV_Steel_Stock SET InAmount += 100000 WHERE SteelId = (SELECT MIN(SteelId) FROM IV_Steel_Stock)"},
    {"the stock kept of a grade is not the sum of its moves",
     "UPDATE IV_Steel_Stock SET InWeight += 1 WHERE SteelId = (SELECT MIN(SteelId) FROM IV_Steel_Stock)"},
    {"a grade has moves but no stock kept",
     "DELETE IV_Steel_Stock WHERE SteelId = (SELECT MIN(SteelId) FROM IV_Steel_Stock)"},
    {"the stock kept of a grade is not the sum of its moves",
     "UPDATE IV_Steel_Stock SET LastTime = DATEADD(second, -1, LastTime) WHERE SteelId = (SELECT MIN(SteelId) FROM "
     "IV_Steel_Stock)"},
    {"moves wait to be counted into the stock",
     "INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount) SELECT MIN(SteelId), 1, 0, 0, 0 "
     "FROM IV_Steel_Stock"},
    // Profit
    {"a booked steel line has not exactly one profit row", "DELETE IV_Steel_Profit WHERE Id = 1"},
    {"a profit row is of no booked steel line of its note",
     "UPDATE IV_Steel_Profit SET DeliveryId = DeliveryId + 1 WHERE Id = 1"},
    {"the out weight, cost or profit of a steel line is not its own",
     "UPDATE IV_Steel_Profit SET OutWeight += 0.001 WHERE Id = 1"},
    {"the out weight, cost or profit of a steel line is not its own",
     "UPDATE IV_Steel_Profit SET CostAmt += 0.01, Profit -= 0.01 WHERE Id = 1"},
    {"the out weight, cost or profit of a steel line is not its own",
     "UPDATE IV_Steel_Profit SET Profit += 0.01 WHERE Id = 1"},
};

// Looks at the checks from both sides: silent on sound books, and speaking up for each plant.
// Either half alone would prove little, since checks that return nothing pass the first and checks
// that complain about everything pass the second.
TEST(Checks, NameEachPlantedBreachAndNoneOnTheDemo)
{
    // The plants change or copy rows that are already there, such as receipts, statements, counts
    // and profit rows, so they need the demo. Some name a row by a fixed Id, like ledger row 10 or
    // count 1, and rest on the demo giving those Ids to fitting rows.
    test::TestServer server(test::Data::Demo);
    // Stops the test when it fails. If the demo broke a rule by itself, finding that rule after a
    // plant would say nothing about the plant.
    ASSERT_EQ(server.brokenChecks(), "");
    // A plant whose condition finds no row changes nothing: MIN over no rows is NULL, and Id =
    // NULL matches none. Its rule then goes unnamed and the expectation below fails. Such a
    // failure may therefore mean that the demo has lost the kind of row the plant looks for, and
    // not that the check is wrong.
    for (const Breach &breach : breaches) {
        // Longer plants are built so that the other sums hold. The copied receipt brings its own
        // head and lines and also updates the ledger: a row of 100, fully received, ends with 200
        // received and -100 open, which still adds up to 100 but is beyond the amount. The one
        // that lowers Amt below rcAmt works alike: amount 100, received 60, open 40 and nothing
        // invoiced become amount 59.99, open -0.01 and not invoiced 59.99.
        const QStringList names = server.breachesAfter(breach.plant);
        // Asks only that the rule is among the names, so a plant that trips a second rule still
        // passes. A failure does not end the loop, and its message shows the rule, the statement
        // and what was found instead, which is enough to run the plant by hand.
        EXPECT_TRUE(names.contains(breach.name))
            << breach.name << "\n  " << breach.plant << "\nfound: " << names.join("; ").toStdString();
    }
    // Shows that no plant was left behind. If this fails, the results above are in doubt as well,
    // since a later plant may have met data that an earlier one had spoiled.
    EXPECT_EQ(server.brokenChecks(), "");
}

// The saws are another system, which may cut a counted piece without stamping it. A count is judged by the cuts that
// the register keeps, not by the stamp.
TEST(Checks, JudgeACountByTheCutsThatTheRegisterKeeps)
{
    test::TestServer server(test::Data::Demo);
    // A counted piece without a stamp, heavy enough to be cut. The text is pasted into the
    // statements and looked up anew at each use, so the same piece must still fit the condition
    // after a cut. The third case below looks it up again when 1.5 is gone: a piece of 12 then
    // weighs 10.5 and is found once more, and one must weigh more than 11.5 at the start for that.
    const QString piece = "(SELECT MIN(C.PieceId) FROM IV_Count_Line C JOIN IV_Steel_On_Hand P ON P.Id = C.PieceId "
                          "WHERE P.UpdateTime IS NULL AND P.Weight > 10)";
    // Cuts a weight of %2 off the piece %1. The new piece names the old one as its parent and
    // takes over its receipt line, number and grade, and the old one loses the same weight: 20
    // becomes 18.5 and 1.5, together still 20. UpdateTime is left alone, which makes this a cut
    // without a stamp. The insert comes first because the piece is looked up for each statement,
    // and a piece that had already lost weight might no longer fit the condition.
    const QString cut = R"(
        INSERT INTO IV_Steel_On_Hand (
            IVId, ParentId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock,
            IsOrder, IsActive, CreateBy, CreateTime)
        SELECT IVId, Id, IVNumber, SteelId, SteelCode, Thick, Width, 50, 1, %2, Production, Store, Stock, 1, 1, '下料',
               DATEADD(day, -1, GETDATE())
        FROM IV_Steel_On_Hand
        WHERE Id = %1;
        UPDATE IV_Steel_On_Hand SET Weight -= %2 WHERE Id = %1)";
    // The insert gives no Id, so the highest one belongs to the piece added last. When the insert
    // of a second cut looks it up, that is the child of the first cut, and the new piece becomes a
    // grandchild of the counted one.
    const QString child = "(SELECT MAX(Id) FROM IV_Steel_On_Hand)";
    // The first two cases cut the piece, and then its child as well, and the count must accept
    // both. The third adds 0.001 after a cut of 1.5: a piece counted at 20 now stands at 18.501
    // beside a child of 1.5, which makes 20.001, and no cut accounts for the difference. The
    // fourth changes the store, which a cut does not do to the piece it is taken from.
    const struct
    {
        // Statements are joined by a semicolon here because the text of a cut ends without one.
        QString plant;
        // Whether the rule on count lines must be named. It says nothing of other rules.
        bool named;
    } cases[] = {
        {cut.arg(piece, "1.5"), false},
        {cut.arg(piece, "1.5") + ";\n" + cut.arg(child, "0.5"), false},
        {cut.arg(piece, "1.5") + ";\nUPDATE IV_Steel_On_Hand SET Weight += 0.001 WHERE Id = " + piece, true},
        {"UPDATE IV_Steel_On_Hand SET Store += 'X' WHERE Id = " + piece, true},
    };
    for (const auto &each : cases) {
        const QStringList names = server.breachesAfter(each.plant);
        // Compares both ways, so a lawful cut that is named fails just as a change that goes
        // unnamed does.
        EXPECT_EQ(names.contains("a count line is not its piece as it was"), each.named)
            << each.plant.toStdString() << "\nfound: " << names.join("; ").toStdString();
        // A lawful cut must not trip any rule at all, for instance the one that the pieces of a
        // receipt line add up to its weight. The spoiled cases are not held to this, as a changed
        // weight or store may well break further rules on the same piece.
        if (!each.named) {
            EXPECT_EQ(names, QStringList());
        }
    }
}

// A busy grade takes years of moves, each added to its kept stock and some taken back again. Adding them up must not
// drift, or the check would name a sound stock.
TEST(Checks, KeepTheStockOfABusyGradeExactly)
{
    // Empty, so that grade 7 has no moves but those made here and their number can be foretold.
    test::TestServer server(test::Data::Empty);
    // Weights run from 1500 to 2732.052 and prices from 45.5 to 47.1452. As 997 and 13 share no
    // factor, a pair of the two comes back only after 12,961 rows. Steps of 1.237 and 0.1371 have
    // no exact binary form, so a sum kept in floating point would gather small errors. The second
    // loop voids the rows 1, 4, 7 and so on up to 19,999, and relies on the Ids starting at 1. One
    // transaction spares a commit for each of the many statements.
    server.sql(R"(
        BEGIN TRANSACTION;
        DECLARE @I INT = 0;
        WHILE @I < 20000
        BEGIN
            INSERT INTO IV_Steel_Init (SteelId, SteelCode, Weight, Price, CreateBy)
            VALUES (7, 'P20', 1500 + (@I % 997) * 1.237, 45.5 + (@I % 13) * 0.1371, '期初');
            SET @I += 1;
        END
        SET @I = 1;
        WHILE @I <= 20000
        BEGIN
            UPDATE IV_Steel_Init SET IsActive = 0, UpdateBy = '作废', UpdateTime = GETDATE() WHERE Id = @I;
            SET @I += 3;
        END
        COMMIT;)");
    // The second loop voids 6,667 rows, as (19,999 - 1) / 3 + 1 gives, and 20,000 less 6,667 is
    // 13,333. A wrong number here means that moves were lost or counted twice, which is worth
    // knowing before the sums are compared.
    EXPECT_EQ(server.value("SELECT Moves FROM IV_Steel_Stock WHERE SteelId = 7"), "13333");
    // Holds the stock that grew move by move, with a third of the moves taken back, against the
    // checks, among them the one that it equals the sum of its moves. That rule already speaks up
    // at a weight off by 0.001, as the plants of the first test show, so there is little room for
    // drift.
    EXPECT_EQ(server.brokenChecks().toStdString(), "");
}

} // namespace
} // namespace quvex::server

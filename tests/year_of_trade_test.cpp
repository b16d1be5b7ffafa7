/*
 * Drives a demo company through a long random mix of deliveries, settlements, statements and steel
 * stock moves, and checks that the books still agree. run() seeds the generator, counts customers
 * and suppliers, then calls one action per step. The actions find their material in rows that
 * earlier steps left in the database, so little passes between them in memory. Successes are
 * tallied in `done`, which the test reads at the end to see that no kind of work was missed. All
 * draws share one generator, so adding or reordering a draw changes the rest of a seed's run.
 */
#include "finance/allocation/allocation_store.h"
#include "finance/ledger/opening_entry.h"
#include "finance/statement/statement_store.h"
#include "platform/core/numbers.h"
#include "purchasing/stock/piece_store.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"

#include <gmock/gmock.h>

#include <random>

namespace quvex::test {
namespace {

using namespace finance;

/// Whatever an office does in a year, on the demo company, in a seeded random order; refusals are part of it. The
/// books are checked every 250 steps, and every booking that is taken back at once must leave no trace.
///
/// Five seeds of 3,000 steps each; QUVEX_YEAR_SEEDS and QUVEX_YEAR_STEPS make it longer.
class YearOfTrade : public testing::TestWithParam<unsigned>
{
protected:
    // Gives 0 to limit - 1, so the limit must be at least 1. The C++ standard fixes the sequence
    // of mt19937 and a plain remainder keeps it the same everywhere, while the standard
    // distributions may differ between libraries.
    int below(int limit) { return int(m_random() % unsigned(limit)); }
    // From 1 to 200,000 cents, that is 0.01 to 2,000.00; never zero.
    Cents anyAmount() { return 1 + below(2000'00); }
    // Today or up to 399 days back, never in the future.
    QDate anyDate() { return today.addDays(-below(400)); }
    // Picks by position and not by value, so gaps in the ids do no harm. run() must have counted
    // the customers first, or below() would divide by zero.
    qint64 anyCustomerId()
    {
        return queryInteger("SELECT Id FROM BS_Customer_List ORDER BY Id OFFSET :skip ROWS FETCH NEXT 1 ROWS ONLY",
                            {{"skip", below(int(m_customers))}});
    }
    Partner anyCustomer() { return partnerWithId(customers, anyCustomerId()); }
    // Works as anyCustomerId() does, over the suppliers, and needs m_suppliers from run().
    Partner anySupplier()
    {
        return partnerWithId(suppliers, queryInteger("SELECT Id FROM BS_Supplier_List ORDER BY Id OFFSET :skip ROWS "
                                                     "FETCH NEXT 1 ROWS ONLY",
                                                     {{"skip", below(int(m_suppliers))}}));
    }

    /// One of the latest rows, which are the likeliest to be still free; 0 when there is none.
    qint64 recent(const QString &table, const QString &where = "1 = 1")
    {
        // Skips 0 to 5 rows even when fewer match: with two matching rows, skips of 2 to 5 find
        // nothing and give 0. Several callers hand that 0 on to a procedure. Table and condition
        // become part of the statement's text, as names cannot be bound, so pass only fixed
        // strings.
        return queryInteger("SELECT Id FROM " + table + " WHERE " + where
                                + " ORDER BY Id DESC OFFSET :skip ROWS FETCH NEXT 1 ROWS ONLY",
                            {{"skip", below(6)}});
    }

    // Tallies a procedure's outcome and tells the caller whether to go on.
    bool count(const QString &what, const ProcedureResult &result)
    {
        // A refusal adds 0 but still creates the entry, so a kind of work that is refused every
        // time shows up at the end with its name and a count of 0.
        done[what] += !result.refused();
        return !result.refused();
    }
    // For work that is counted without a procedure's result to judge it by.
    void count(const QString &what) { ++done[what]; }

    /// A printed note of one to three steel lines; some are for heat treating the customer's own steel (R contracts).
    void print()
    {
        // The counter is shared by all bills that this class numbers itself, so no two get the
        // same digits: a run may go DY1, HY2, RK3, WF4.
        const QString number = QString::number(++m_bills);
        const bool heatTreatment = below(10) == 0;
        const QString prefix = "D";
        const QString contract = (heatTreatment ? "RY" : "QY") + number;
        const int sign = 1;
        // The note is written straight into the tables, already printed. Organisation and customer
        // names are copied by the SELECT, so they agree with the master data.
        const qint64 head = executeInsert(R"(
            INSERT INTO DV_Delivery_Head (
                OrgId, OrgName, DeliveryNo, QuoNumber, CustId, CustNumber, CustName, CustAliasName, IsTax, PrintBy,
                PrintTime)
            SELECT 1, (SELECT OrgName FROM BS_Org_List WHERE Id = 1), :number, :contract, Id, CustNumber, CustName,
                   CustAliasName, :isTax, '管理员', :date
            FROM BS_Customer_List
            WHERE Id = :customer)",
                                          {{"number", prefix + "Y" + number},
                                           {"contract", contract},
                                           {"isTax", below(4) > 0},
                                           {"date", anyDate()},
                                           {"customer", anyCustomerId()}});
        // The number of lines, 1 to 3, is drawn once in the loop's head; drawing it in the
        // condition would draw anew on each pass.
        for (int line = 1, lines = 1 + below(3); line <= lines; ++line) {
            // From 0.001 to 50.000, in steps of a thousandth.
            const double weight = sign * (1 + below(50000)) / 1000.0;
            const double amount = sign * fromCents(anyAmount());
            // The steel is one of the three ids that start at the lowest. They have to follow each
            // other without a gap, since a SELECT that finds no steel inserts no line and raises
            // no error. The braces evaluate their draws from left to right, so the order of the
            // bindings is part of what a seed means.
            execute(R"(
                INSERT INTO DV_Delivery_Line (
                    HeadId, SortNo, QuoNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, LLWeight,
                    NetWeight, MAmt, LineAmt, HAmt)
                SELECT :head, :sortNo, :contract, Id, SteelCode, 20, 100, 200, :qty, :weight, :weight * 1.02,
                       :weight * 0.98, :amount, :amount, :heat
                FROM BS_Steel_List
                WHERE Id = (SELECT MIN(Id) FROM BS_Steel_List) + :steel)",
                    {{"head", head},
                     {"sortNo", line},
                     {"contract", contract},
                     {"qty", sign * (1 + below(9))},
                     {"weight", weight},
                     {"amount", amount},
                     {"heat", below(3) == 0 ? 10.0 : 0.0},
                     {"steel", below(3)}});
        }
        // The same call ends handBill(), editOrDeleteNote() and mergeOrSplit(), so that notes
        // which were made or changed have been through it before the next step draws its rows.
        callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}}));
        count(heatTreatment ? "heat treatment note" : "note");
    }

    /// An approved hand bill, mostly of goods sent back, made into its note and printed.
    void handBill()
    {
        const QString number = QString("HY%1").arg(++m_bills);
        // Two bills in three are returns.
        const bool isReturn = below(3) > 0;
        const qint64 bill = executeInsert(R"(
            INSERT INTO DV_Delivery_Hand_Head (
                BillNo, BillType, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, IsTax, ApproveStatus)
            SELECT :number, :type, 1, (SELECT OrgName FROM BS_Org_List WHERE Id = 1), Id, CustNumber, CustName,
                   CustAliasName, :isTax, '已审核'
            FROM BS_Customer_List
            WHERE Id = :customer)",
                                          {{"number", number},
                                           {"type", isReturn ? "退货单" : "送货单"},
                                           {"isTax", below(4) > 0},
                                           {"customer", anyCustomerId()}});
        for (int line = 1, lines = 1 + below(2); line <= lines; ++line) {
            // The line amount is the rounded product, with up to 49.99 on top in about one line of
            // three: 12.345 Kg at 20.00 gives 246.90, or 251.90 with an extra of 5.00. So an
            // amount need not equal weight times price.
            execute(R"(
                INSERT INTO DV_Delivery_Hand_Line (
                    HeadId, SortNo, SteelId, SteelCode, Thick, Width, Length, Qty, IsHandWt, Weight, Price, Unit,
                    LineAmt)
                SELECT :bill, :sortNo, Id, SteelCode, 30, 100, 200, 1, 1, :weight, :price, 'Kg',
                       ROUND(:weight * :price, 2) + :extra
                FROM BS_Steel_List
                WHERE Id = (SELECT MIN(Id) FROM BS_Steel_List) + :steel)",
                    {{"bill", bill},
                     {"sortNo", line},
                     {"weight", (1000 + below(50000)) / 1000.0},
                     {"price", (1000 + below(4000)) / 100.0},
                     {"extra", below(3) == 0 ? fromCents(below(5000)) : 0.0},
                     {"steel", below(3)}});
        }
        // On a refusal the hand bill stays in its tables without a note, and the rest, which needs
        // that note, is skipped.
        if (!count(isReturn ? "return" : "hand bill", callProcedure("Sp_Delivery_Make2", byMe({{"OrgId", 1},
                                                                                               {"OrgCode", ""},
                                                                                               {"BillId", bill},
                                                                                               {"BillNo", number},
                                                                                               {"ContactId", 0},
                                                                                               {"AddId", 0},
                                                                                               {"AmtDigit", 2}}))))
            return;
        // The note is looked up under the hand bill's own number. It gets a printer and a print
        // time here, as print() gives its notes from the start.
        execute("UPDATE DV_Delivery_Head SET PrintBy = '管理员', PrintTime = :date WHERE DeliveryNo = :number",
                {{"number", number}, {"date", anyDate()}});
        const QString stock = "SELECT SteelId, Weight FROM IV_Steel_Price ORDER BY SteelId";
        // Taken after the note was made, so the comparison below covers the Sp_AR_Make call alone.
        // The fixed order of the rows makes the two texts comparable.
        const QString before = clerk.sql(stock);
        callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}}));
        if (isReturn) {
            EXPECT_EQ(clerk.sql(stock), before) << "returned goods leave no steel stock";
        }
    }

    /// The editor prices a merged weighing as one; here only the other lines change.
    void editOrDeleteNote()
    {
        const qint64 id = recent("DV_Delivery_Head");
        // Three in four are edits. The word serves both as the procedure's argument and as the
        // name in the tally.
        const QString type = below(4) ? "Edit" : "Delete";
        if (!count(type, callProcedure("Sp_Delivery_Modify",
                                       byMe({{"OrgId", 1}, {"Type", type}, {"DeliveryId", id}, {"DeliveryNo", ""}}))))
            return;
        // Each line that is not merged gets the same new amount, and LineAmt is rebuilt from its
        // parts so that the total still matches them. With an amount of 100.00 and a heat charge
        // of 10.00, other parts being zero, the line comes to 110.00. IsEdit goes back to 0 before
        // the booking call that follows.
        execute(R"(UPDATE DV_Delivery_Line SET MAmt = :amount, LineAmt = :amount + PAmt + HAmt + OtherAmt
                   WHERE HeadId = :id AND IsMerge = 0;
                   UPDATE DV_Delivery_Head SET IsEdit = 0, IsTax = :isTax WHERE Id = :id)",
                {{"id", id}, {"amount", fromCents(anyAmount())}, {"isTax", below(3) > 0}});
        callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}}));
    }

    // Hands a recent note to a customer drawn without regard to its present one, so the two may be
    // the same. The result is only tallied; nothing is checked here beyond what run() checks every
    // 250 steps.
    void moveNote()
    {
        count("customer change",
              callProcedure("Sp_Cust_Change",
                            {{"OrgId", 1},
                             {"Ids", QString::number(recent("DV_Delivery_Head"))},
                             {"CustId", anyCustomerId()},
                             {"OrgName", QueryScalar("SELECT OrgName FROM BS_Org_List WHERE Id = 1")}}));
    }

    // Merges two notes, splits one line off a note, or splits a note by Sp_Delivery_Split2, each a
    // third of the time. Whether the procedure agrees or refuses, the booking call at the end is
    // made.
    void mergeOrSplit()
    {
        const qint64 id = recent("DV_Delivery_Head", "IsActive = 1");
        switch (below(3)) {
        case 0: {
            // The partner is the newest other active note with the same customer, the same tax
            // setting and the same first letter, so a D note is not paired with an H note. Without
            // such a note the merge is still asked for, and a refusal is one of the outcomes.
            const qint64 other = queryInteger(R"(
                SELECT MAX(O.Id) FROM DV_Delivery_Head H
                JOIN DV_Delivery_Head O ON O.CustId = H.CustId AND O.IsTax = H.IsTax AND O.Id <> H.Id AND O.IsActive = 1
                                       AND LEFT(O.DeliveryNo, 1) = LEFT(H.DeliveryNo, 1)
                WHERE H.Id = :id)",
                                              {{"id", id}});
            // Both ids travel as one text, such as "12,9".
            count("merge", callProcedure("Sp_Delivery_Merge",
                                         byMe({{"OrgId", 1}, {"HeadIds", QString("%1,%2").arg(id).arg(other)}})));
            break;
        }
        case 1:
            // Splits off the newest line only. On a note with a single line that is the whole
            // note.
            count("split", callProcedure("Sp_Delivery_Split",
                                         byMe({{"OrgId", 1},
                                               {"OrgCode", ""},
                                               {"DeliveryId", id},
                                               {"LineIds", QueryScalar("SELECT MAX(Id) FROM DV_Delivery_Line "
                                                                       "WHERE HeadId = :id",
                                                                       {{"id", id}})},
                                               {"BillByDay", false}})));
            break;
        default:
            count("heat split", callProcedure("Sp_Delivery_Split2", byMe({{"OrgId", 1},
                                                                          {"OrgCode", ""},
                                                                          {"DeliveryId", id},
                                                                          {"DeliveryNo", ""},
                                                                          {"BillByDay", false}})));
        }
        callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}}));
    }

    // Makes up what a clerk might enter in a settling window for this partner, sensible or not;
    // settle() then sorts out what the window would refuse.
    Entry anyEntry(const OpenLedger &ledger, qint64 partnerId)
    {
        // Goods two times in three, otherwise the type numbered 1 or 2, one in six each. This
        // leans on the numeric order of EntryType.
        Entry entry{.type = below(3) ? EntryType::Goods : EntryType(1 + below(2))};
        if (entry.type != EntryType::Advance) {
            // All open rows go in, and about one in three is ticked. An advance has no rows to
            // settle, so its list stays empty.
            for (const DataRow &row : query(ledger.rows(partnerId, {})))
                entry.items.push_back({row.id(), toCents(row.number(ledger.openField)), below(3) == 0});
        }
        // The exact total of the ticked rows, up to 59.99 less, any amount, zero or a negative
        // down to -49.99, and zero. With 100.00 ticked, the second lies between 40.01 and 100.00.
        // All five are worked out each time, so the same number of draws is used whichever one is
        // picked.
        const Cents amounts[] = {tickedTotal(entry.items), tickedTotal(entry.items) - below(60'00), anyAmount(),
                                 -below(50'00), 0};
        entry.typedAmount = amountText(entry.type == EntryType::Balancing ? 0 : amounts[below(5)]);
        // A balancing entry carries a reason each time, the other types about once in five. The
        // reason decides which checks settle() can make.
        entry.reason = entry.type == EntryType::Balancing || below(5) == 0 ? "坏账" : "";
        // Comes last because it needs both the ticked rows and the typed amount.
        SpreadAmount(entry.items, entry.amount());
        return entry;
    }

    /// Books what the window of `ledger` would let through; true when it was booked.
    bool settle(const OpenLedger &ledger, const EntryRules &rules, const Partner &partner)
    {
        const Entry entry = anyEntry(ledger, partner.id);
        // These are the window's own checks. What they stop never reaches the procedure and is not
        // tallied, so it does not count as a refusal either.
        if (checkAmountAndType(rules, entry) || checkReason(entry) || checkRows(rules, entry))
            return false;

        // The argument names follow the ledger's field: rcAmt gives the prefix rc, and with it
        // rcType, rcDate and rcAmt.
        const QString prefix = ledger.settledField.left(2);
        // A negative amount to receive is handed over as a difference: -12.50 becomes an amount of
        // 0 and a DiffAmt of -12.50. In the other cases the amount goes as it is, with the entry's
        // own difference beside it. The ledgers are told apart by address, so `ledger` must be the
        // global object and not a copy.
        NamedValues arguments{
            {prefix + "Type", rules.typeNames().at(int(*entry.type))},
            {prefix + "Date", today},
            {prefix + "Amt", fromCents(entry.amount() < 0 && &ledger == &amountsToReceive ? 0 : entry.amount())},
            {"DiffAmt",
             fromCents(entry.amount() < 0 && &ledger == &amountsToReceive ? entry.amount() : entry.difference())},
            {"DiffDesc", entry.reason},
            {"Remark", ""}};
        arguments =
            arguments
            + (&ledger == &amountsToInvoice ? NamedValues{{"taxCode", ""}}
                                            : NamedValues{{"rcBank", ""}, {"PaymentType", ""}, {"ValidDate", today}});
        // Only receipts know refunds; a negative amount marks one.
        if (&ledger == &amountsToReceive)
            arguments = arguments + NamedValues{{"IsRefund", entry.amount() < 0}};

        // Must be read before the booking, as the check below measures how far the balance falls.
        const Cents before = ledger.balance(partner.id);
        const ProcedureResult result = ledger.book(partner, entry.handedItems(), arguments);
        // A message is tolerated only when the entry settles no item and has a reason; otherwise
        // the procedure has to stay silent, which also rules out a refusal.
        if (!entry.settledItems().empty() || !entry.hasReason()) {
            EXPECT_EQ(result.message(), "");
        }
        const bool booked = count(ledger.procedure, result);
        if (booked && !entry.hasReason()) {
            // A balance of 500.00 less a receipt of 120.00 must leave 380.00, and an amount of
            // -10.00 must raise it to 510.00. Entries with a reason are left out of this check.
            EXPECT_EQ(before - ledger.balance(partner.id), entry.amount()) << ledger.procedure.toStdString();
        }
        return booked;
    }

    /// Open notes of several customers, each received in full by one receipt of its customer.
    void receiveInFull()
    {
        std::vector<NamedValues> shares;
        // Takes one to four notes after skipping up to 19 of the newest. Notes with a negative
        // open amount qualify too, while the pattern keeps out numbers that do not start with D,
        // such as those of hand bills.
        for (const DataRow &row : query("SELECT Id, CustId, nrcAmt FROM AR_Account_List "
                                        "WHERE nrcAmt <> 0 AND DeliveryNo LIKE 'D%' "
                                        "ORDER BY Id DESC OFFSET :skip ROWS FETCH NEXT :take ROWS ONLY",
                                        {{"skip", below(20)}, {"take", 1 + below(4)}}))
            shares.push_back(row.values({"CustId", "nrcAmt"})
                             + NamedValues{{"BookId", row.id()}, {"rcAmt", row.value("nrcAmt")}});
        if (shares.empty())
            return;
        // The customers are not an argument here: each share carries its own CustId, and the
        // procedure finds the shares through the value that handOver() returns.
        count("receipt in full", callProcedure("Sp_AR_Receipt2", byMe({{"OrgId", 1},
                                                                       {"Guid", handOver("AR_Receipt_Temp", shares)},
                                                                       {"rcDate", today},
                                                                       {"rcBank", ""},
                                                                       {"PaymentType", ""},
                                                                       {"ValidDate", today},
                                                                       {"Remark", ""}})));
    }

    /// A booking and its cancellation leave every row as it was, but the head that remembers them.
    void settleAndTakeBack()
    {
        struct Pair
        {
            // References and not copies, because settle() and the lines below recognise a ledger
            // by its address.
            const OpenLedger &ledger;
            const EntryRules &rules;
            QString heads, cancel;
        };
        const Pair pairs[] = {{amountsToReceive, receiptRules, "AR_Receipt_Head", "Sp_AR_Receipt_Cancel"},
                              {amountsToInvoice, invoiceRules, "AR_Tax_Head", "Sp_AR_Tax_Cancel"},
                              {amountsToPay, paymentRules, "AP_Receipt_Head", "Sp_AP_Receipt_Cancel"}};
        const Pair &pair = pairs[below(3)];
        // Amounts, tax setting and dates of the whole table, so a change to some other partner's
        // row is noticed as well. Payables have a bill number where receivables have a note number
        // and their statement marks.
        const QString rows = "SELECT Id, Amt, rcAmt, nrcAmt, icAmt, nicAmt, IsTax, BookDate, "
                             + QString(&pair.ledger == &amountsToPay ? "BillNo" : "DeliveryNo, ChkId, IsChk") + " FROM "
                             + pair.ledger.table + " ORDER BY Id";
        const QString before = clerk.sql(rows);
        // The table of lines is named after that of the heads: AR_Receipt_Head gives
        // AR_Receipt_Line.
        const QString linesBefore = clerk.sql("SELECT COUNT(*) FROM " + QString(pair.heads).replace("Head", "Line"));
        if (!settle(pair.ledger, pair.rules, &pair.ledger == &amountsToPay ? anySupplier() : anyCustomer()))
            return;
        // The highest id is the booking just made, as nothing else books between the two calls.
        const qint64 id = queryInteger("SELECT MAX(Id) FROM " + pair.heads);
        const ProcedureResult takenBack = callProcedure(pair.cancel, byMe({{"OrgId", 1}, {"Id", id}}));
        // A fresh booking has to be cancellable, so a refusal is a failure here, unlike in
        // cancel(). The assertion leaves only this method; run() stops because it looks at
        // HasFailure().
        ASSERT_TRUE(count("taken back", takenBack)) << takenBack.message().toStdString();
        EXPECT_EQ(clerk.sql(rows), before) << pair.cancel.toStdString();
        EXPECT_EQ(clerk.sql("SELECT COUNT(*) FROM " + QString(pair.heads).replace("Head", "Line")), linesBefore);
    }

    // Cancels one of the latest active bookings, perhaps long after it was made, when other work
    // may have built on it. A refusal is therefore accepted.
    void cancel(const QString &procedure, const QString &table)
    {
        count(procedure, callProcedure(procedure, byMe({{"OrgId", 1}, {"Id", recent(table, "Active = 1")}})));
    }

    void changeStatements()
    {
        const Partner customer = anyCustomer();
        // An id of 0 stands for a new statement. That happens in half of the calls, and also when
        // recent() finds nothing.
        const qint64 id = below(2) ? recent("AR_Account_ChkReport") : 0;
        const Statement statement = id ? storedStatement(id) : proposedStatement(customer.id);
        if (id && below(2)) {
            count("statement cancelled", cancelStatement(statement.number));
            return;
        }
        // A stored statement belongs to its own customer, not to the one drawn above.
        const Partner owner =
            id ? partnerWithId(customers,
                               queryInteger("SELECT CustId FROM AR_Account_ChkReport WHERE Id = :id", {{"id", id}}))
               : customer;
        std::vector<DataRow> ticked;
        // About three in four of the offered rows are ticked, so statements are often partial.
        // With none ticked there is nothing to save.
        for (const DataRow &row : query(rowsOfferedTo(owner.id, id, statement.end))) {
            if (below(4))
                ticked.push_back(row);
        }
        if (ticked.empty())
            return;
        // A new statement that is cancelled at once gives back every row as it was.
        const QString rows = "SELECT Id, IsChk, ChkId FROM AR_Account_List ORDER BY Id";
        const QString before = clerk.sql(rows);
        const ProcedureResult saved = saveStatement(owner, statement, ticked);
        // The order of the conditions matters: the saving is tallied first, and only a new
        // statement that was accepted can be taken back, one time in four.
        if (count("statement", saved) && !id && below(4) == 0) {
            ASSERT_TRUE(count("statement taken back", cancelStatement(saved.text("BillNo"))));
            EXPECT_EQ(clerk.sql(rows), before);
        }
    }

    void changeOpeningEntries()
    {
        // Opening entries are known by having no delivery and by the ending of their QuoNumber.
        const qint64 id = recent("AR_Account_List", "DeliveryId = 0 AND QuoNumber LIKE '%期初'");
        if (id && below(2)) {
            // An entry in use is left alone, since deleteOpeningEntry() gives no result here that
            // could report a refusal.
            if (isOpeningEntryInUse(id))
                return;
            deleteOpeningEntry(id);
            count("opening deleted");
            return;
        }
        OpeningEntry entry;
        entry.customer = anyCustomer();
        entry.isForInvoice = below(3) == 0;
        // Reaches back up to 499 days, so a cut-off can lie before the earliest date that
        // anyDate() gives.
        entry.cutOff = today.addDays(-below(500));
        entry.amount = anyAmount();
        entry.companyName = QueryScalar("SELECT OrgName FROM BS_Org_List WHERE Id = 1");
        entry.companyId = 1;
        if (isOpeningEntryRepeated(entry))
            return;
        // Watches the InitDate of all customers: whatever saving an opening entry does to it,
        // deleting that entry at once has to undo.
        const QString rows = "SELECT Id, InitDate FROM BS_Customer_List ORDER BY Id";
        const QString before = clerk.sql(rows);
        saveOpeningEntry(entry);
        count(entry.isForInvoice ? "invoice opening" : "goods opening");
        if (below(4) == 0) {
            // The entry just saved is taken to be the row with the highest id, so nothing may add
            // to this table in between.
            deleteOpeningEntry(queryInteger("SELECT MAX(Id) FROM AR_Account_List"));
            count("opening taken back");
            EXPECT_EQ(clerk.sql(rows), before);
        }
    }

    /// A receipt as the stores save it, approved at once and mostly booked.
    void receiveSteel()
    {
        const QString number = QString("RK%1").arg(++m_bills);
        const bool purchase = below(3) > 0;
        const qint64 head = executeInsert(R"(
            INSERT INTO IV_Steel_In_Head (BillNo, InType, InDate, SupId, SupCode, ApproveStatus, CreateBy)
            SELECT :number, :type, :date, Id, SupNumber, '已审核', '管理员' FROM BS_Supplier_List WHERE Id = :supplier)",
                                          {{"number", number},
                                           {"type", purchase ? "采购入库" : "盘点入库"},
                                           {"date", anyDate()},
                                           {"supplier", anySupplier().id}});
        for (int line = 1, lines = 1 + below(3); line <= lines; ++line) {
            // The size, 0 to 49, gives a thickness of 30 to 79 and a length of 400 to 449. About
            // half of the purchase lines try for an approved order line; with 0 the joins find
            // nothing and leave 0 and an empty order number. The IVNumber of zeros is the one that
            // correctOrCancelReceipt() passes over.
            execute(R"(
                INSERT INTO IV_Steel_In_Line (
                    HeadId, SortNo, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock,
                    Price, IVNumber, PoLineId, PoNumber)
                SELECT :head, :sortNo, S.Id, S.SteelCode, 30 + :size, 200, 400 + :size, 1, :weight, '国产', '原料仓', 'A1',
                       :price, '00000000', ISNULL(P.Id, 0), ISNULL(H.PoNumber, '')
                FROM BS_Steel_List S
                LEFT JOIN Po_Purchase_Line P ON P.Id = :poLine
                LEFT JOIN Po_Purchase_Head H ON H.Id = P.HeadId AND H.ApproveStatus = '已审核'
                WHERE S.Id = (SELECT MIN(Id) FROM BS_Steel_List) + :steel)",
                    {{"head", head},
                     {"sortNo", line},
                     {"size", below(50)},
                     {"weight", (1000 + below(90000)) / 1000.0},
                     {"price", (1000 + below(4000)) / 100.0},
                     {"poLine", purchase && below(2) ? recent(
                                    "Po_Purchase_Line",
                                    "HeadId IN (SELECT Id FROM Po_Purchase_Head WHERE ApproveStatus = '已审核')")
                                                     : 0},
                     {"steel", below(3)}});
        }
        // One receipt in five is left unbooked, and nothing is tallied for it.
        if (below(5))
            count("steel receipt", callProcedure("Sp_IV_In2", byMe({{"BillNo", number}, {"IVNoByHand", false}})));
    }

    void correctOrCancelReceipt()
    {
        // Only lines that have been given a number other than the zeros of receiveSteel().
        const qint64 lineId = recent("IV_Steel_In_Line", "IsCancelled = 0 AND IVNumber <> '00000000'");
        DataRow line;
        // Searches the purchasing module's own list for the line, because its functions below take
        // a row of that shape. Thirty years back is well beyond the dates used here. An id of 0 or
        // a line not in the list leaves `line` empty, and the method ends.
        for (const DataRow &row : query(purchasing::receivedLines(today.addYears(-30), today.addDays(1)))) {
            if (row.id() == lineId)
                line = row;
        }
        if (!line)
            return;
        if (below(3)) {
            // An empty text means that the change is allowed. The question comes first, as the
            // calls that follow return nothing to judge by; a refused change is not tallied.
            if (purchasing::correctionRefusal(line).isEmpty()) {
                purchasing::correctReceivedPiece(
                    line, {{"Weight", (1000 + below(90000)) / 1000.0}, {"Store", below(2) ? "原料仓" : "成品仓"}},
                    {{"Price", (1000 + below(4000)) / 100.0}});
                count("stock correction");
            }
        } else if (purchasing::cancellationRefusal(line).isEmpty()) {
            purchasing::cancelReceivedPiece(line);
            count("stock cancellation");
        }
    }

    /// What a saw does: a piece cut for an order, or an offcut issued without one. It dates the cut itself.
    void cut()
    {
        // Only free pieces heavier than 1 from receipts that still stand, so that both parts of
        // the cut keep some weight.
        const DataRow piece = queryRow(
            "SELECT P.Id, P.IVId, P.Weight, P.Qty FROM IV_Steel_On_Hand P JOIN IV_Steel_In_Line L ON L.Id = P.IVId "
            "WHERE P.IsActive = 1 AND P.IsOrder = 0 AND P.Weight > 1 AND L.IsCancelled = 0 "
            "ORDER BY P.Id DESC OFFSET :skip ROWS FETCH NEXT 1 ROWS ONLY",
            {{"skip", below(6)}});
        if (!piece)
            return;
        // Takes 10.0 to 89.9 percent, rounded down to a thousandth: half of 12.345 is 6.1725 and
        // becomes 6.172. Rounding down keeps the cut from exceeding its share.
        const double weight = std::floor(piece.number("Weight") * (100 + below(800)) / 1000.0 * 1000) / 1000.0;
        const bool forOrder = below(2);
        // The parent loses exactly what the new piece gets, so the total weight stays the same. A
        // piece for an order stays active; an offcut is inactive at once and is stamped as
        // updated. Its creation is set up to 599 minutes back, which can fall on the day before.
        // The times are the server's, not those of `today`.
        execute(R"(
            UPDATE IV_Steel_On_Hand SET Weight = Weight - :weight, UpdateBy = '下料', UpdateTime = GETDATE() WHERE Id = :id;
            INSERT INTO IV_Steel_On_Hand (
                IVId, ParentId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store,
                Stock, IsOrder, OrderNo, LineNo, IsActive, CreateBy, CreateTime, UpdateBy, UpdateTime)
            SELECT IVId, Id, IVNumber, SteelId, SteelCode, Thick, Width, 50, 1, :weight, Production, Store, Stock,
                   :forOrder, '', 0, :stays, '下料', DATEADD(minute, -:late, GETDATE()), IIF(:stays = 1, NULL, '下料'),
                   IIF(:stays = 1, NULL, GETDATE())
            FROM IV_Steel_On_Hand
            WHERE Id = :id)",
                {{"id", piece.id()},
                 {"weight", weight},
                 {"forOrder", forOrder},
                 {"stays", forOrder},
                 {"late", below(600)}});
        count("cut");
    }

    void issueOrTakeBack()
    {
        if (below(2)) {
            const qint64 id = recent("IV_Steel_On_Hand", "IsActive = 1 AND IsOrder = 0");
            // With no free piece there is nothing to issue, so 0 is not passed on.
            if (id) {
                purchasing::issueByDifference(id);
                count("difference issue");
            }
        } else {
            // Looks among pieces that are inactive or were cut for an order. Here a 0 does go on,
            // and the tally grows only if the result is not a refusal.
            count("issue taken back",
                  purchasing::cancelIssue(recent("IV_Steel_On_Hand", "IsActive = 0 OR IsOrder = 1"), "取消"));
        }
    }

    /// An office counts its stock about once a month.
    void countOrOpenStock()
    {
        if (below(5) == 0) {
            purchasing::addCountTask({{"Title", "盘点"}, {"BeginDate", today}, {"EndDate", today}});
            count("count task");
        } else {
            // A weight of 10.00 to 909.99 at a price of 10.00 to 49.99. The same steel can get
            // more than one such row in the course of a run.
            execute(R"(
                INSERT INTO IV_Steel_Init (SteelId, SteelCode, Weight, Price, InitDate, CreateBy)
                SELECT Id, SteelCode, :weight, :price, :date, '管理员' FROM BS_Steel_List
                WHERE Id = (SELECT MIN(Id) FROM BS_Steel_List) + :steel)",
                    {{"weight", (1000 + below(90000)) / 100.0},
                     {"price", (1000 + below(4000)) / 100.0},
                     {"date", anyDate()},
                     {"steel", below(3)}});
            count("opening stock");
        }
    }

    /// An approved order for a processor, a return of some of its pieces, or a line taken off it.
    void outsource()
    {
        switch (below(3)) {
        case 0: {
            // Noted before the order exists, to be compared after an immediate cancellation.
            const QString statuses = "SELECT Id, QuoStatus FROM OP_Quotation_Head ORDER BY Id";
            const QString before = clerk.sql(statuses);
            const QString number = QString("WF%1").arg(++m_bills);
            const qint64 head =
                executeInsert(R"(
                INSERT INTO AP_ExProd_Head (BillNo, ExProdType, OrgId, OrgName, SupId, SupNumber, SupName, IsTax,
                                            ApproveStatus, CreateBy)
                SELECT :number, '热处理', 1, (SELECT OrgName FROM BS_Org_List WHERE Id = 1), Id, SupNumber, SupName,
                       :isTax, '已审核', '管理员'
                FROM BS_Supplier_List WHERE Id = :supplier)",
                              {{"number", number}, {"isTax", below(2)}, {"supplier", anySupplier().id}});
            for (int line = 1, lines = 1 + below(3); line <= lines; ++line) {
                // Draws from the five contract line ids that start at the lowest, so one order can
                // name the same contract line twice.
                execute(R"(
                    INSERT INTO AP_ExProd_Line (HeadId, SortNo, OrderId, OrderNo, LineId, LineNo, Qty, Weight, Price, Unit)
                    SELECT :head, :sortNo, HeadId, '', Id, LineNo, :qty, :weight, :price, :unit
                    FROM OP_Quotation_Line
                    WHERE Id = (SELECT MIN(Id) FROM OP_Quotation_Line) + :line)",
                        {{"head", head},
                         {"sortNo", line},
                         {"qty", 1 + below(9)},
                         {"weight", (1000 + below(90000)) / 1000.0},
                         {"price", (100 + below(900)) / 100.0},
                         {"unit", below(2) ? "Kg" : "件"},
                         {"line", below(5)}});
            }
            count("outsourcing order");
            // An order that is cancelled at once leaves its contracts as they were.
            if (below(4) == 0) {
                // An Id of 0 together with the head's id and IsAll cancels the order as a whole;
                // the default branch below names a line.
                ASSERT_TRUE(
                    count("outsourcing taken back",
                          callProcedure("Sp_ExProd_Cancel", byMe({{"Id", 0}, {"HeadId", head}, {"IsAll", true}}))));
                EXPECT_EQ(clerk.sql(statuses), before);
                // The cancelled order must be gone from the table, not merely marked.
                EXPECT_EQ(queryInteger("SELECT COUNT(*) FROM AP_ExProd_Head WHERE Id = :head", {{"head", head}}), 0);
            }
            break;
        }
        case 1: {
            const DataRow line = queryRow(
                "SELECT L.Id, L.Qty - L.ComQty AS Unreturned, H.BillNo FROM V_ExProd_Line L JOIN AP_ExProd_Head H "
                "ON H.Id = L.HeadId "
                "WHERE L.Qty > L.ComQty ORDER BY L.Id DESC OFFSET :skip ROWS FETCH NEXT 1 ROWS ONLY",
                {{"skip", below(4)}});
            if (!line)
                return;
            // Usually within what is still out, but one time in eight the limit is one higher.
            // With 3 pieces out the draw gives 1 to 3, or else 1 to 4, where 4 is more than can
            // come back and the procedure may refuse.
            const int qty = 1 + below(int(line.number("Unreturned")) + (below(8) == 0 ? 1 : 0));
            const QString guid = handOver("AP_ExProd_Temp", {{{"BillNo", line.text("BillNo")},
                                                              {"ExLineId", line.id()},
                                                              {"Qty", qty},
                                                              {"Weight", (100 + below(9000)) / 1000.0}}});
            count("outsourcing return",
                  callProcedure("Sp_ExOrder_Return", byMe({{"Guid", guid}, {"OrgId", 1}, {"OrgCode", ""}})));
            break;
        }
        default: {
            // Any of the latest lines, whether or not pieces have come back. One time in three the
            // whole order is named instead of the line.
            const qint64 id = recent("AP_ExProd_Line");
            count("outsourcing cancelled",
                  callProcedure(
                      "Sp_ExProd_Cancel",
                      byMe({{"Id", id},
                            {"HeadId", queryInteger("SELECT HeadId FROM AP_ExProd_Line WHERE Id = :id", {{"id", id}})},
                            {"IsAll", below(3) == 0}})));
        }
        }
    }

    /// The month reports add up exactly what the settling windows offer. The reports end with the month of the server's
    /// day, which has moved past `today` when the run crosses midnight, and the turn of a month with it.
    void compareMonthReports()
    {
        const QDate serverDay = queryRow("SELECT CAST(GETDATE() AS DATE) AS Day").date("Day");
        const struct
        {
            // A reference, since the code below tells the payables from the rest by address.
            const OpenLedger &ledger;
            const char *measure;
        } reports[] = {{amountsToReceive, "open"}, {amountsToInvoice, "to invoice"}, {amountsToPay, "to pay"}};
        for (const auto &report : reports) {
            QMap<qint64, Cents> reported;
            // A partner can have several rows in a report, so they are added up. Each is turned
            // into whole cents first, which keeps binary fractions out of the comparison.
            for (const DataRow &row : query("EXEC Sp_Month_Report :measure, '', '', :date",
                                            {{"measure", report.measure}, {"date", serverDay}}))
                reported[row.integer(&report.ledger == &amountsToPay ? "SupId" : "CustId")] +=
                    toCents(row.number("合计"));
            const QString partners = &report.ledger == &amountsToPay ? "BS_Supplier_List" : "BS_Customer_List";
            // Goes through all partners in the master data, not only those reported. One that the
            // report leaves out counts as 0, so an open amount missing from the report is noticed.
            for (const QString &partner : queryTexts("SELECT CAST(Id AS NVARCHAR(20)) FROM " + partners)) {
                const qint64 id = partner.toLongLong();
                Cents open = 0;
                for (const DataRow &row : query(report.ledger.rows(id, {})))
                    open += toCents(row.number(report.ledger.openField));
                EXPECT_EQ(reported.value(id), open) << report.measure << " of partner " << id;
            }
        }
    }

    // Successes by kind of work. The names count: the test expects a fixed number of them.
    QMap<QString, int> done;
    // Fixed when the fixture is made, so all steps of a run share one day even if it passes
    // midnight.
    const QDate today = QDate::currentDate();
    Clerk clerk{Data::Demo};

    void run(unsigned seed, int steps)
    {
        // Has to come before the first draw, and the two counts before any action that picks a
        // partner.
        m_random.seed(seed);
        m_customers = queryInteger("SELECT COUNT(*) FROM BS_Customer_List");
        m_suppliers = queryInteger("SELECT COUNT(*) FROM BS_Supplier_List");
        // Each entry has the same chance, so repeating one makes its work more frequent: of 20
        // entries, two are plain receipts. In 3,000 steps an entry comes up about 150 times, and
        // handBill(), a fifth of one entry, about 30 times. The order of the list is part of what
        // a seed means.
        const std::vector<std::function<void()>> actions{
            [this] { print(); },
            [this] { below(4) ? print() : handBill(); },
            [this] { below(3) ? editOrDeleteNote() : moveNote(); },
            [this] { mergeOrSplit(); },
            [this] { settle(amountsToReceive, receiptRules, anyCustomer()); },
            [this] { settle(amountsToReceive, receiptRules, anyCustomer()); },
            [this] { settle(amountsToInvoice, invoiceRules, anyCustomer()); },
            [this] { settle(amountsToPay, paymentRules, anySupplier()); },
            [this] { below(3) ? settleAndTakeBack() : receiveInFull(); },
            [this] { changeStatements(); },
            [this] { changeOpeningEntries(); },
            [this] { cancel("Sp_AR_Receipt_Cancel", "AR_Receipt_Head"); },
            [this] {
                below(2) ? cancel("Sp_AR_Tax_Cancel", "AR_Tax_Head")
                         : cancel("Sp_AP_Receipt_Cancel", "AP_Receipt_Head");
            },
            [this] { receiveSteel(); },
            [this] { correctOrCancelReceipt(); },
            [this] { cut(); },
            [this] { issueOrTakeBack(); },
            [this] { countOrOpenStock(); },
            [this] { outsource(); },
            [this] { outsource(); },
        };
        // Stops after the first step with a failure, so that its traces are not buried under those
        // of later steps.
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            actions[size_t(below(int(actions.size())))]();
            if (step % 250 == 0) {
                // Seed and step are enough to run the same sequence again, as long as the demo
                // data and the day are the same.
                ASSERT_EQ(clerk.server.brokenChecks(), "") << "seed " << seed << ", after step " << step;
                compareMonthReports();
            }
        }
        // Covers the steps since the last full 250, and also a run that stopped early on a failed
        // expectation.
        EXPECT_EQ(clerk.server.brokenChecks(), "");
    }

private:
    std::mt19937 m_random;
    qint64 m_customers = 0, m_suppliers = 0;
    int m_bills = 0;
};

// Qt gives 0 for a variable that is unset or not a number, so these cases, like zero and negative
// values, fall back to the default.
int fromEnvironment(const char *name, int otherwise)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : otherwise;
}

// Besides sound books, the test wants proof that the random year was a busy one: without these
// counts, a procedure that refused everything could pass unnoticed.
TEST_P(YearOfTrade, LeavesTheBooksSound)
{
    run(GetParam(), fromEnvironment("QUVEX_YEAR_STEPS", 3000));
    // Fails for a kind that succeeded five times or fewer, including those that were only refused
    // and stand at 0. A much shorter run may not get that far.
    for (const QString &what : done.keys())
        EXPECT_GT(done[what], 5) << what.toStdString();
    QStringList counts;
    for (const QString &what : done.keys())
        counts << QString("%1 %2").arg(what).arg(done[what]);
    // Catches a kind that was never tried and so has no entry for the loop above to find. A new
    // name passed to count() raises this number, and a removed one lowers it.
    EXPECT_EQ(done.size(), 37) << counts.join(", ").toStdString();
}

// The end of the range is excluded, so the default of five gives the first number and the four
// after it. The range is fixed when the tests are registered, so the variable must be set before
// the program starts.
INSTANTIATE_TEST_SUITE_P(Seeds, YearOfTrade,
                         testing::Range(20240331u, 20240331u + unsigned(fromEnvironment("QUVEX_YEAR_SEEDS", 5))));

} // namespace
} // namespace quvex::test

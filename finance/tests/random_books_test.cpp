/*
 * Puts the finance procedures through up to 2500 randomly chosen steps and checks that the books
 * still add up. StaySound draws a step, the step takes its figures from the one generator, and
 * count() records by name what the server accepted. At intervals the server's own checks must find
 * nothing broken, and at the end every kind of step must have succeeded often enough for the run
 * to mean something. The seed is fixed, so adding or moving a single draw changes everything drawn
 * after it.
 */
#include "finance/allocation/allocation_store.h"
#include "finance/statement/statement_store.h"
#include "finance/tests/books.h"
#include "platform/core/numbers.h"

#include <random>

namespace quvex::test {
namespace {

using namespace finance;

/// Does to the books whatever the windows can, in a seeded random order. Refusals are part of it.
class RandomBooks : public Books
{
protected:
    // Gives 0 to limit - 1, so the limit must be positive. Used as a condition, below(4) is true
    // three times in four.
    int below(int limit) { return int(m_random() % unsigned(limit)); }
    Cents anyAmount() { return 1 + below(2000'00); }
    QDate anyDate() { return today.addDays(-below(400)); }
    Partner anyCustomer() { return partnerWithId(customers, 1 + below(2)); }

    /// One of the latest rows, which are the likeliest to be still free; 0 when there is none.
    qint64 recent(const QString &table)
    {
        // Skips 0 to 5 rows from the newest, so nothing is found while the table has no more rows
        // than were skipped.
        return queryInteger("SELECT Id FROM " + table + " ORDER BY Id DESC OFFSET :skip ROWS FETCH NEXT 1 ROWS ONLY",
                            {{"skip", below(6)}});
    }

    bool count(const QString &what, const ProcedureResult &result)
    {
        // Indexing creates the entry even for a refusal, so a kind that was tried but never
        // accepted stands at 0 and fails the last check.
        done[what] += !result.refused();
        return !result.refused();
    }

    void print()
    {
        const QString number = QString::number(++m_bills);
        // One note in eight is a credit with a negative amount.
        note("D" + number, fromCents(below(8) ? anyAmount() : -anyAmount()), anyDate(), 1 + below(2));
        if (below(2))
            payable("R" + number, fromCents(anyAmount()), anyDate());
    }

    void editOrDeleteNote()
    {
        const qint64 id = recent("DV_Delivery_Head");
        const QString type = below(4) ? "Edit" : "Delete";
        if (!count(type, callProcedure("Sp_Delivery_Modify",
                                       byMe({{"OrgId", 1}, {"Type", type}, {"DeliveryId", id}, {"DeliveryNo", ""}}))))
            return;
        execute(R"(UPDATE DV_Delivery_Line SET LineAmt = :amount WHERE HeadId = :id;
                   UPDATE DV_Delivery_Head SET IsEdit = 0, IsTax = :isTax WHERE Id = :id)",
                {{"id", id}, {"amount", fromCents(anyAmount())}, {"isTax", below(3) > 0}});
        callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}}));
    }

    void moveNote()
    {
        count("move", callProcedure("Sp_Cust_Change", {{"OrgId", 1},
                                                       {"Ids", QString::number(recent("DV_Delivery_Head"))},
                                                       {"CustId", anyCustomer().id},
                                                       {"OrgName", QueryScalar("SELECT OrgName FROM BS_Org_List")}}));
    }

    Entry anyEntry(const OpenLedger &ledger, qint64 partnerId)
    {
        // Two thirds are Goods; the rest take the enum's value 1 or 2, so its numbering matters
        // here.
        Entry entry{.type = below(3) ? EntryType::Goods : EntryType(1 + below(2))};
        if (entry.type != EntryType::Advance) {
            for (const DataRow &row : query(ledger.rows(partnerId, {})))
                entry.items.push_back({row.id(), toCents(row.number(ledger.openField)), below(3) == 0});
        }
        // Exactly what is ticked, up to 59.99 less, any amount, a negative one down to -49.99, or
        // zero.
        const Cents amounts[] = {tickedTotal(entry.items), tickedTotal(entry.items) - below(60'00), anyAmount(),
                                 -below(50'00), 0};
        entry.typedAmount = amountText(entry.type == EntryType::Balancing ? 0 : amounts[below(5)]);
        // Balancing needs a reason to pass the checks; the other types carry one about one time in
        // five.
        entry.reason = entry.type == EntryType::Balancing || below(5) == 0 ? "坏账" : "";
        // Comes after the amount is set, because the shares are worked out from it.
        SpreadAmount(entry.items, entry.amount());
        return entry;
    }

    void settle(const OpenLedger &ledger, const EntryRules &rules, const Partner &partner)
    {
        const Entry entry = anyEntry(ledger, partner.id);
        // An entry that the rules object to ends here and is not counted.
        if (checkAmountAndType(rules, entry) || checkReason(entry) || checkRows(rules, entry))
            return;

        // The procedures' parameters start with the first two letters of the settled field, so one
        // list serves all three ledgers.
        const QString prefix = ledger.settledField.left(2);
        NamedValues arguments{{prefix + "Type", rules.typeNames().at(int(*entry.type))},
                              {prefix + "Date", today},
                              {prefix + "Amt", fromCents(entry.amount())},
                              {"DiffAmt", fromCents(entry.difference())},
                              {"DiffDesc", entry.reason},
                              {"Remark", ""}};
        // The ledgers are told apart by address, so callers must pass the global objects
        // themselves and not copies.
        arguments =
            arguments
            + (&ledger == &amountsToInvoice ? NamedValues{{"taxCode", ""}}
                                            : NamedValues{{"rcBank", ""}, {"PaymentType", ""}, {"ValidDate", today}});
        if (&ledger == &amountsToReceive)
            arguments = arguments + NamedValues{{"IsRefund", false}};

        // What a window lets through, the server takes; and without a write-off the debt falls by just that amount.
        const Cents before = ledger.balance(partner.id);
        const ProcedureResult result = ledger.book(partner, entry.handedItems(), arguments);
        // Only an entry that has a reason and settles no row may be refused without failing the
        // test.
        if (!entry.settledItems().empty() || !entry.hasReason()) {
            EXPECT_EQ(result.message(), "");
        }
        // count() stands first so that a booking is recorded even when its reason rules out the
        // comparison. The rule holds for negative amounts too: -20.00 on a debt of 100.00 must
        // leave 120.00.
        if (count(ledger.procedure, result) && !entry.hasReason()) {
            EXPECT_EQ(before - ledger.balance(partner.id), entry.amount());
        }
    }

    void cancel(const QString &procedure, const QString &table)
    {
        count(procedure, callProcedure(procedure, byMe({{"OrgId", 1}, {"Id", recent(table)}})));
    }

    void changeStatements()
    {
        const Partner customer = anyCustomer();
        // 0 stands for a new statement, whether drawn or because recent() found none.
        const qint64 id = below(2) ? recent("AR_Account_ChkReport") : 0;
        const Statement statement = id ? storedStatement(id) : proposedStatement(customer.id);
        if (id && below(2)) {
            count("statement deleted", cancelStatement(statement.number));
            return;
        }
        const Rows offered = query(rowsOfferedTo(customer.id, id, statement.end));
        std::vector<DataRow> ticked;
        for (const DataRow &row : offered) {
            if (below(4))
                ticked.push_back(row);
        }
        if (!ticked.empty())
            count("statement", saveStatement(customer, statement, ticked));
    }

    QMap<QString, int> done;

private:
    std::mt19937 m_random{20240331};
    int m_bills = 0;
};

TEST_F(RandomBooks, StaySound)
{
    // Each entry is equally likely, so listing print() and the receipts twice gives each of them
    // two chances in ten.
    const std::vector<std::function<void()>> steps{
        [this] { print(); },
        [this] { print(); },
        [this] { below(3) ? editOrDeleteNote() : moveNote(); },
        [this] { settle(amountsToReceive, receiptRules, anyCustomer()); },
        [this] { settle(amountsToReceive, receiptRules, anyCustomer()); },
        [this] { settle(amountsToInvoice, invoiceRules, anyCustomer()); },
        [this] { settle(amountsToPay, paymentRules, partnerWithId(suppliers, 1)); },
        [this] { changeStatements(); },
        [this] { cancel("Sp_AR_Receipt_Cancel", "AR_Receipt_Head"); },
        [this] {
            below(2) ? cancel("Sp_AR_Tax_Cancel", "AR_Tax_Head") : cancel("Sp_AP_Receipt_Cancel", "AP_Receipt_Head");
        },
    };
    // Stops at the first failing step, since later ones would build on books already known to be
    // wrong.
    for (int step = 1; step <= 2500 && !HasFailure(); ++step) {
        steps[size_t(below(int(steps.size())))]();
        if (step % 500 == 0) {
            ASSERT_EQ(clerk.server.brokenChecks(), "") << "after step " << step;
        }
    }

    // Edit, Delete and move, one procedure for each of the three ledgers, two kinds for statements
    // and three cancellations make 11. A new kind of step changes this number.
    EXPECT_EQ(done.size(), 11);
    for (const QString &what : done.keys())
        EXPECT_GT(done[what], 5) << what.toStdString();
}

} // namespace
} // namespace quvex::test

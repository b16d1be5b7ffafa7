/*
 * Times the five bookings that take an order from contract to receipt, in an installation with
 * five years of data and in the small demo one, and prints the step that slows down most. Office
 * works the windows as one clerk, while a colleague on the same server releases the contracts and
 * reads results. The steps must keep their order, because the contract number leads to the
 * delivery note and the note to its print.
 */
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "shell/entry/modules.h"
#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"
#include "tests/support/trader.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quvex::bench {
namespace {

using test::Window;

const test::UsesModules modules{registerModules};

// An odd number, so that the median of a step is a time really measured, the eighth of fifteen.
constexpr int Orders = 15;
/// One of the large customers: it has some 600 contracts in the five years.
constexpr char Customer[] = "K0008";

/// The milliseconds of each booking, by the name of its step.
using Timings = std::map<QString, std::vector<double>>;

/// Takes orders of three lines through the windows, and times each booking from its click until the window is ready
/// for the next.
class Office
{
public:
    template <typename Books>
    explicit Office(const Books &books) : m_clerk(books)
    {
    }

    Timings takeOrders()
    {
        for (int order = 0; order < Orders; ++order) {
            const QString contract = save();
            m_colleague.release(contract);
            complete(contract);
            printFirst(makeNote(contract));
            receive();
            // Failed test expectations do not throw by themselves; without this check the figures
            // could come from bookings that never happened.
            if (testing::Test::HasFailure())
                throw Error("The contract " + contract + " did not go through");
        }
        return m_timings;
    }

private:
    void time(const QString &step, Window &window, const QString &button)
    {
        // Work left over from filling in the window is finished first, so that it is not counted.
        // The second settle() does count, as it includes what the click sets off afterwards.
        test::settle();
        QElapsedTimer timer;
        timer.start();
        window.press(button);
        test::settle();
        m_timings[step].push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    QString save()
    {
        Window editor = m_clerk.open("OP_01");
        test::GridDriver lines = editor.press("btnNew").pick("cbbCustNumber", Customer).grid("tbLine");
        for (const char *steel : {"P20", "718H", "NAK80"}) {
            // A new contract starts with an empty line, which the first steel fills; F7 is needed
            // just for the second and third.
            if (!lines.cell("SteelCode").isEmpty())
                lines.press(Qt::Key_F7);
            lines.type("SalesType", "精料").type("SteelCode", steel);
            lines.type("Thick", 20).type("Width", 100).type("Length", 200).type("Qty", 4);
        }
        time("contract save", editor, "btnSave");
        return editor.text("edtQuoNumber");
    }

    void complete(const QString &contract)
    {
        Window completion = m_clerk.open("OE_04");
        completion.pick("cbbOrder", contract).grid().tickAll();
        // The question comes up during the timed click, so its answer must be ready beforehand.
        m_desktop.expect("是否提交数据");
        time("completion", completion, "btnConfirm");
        completion.close();
    }

    QString makeNote(const QString &contract)
    {
        Window making = m_clerk.open("DV_01");
        making.pick("cbbType", "按合同").type("edtQuotation", contract).press("btnQry");
        making.grid("cxByComp").clickHeader("IsSelect");
        m_desktop.expect("是否确定发运");
        test::Printout(m_desktop).look();
        time("note making", making, "btnMake");
        making.close();
        return m_colleague.read("SELECT DeliveryNo FROM OE_Order_Complete WHERE QuoNumber = :no", {{"no", contract}})
            .value(0);
    }

    void printFirst(const QString &note)
    {
        Window list = m_clerk.open("DV_11");
        list.press("btnQry").grid().focusRow("DeliveryNo", note);
        test::Printout(m_desktop).print();
        time("first print", list, "btnPrint");
        list.close();
        // The first print also books the note to the accounts, and that row proves that the timing
        // covers the booking.
        if (m_colleague.read("SELECT Id FROM AR_Account_List WHERE DeliveryNo = :no", {{"no", note}}).isEmpty())
            throw Error("The note " + note + " was not booked");
    }

    void receive()
    {
        m_clerk.openDialog("AR_18", [&](Window &entry) {
            entry.pick("btnCust", Customer).type("edtrcAmt", "500");
            m_desktop.expect("是否确认收款").expect("登记成功");
            time("receipt", entry, "btnOK");
            entry.close();
        });
    }

    // Must be declared first: the desktop reference and the colleague are both initialised from
    // it.
    test::Clerk m_clerk;
    test::ScriptedDesktop &m_desktop = m_clerk.desktop;
    test::Trader m_colleague{m_clerk.server};
    Timings m_timings;
};

const Figures booking({"booking_large_vs_small"}, [] {
    // Each Office is a temporary that is gone at the end of its statement, so the large one no
    // longer runs while the small one is timed.
    const Timings large = Office(fiveYearsInstallation()).takeOrders();
    const Timings small = Office(test::Data::Demo).takeOrders();

    const auto ratio = [&](const auto &step) { return median(step.second) / median(small.at(step.first)); };
    // The largest ratio wins, not the longest time: 30 ms against 10 ms ranks above 200 ms against
    // 100 ms.
    const auto &[worst, times] = *std::ranges::max_element(large, {}, ratio);
    printRatio("booking_large_vs_small", median(times), median(small.at(worst)));
    for (const auto &[step, milliseconds] : large)
        printDetail(QString("%1: %2 ms against %3 ms")
                        .arg(step)
                        .arg(median(milliseconds), 0, 'f', 1)
                        .arg(median(small.at(step)), 0, 'f', 1));
});

} // namespace
} // namespace quvex::bench

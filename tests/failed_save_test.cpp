// A Save that the server cannot carry out says why and keeps what was typed; pressed again later, it stores it once.

#include "tests/support/clerk.h"

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

enum class Trouble { DiskFull, ServerGone };

// Runs each test once per Trouble. A test types its data, calls saveInTrouble with its own way of
// saving, checks that nothing was stored, and then saves again without typing anew.
class FailedSave : public testing::TestWithParam<Trouble>
{
protected:
    /// Users try twice before they call for help.
    void saveInTrouble(const std::function<void()> &save)
    {
        const bool diskFull = GetParam() == Trouble::DiskFull;
        diskFull ? clerk.server.setDiskFull(true) : clerk.server.kill();
        // Each attempt must bring exactly one error box and no further message; takeBox removes
        // it, so the second attempt is judged by its own box.
        for (int attempt = 0; attempt < 2; ++attempt) {
            save();
            const Message box = clerk.desktop.takeBox();
            EXPECT_EQ(box.text,
                      diskFull ? "服务器磁盘已满或无法写入，数据未保存，请联系管理员 ..." : "网络无法连接，请检查 ...");
            EXPECT_EQ(box.icon, MessageIcon::Error);
            EXPECT_THAT(clerk.desktop.takeMessages(), testing::IsEmpty());
        }
        // Lifts the trouble before returning, so the caller's next save meets a working server.
        diskFull ? clerk.server.setDiskFull(false) : clerk.server.restart();
    }

    // Runs after the test body while the clerk still exists, so the database is checked after the
    // failures and the final save alike.
    void TearDown() override { EXPECT_EQ(clerk.server.brokenChecks(), ""); }

    // A member, so each test and each Trouble starts with a Clerk of its own.
    Clerk clerk;
};

TEST_P(FailedSave, OfAMasterList)
{
    const QString stored = "SELECT COUNT(*) FROM BS_Unit_List WHERE Unit = '托盘'";
    Window units = clerk.open("BS_05");
    units.press("btnNew").type("edtUnit", "托盘");

    saveInTrouble([&] { units.press("btnSave"); });
    EXPECT_EQ(units.text("edtUnit"), "托盘");
    EXPECT_EQ(clerk.value(stored), "0");

    // Presses Save without typing again; a count of 1 below also shows that the two refused
    // attempts left no second row.
    EXPECT_EQ(units.press("btnSave").text("lblTip"), "数据保存成功");
    EXPECT_EQ(clerk.value(stored), "1");
}

TEST_P(FailedSave, OfANewContractAndOfItsChange)
{
    // MAX(Id) is fetched once, here, before the contract exists, so the query sees only heads
    // added later. The LEFT JOIN keeps a head without lines in the result: an empty answer proves
    // that not even half a contract was stored.
    const QString stored = R"(
        SELECT L.Qty, L.Remark FROM OP_Quotation_Head H LEFT JOIN OP_Quotation_Line L ON L.HeadId = H.Id
        WHERE H.Id > )" + clerk.value("SELECT MAX(Id) FROM OP_Quotation_Head");
    Window editor = clerk.open("OP_01");
    GridDriver lines = editor.press("btnNew").pick("cbbCustNumber", "K0003").grid("tbLine");
    lines.type("SalesType", "精料").type("SteelCode", "P20").type("Thick", 20).type("Width", 100);
    lines.type("Length", 200).type("Qty", 7).type("Remark", "加急");

    saveInTrouble([&] { editor.press("btnSave"); });
    EXPECT_EQ(clerk.sql(stored), "");
    editor.press("btnSave");
    EXPECT_EQ(clerk.sql(stored), "7|加急");

    editor.press("btnEdit");
    // The grid now holds 9 while the server must still answer 7, until the save after the trouble
    // brings it over.
    lines.type(0, "Qty", 9);
    saveInTrouble([&] { editor.press("btnSave"); });
    EXPECT_EQ(clerk.sql(stored), "7|加急");
    editor.press("btnSave");
    EXPECT_EQ(clerk.sql(stored), "9|加急");
}

TEST_P(FailedSave, OfAReceipt)
{
    const auto received = [&] { return clerk.value("SELECT SUM(rcAmt) FROM AR_Account_List").toDouble(); };
    const double before = received();
    clerk.openDialog("AR_18", [&](Window &entry) {
        const auto book = [&] {
            // Announced before the press, because the question comes up while btnOK is being
            // handled; every attempt asks again, so this belongs inside book.
            clerk.desktop.expect("是否确认收款");
            entry.press("btnOK");
        };
        entry.pick("btnCust", "K0001").type("edtrcAmt", "12.5").type("edtRemark", "尾款");

        saveInTrouble(book);
        EXPECT_EQ(entry.text("edtrcAmt"), "12.5");
        EXPECT_EQ(entry.text("edtRemark"), "尾款");
        // Exact comparison works here, since an unchanged sum converts to the same double.
        EXPECT_EQ(received(), before);

        book();
        EXPECT_EQ(clerk.desktop.takeMessage(), "收款登记成功。");
        entry.close();
    });
    // The difference of two sums may carry a rounding error, hence the tolerance; a receipt booked
    // twice would give 25.
    EXPECT_NEAR(received() - before, 12.5, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Troubles, FailedSave, testing::Values(Trouble::DiskFull, Trouble::ServerGone),
                         [](const auto &trouble) {
                             return trouble.param == Trouble::DiskFull ? "DiskFull" : "ServerGone";
                         });

} // namespace
} // namespace quvex::test

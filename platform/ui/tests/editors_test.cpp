/*
 * Drives a form's editors as a user would and checks the text, values and change events that
 * follow. Each test creates editors by name from the fixture's form, lays them out with setContent
 * and then opens a Window, which finds them by those names. Input goes through the Window or as
 * key events, while setters are called on the editor itself, so the two routes can be told apart.
 */
#include "platform/data/memory_table.h"
#include "platform/ui/form.h"
#include "tests/support/ui_driver.h"

#include <QTest>

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

class EditorsTest : public testing::Test
{
protected:
    ScriptedDesktop desktop;
    Form form{nullptr, "Frm_Sample", "样例"};
    int changes = 0;
    const Handler count = [this] { ++changes; };
};

TEST_F(EditorsTest, OnlyTheUserCausesAChangeEvent)
{
    form.setContent(Column{form.edit("edtA")->onChange(count), form.memo("mmoA")->onChange(count),
                           form.combo("cbbA", {}, {"1", "2"})->onChange(count),
                           form.check("chkA", "A")->onChange(count), form.spin("seA", {})->onChange(count),
                           form.listBox("lstA", {"1", "2"})->onChange(count),
                           form.radioGroup("rgA", {}, {"1", "2"})->onChange(count),
                           form.checkCombo("cbbB", {}, {"1", "2"})->onChange(count)});
    Window window(&form);
    for (Editor *editor : form.editors())
        editor->setValue("2");
    EXPECT_EQ(changes, 0);

    window.type("edtA", "1").type("mmoA", "1").pick("cbbA", "1").press("chkA").type("seA", "1");
    window.pick("lstA", "1").pick("rgA", "1").pick("cbbB", "1");
    EXPECT_EQ(changes, 8);
    // A pick in this box adds to what is ticked: the 2 set by the loop stays, and the text follows
    // item order, not the order of picking.
    EXPECT_EQ(window.text("cbbB"), "1;2");
}

TEST_F(EditorsTest, TabPassesOverWhatCannotBeTypedInto)
{
    Edit *name = form.edit("edtName")->readOnly();
    Memo *note = form.memo("mmoNote")->readOnly();
    form.setContent(Column{form.edit("edtFirst"), name, note, form.spin("seQty", {})->readOnly(),
                           form.edit("edtPicked")->readOnly()->withButton([] {}),
                           form.combo("cbbKind", {}, {"1", "2"})->pickOnly(), form.edit("edtLast")});
    Window window(&form);
    const auto stops = [&] {
        QStringList names;
        window.focus("edtFirst");
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            names << window.focused();
        }
        return names.join(u' ');
    };
    // Three stops and the wrap back to edtFirst use up the four Tabs. A read-only field with a
    // button and a pick-only list stay in the order; edtName, mmoNote and seQty drop out.
    EXPECT_EQ(stops(), "edtPicked cbbKind edtLast edtFirst");

    name->setLocked(false);
    note->setLocked(false);
    // seQty is still locked and passed over. Reaching edtPicked also shows that Tab leaves the
    // memo instead of being typed into it.
    EXPECT_EQ(stops(), "edtName mmoNote edtPicked cbbKind");
}

TEST_F(EditorsTest, FiltersAndLimitsApplyToWhatIsTyped)
{
    Edit *amount = form.numberEdit("edtAmt", {}, keys::signedDecimal);
    form.setContent(
        Column{amount, form.edit("edtCode")->upperCase()->maxChars(3), form.memo("mmoRemark")->maxChars(4)});
    Window window(&form);
    EXPECT_FALSE(amount->value().isValid());

    // The comma and the 元 are dropped, leaving -1200.5; cnyx is raised to capitals and cut after
    // three; the memo keeps four of five characters.
    window.type("edtAmt", "-1,2元00.5").type("edtCode", "cnyx").type("mmoRemark", "模具钢材料");

    EXPECT_EQ(amount->value(), -1200.5);
    EXPECT_EQ(window.text("edtCode"), "CNY");
    EXPECT_EQ(window.text("mmoRemark"), "模具钢材");
}

TEST_F(EditorsTest, AComboKeepsItsTextAndFillsItselfOnce)
{
    int queries = 0;
    Combo *bank = form.combo("cbbBank")->pickOnly()->itemsFrom([&] { return ++queries, QStringList{"", "工行"}; });
    form.setContent(Column{form.edit("edtOther"), bank});
    // Set before the list is loaded, and absent from it, so the text must survive the fill with no
    // item selected.
    bank->setText("已销户的银行");
    Window window(&form);
    EXPECT_EQ(queries, 0);

    window.focus("cbbBank").focus("edtOther").focus("cbbBank");
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(bank->text(), "已销户的银行");
    EXPECT_EQ(bank->itemIndex(), -1);

    bank->setItems({"工行", "工行"}, {7, 8});
    // Equal texts make the position count: from no selection, the first Down reaches index 0 (data
    // 7) and the second index 1 (data 8).
    QTest::keyClick(bank, Qt::Key_Down);
    QTest::keyClick(bank, Qt::Key_Down);
    EXPECT_EQ(bank->currentData(), 8);
}

TEST_F(EditorsTest, DatesAreReadLenientlyAndKeptInRange)
{
    DateEdit *day = form.dateEdit("dtpDay")->range({2026, 1, 1}, {2026, 12, 31});
    form.setContent(Column{day, form.monthEdit("dtpMonth"), form.timeEdit("dtpTime")});
    Window window(&form);

    // The rows run in order on the same editors: 2026-02-30 does not exist, so 2026-04-12 from the
    // row before comes back, and 25:00 likewise falls back to 08:30:00. 2030/1/1 is a real date
    // past the range and lands on its end.
    const char *const cases[][3] = {
        {"dtpDay", "2026-3-5", "2026-03-05"},
        {"dtpDay", "20260412", "2026-04-12"},
        {"dtpDay", "2026-02-30", "2026-04-12"},
        {"dtpDay", "2030/1/1", "2026-12-31"},
        {"dtpDay", "", ""},
        {"dtpMonth", "202607", "2026-07"},
        {"dtpTime", "8:30", "08:30:00"},
        {"dtpTime", "25:00", "08:30:00"},
    };
    for (const auto &[name, typed, shown] : cases)
        EXPECT_EQ(window.type(name, typed).find<QLineEdit>(name)->text(), shown) << typed;
    EXPECT_FALSE(day->value().isValid());

    // A stored date outside the range is shown as it is.
    day->setDate({2020, 5, 1});
    EXPECT_EQ(window.enter("dtpDay").text("dtpDay"), "2020-05-01");
}

TEST_F(EditorsTest, ALookupFindsByAnyColumnAndKeepsItsChoiceOtherwise)
{
    MemoryTable customers({{"Id", FieldType::Integer}, {"Number"}, {"Name"}});
    customers.append({{"Id", 10}, {"Number", "K10"}, {"Name", "宏达模具"}});
    // K10 stands first and also begins with K1, so typing k1 has to prefer the exact number over
    // the first partial match.
    customers.append({{"Id", 1}, {"Number", "K1"}, {"Name", "永盛模具"}});
    Lookup *customer = form.lookup("cbbCust", "客户", {&customers, "Id", {{"Number", "编码"}, {"Name", "名称"}}});
    form.setContent(customer->onChange(count));
    Window window(&form);

    EXPECT_EQ(window.type("cbbCust", "宏达").text("cbbCust"), "K10");
    window.type("cbbCust", "k1");
    EXPECT_EQ(customer->value(), 1);
    EXPECT_EQ(window.type("cbbCust", "没有").text("cbbCust"), "K1");
    EXPECT_EQ(changes, 2);

    window.type("cbbCust", "").focus("cbbCust");
    EXPECT_FALSE(customer->row());
    typeKeys(customer, "模具");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    EXPECT_EQ(customer->row().text("Name"), "永盛模具");
    // Two finds, the clearing and the popup choice make four; the failed search and the letters
    // typed on the way add nothing.
    EXPECT_EQ(changes, 4);
}

} // namespace
} // namespace quvex::test

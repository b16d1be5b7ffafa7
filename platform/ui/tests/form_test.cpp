/*
 * Checks what a form does around its editors: errors from handlers, rights, focus, panels run as
 * dialogs and values read by name. The fixture's scripted desktop stands in for the user; a
 * dialog's script is registered before the call that opens it, since that call returns only once
 * the dialog has closed. The last two tests do without the fixture, to try real modal loops and
 * the driver's own failure reports.
 */
#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "tests/support/ui_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace quvex::test {
namespace {

using testing::ElementsAre;

class FormTest : public testing::Test
{
protected:
    // The rights check outlasts the form, and the lambdas given to it capture a test's locals by
    // reference, so it has to be cleared before the next test can call it.
    ~FormTest() override { setRightsCheck({}); }

    ScriptedDesktop desktop;
    Form form{nullptr, "Frm_Sample", "样例"};
};

TEST_F(FormTest, ErrorsAreShownAbortsAreSilentAndRefusalsMoveTheFocus)
{
    // Sits on the second page, so the refusal has to turn to that page before the field can be
    // seen and take the focus.
    Edit *code = form.edit("edtCode", "编码");
    form.setContent(Column{Row{form.button("btnFail", "失败", [] { throw Error("连接已断开"); }),
                               form.button("btnAbort", "放弃", [] { throw Abort(); }),
                               form.button("btnSave", "保存", [code] { refuseWithWarning("编码不能为空", code); })},
                           Tabs{Page{"一", {"空"}}, Page{"二", {code}}}});
    Window window(&form);

    window.press("btnFail").press("btnAbort").press("btnSave");

    EXPECT_THAT(desktop.takeMessages(), ElementsAre("连接已断开", "编码不能为空"));
    EXPECT_EQ(window.focused(), "edtCode");
    EXPECT_TRUE(window.isVisible("edtCode"));
}

TEST_F(FormTest, StarredControlsNeedTheRight)
{
    QStringList ran;
    QStringList granted;
    setRightsCheck([&](const QString &action, const QString &formName, bool) {
        return formName == "Frm_Sample" && granted.contains(action);
    });
    Action *remove = form.action("muDelete", "删除送货单*", [&] { ran << "delete"; });
    form.setContent(Row{form.button("btnEdit", "修改(&E)*", [&] { ran << "edit"; })->withMenu({remove}),
                        form.check("chkAll", "全部*"), form.edit("edtPrice", "单价*"), form.closeButton()});
    Window window(&form);

    window.press("btnEdit").press("muDelete").press("chkAll");
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(window.isChecked("chkAll"));

    granted = {"muDelete", "chkAll"};
    // btnEdit is still refused, yet the action in its menu runs: each is asked about under its own
    // name.
    window.press("btnEdit").press("muDelete").press("chkAll");
    EXPECT_THAT(ran, ElementsAre("delete"));
    EXPECT_TRUE(window.isChecked("chkAll"));

    granted.clear();
    remove->disabledWhenRefused();
    EXPECT_FALSE(window.press("muDelete").isEnabled("muDelete"));

    QStringList names;
    for (const Form::GuardedAction &action : form.guardedActions())
        names << action.name;
    // Listed in order of creation, with muDelete first because it was made before the content. The
    // star on edtPrice does not make it a guarded action.
    EXPECT_THAT(names, ElementsAre("muDelete", "btnEdit", "chkAll"));
}

TEST_F(FormTest, AButtonIgnoresAClickThatArrivesWhileItsHandlerWaits)
{
    int saves = 0;
    Button *save = form.button("btnSave", "保存");
    save->onClick([&] {
        // The inner click arrives while the handler is running and must be dropped, or saves would
        // reach 2 at once. The condition keeps the second outer click from nesting another.
        if (++saves == 1)
            save->click();
    });
    save->click();
    EXPECT_EQ(saves, 1);
    save->click();
    EXPECT_EQ(saves, 2);
}

TEST_F(FormTest, EnterMovesOnInReadingOrderAndLabelsHideWithTheirEditors)
{
    Edit *last = form.edit("edtLast", "末");
    Edit *skipped = form.edit("edtSkipped", "隐");
    form.edit("edtUnplaced");
    // edtLast is created first but placed last, so Enter must follow the layout and not the order
    // of creation.
    form.setContent(FieldGrid{Row{form.edit("edtFirst", "首"), form.combo("cbbSecond", "次")}, Row{skipped, last}});
    Window window(&form);
    skipped->hide();

    EXPECT_EQ(window.focused(), "edtFirst");
    EXPECT_EQ(window.enter("edtFirst").focused(), "cbbSecond");
    EXPECT_EQ(window.enter("cbbSecond").focused(), "edtLast");
    EXPECT_FALSE(skipped->label()->isVisible());
    EXPECT_TRUE(last->label()->isVisible());
    EXPECT_FALSE(window.isVisible("edtUnplaced"));
}

TEST_F(FormTest, TheBoxThatHoldsADialogsFirstFocusHasItsItems)
{
    Combo *driver = form.combo("cbbDriver", "司机")->itemsFrom([] { return QStringList{"陈师傅", "李师傅"}; });
    QWidget *panel = form.panel("pnlDriver", Column{driver, form.okButton()});
    const Window window(&form);

    // Down yields a driver only if the list was filled when the opening dialog gave this box its
    // focus; the script itself never moves the focus there first.
    desktop.onDialog([](Window &dialog) { dialog.key("cbbDriver", Qt::Key_Down).press("btnOK"); });
    ShowPanelAsDialog(panel, "选择司机");
    EXPECT_EQ(driver->text(), "陈师傅");
}

TEST_F(FormTest, APanelServesAsADialogAgainAndAgainAndKeepsItsFormsRights)
{
    QString askedForm;
    setRightsCheck([&](const QString &, const QString &formName, bool) { return askedForm = formName, true; });
    Edit *rows = form.edit("edtRows", "行数");
    const auto checkRows = [rows] {
        if (rows->number() < 1)
            refuseWithInfo("行数不正确", rows);
    };
    QWidget *panel =
        form.panel("pnlAdd", Column{rows, Row{form.okButton("btnOK", "确定*", checkRows), form.cancelButton()}});
    Window window(&form);

    desktop.onDialog([&](Window &dialog) {
        EXPECT_EQ(dialog.caption(), "批量添加");
        // With the box still empty the check refuses and the dialog stays open; with 3 in it,
        // Enter in the only editor is enough to accept.
        EXPECT_TRUE(dialog.press("btnOK").isOpen());
        dialog.type("edtRows", "3").enter("edtRows");
    });
    EXPECT_TRUE(ShowPanelAsDialog(panel, "批量添加"));
    EXPECT_EQ(desktop.takeMessage(), "行数不正确");
    EXPECT_EQ(askedForm, "Frm_Sample");

    // Escape ends the dialog alone: the form below stays open, and the panel is hidden again with
    // its 3 kept.
    desktop.onDialog([](Window &dialog) { dialog.key("edtRows", Qt::Key_Escape); });
    EXPECT_FALSE(ShowPanelAsDialog(panel, "批量添加"));
    EXPECT_TRUE(window.isOpen());
    EXPECT_FALSE(window.isVisible("pnlAdd"));
    EXPECT_EQ(window.text("edtRows"), "3");
}

TEST_F(FormTest, FlowConditionsReadControlsAndPublishedValuesByName)
{
    form.combo("cbbLevel", "等级", {"A", "B"})->initially("B");
    form.publish("_Amt", [] { return 120.5; });

    EXPECT_EQ(form.component("cbbLevel")->property("Text"), "B");
    EXPECT_EQ(form.component("cbbLevel")->property("ItemIndex"), 1);
    EXPECT_EQ(form.published("_Amt"), 120.5);
    EXPECT_THROW(form.published("_Weight"), Error);
}

TEST(RealDesktop, AModalFormAndAMessageBoxWaitForTheUser)
{
    Form dialog(nullptr, "Frm_Dialog", "对话框");
    Button *ok = dialog.okButton();
    dialog.setContent(ok);
    // Queued beforehand because showModal blocks; the timer fires once the modal loop runs.
    QTimer::singleShot(0, ok, &Button::click);
    EXPECT_TRUE(dialog.showModal());

    // The box does not exist yet, so it is looked up when the timer fires. Closing it unanswered
    // counts as no.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(confirm("是否继续？"));
}

TEST(Driver, WhatTheTestDidNotForeseeFailsIt)
{
    // The temporary desktop lives until the end of the full expression, so it covers the call
    // after the comma; the inner parentheses stop the macro from splitting its arguments there.
    EXPECT_NONFATAL_FAILURE((ScriptedDesktop(), showError("出错")), "Unexpected box");
    EXPECT_NONFATAL_FAILURE((ScriptedDesktop(), confirm("是否？")), "Unexpected question");
    EXPECT_NONFATAL_FAILURE((ScriptedDesktop(), Form(nullptr, "Frm_A", "").showModal()), "Unexpected dialog");
    EXPECT_NONFATAL_FAILURE((ScriptedDesktop(), QDialog().exec()), "without execModal");

    Form form(nullptr, "Frm_A", "");
    form.setContent(form.button("btnSave", "保存")->disabled());
    EXPECT_NONFATAL_FAILURE(Window(&form).press("btnSave"), "is disabled");
}

} // namespace
} // namespace quvex::test

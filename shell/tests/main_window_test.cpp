#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/data/memory_table.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/main/flow_page.h"
#include "shell/main/main_window.h"
#include "shell/main/page_control.h"
#include "shell/main/workspace.h"
#include "shell/menu/command_table.h"
#include "shell/session/lookups.h"
#include "shell/session/rights.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"
#include "tests/support/clerk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

using testing::ElementsAre;

/// Stands for the windows of the modules, which the shell does not know.
class SampleForm : public Form
{
public:
    // The form's name is its class name without the leading T: TFrm_Quotation_Input becomes
    // Frm_Quotation_Input, the name under which its buttons are catalogued.
    SampleForm(QWidget *owner, const QString &className) : Form(owner, className.mid(1), "样例")
    {
        m_rows.copyFrom(FDEmployee());
        // The star at the end of a caption puts the button under a grant. btnEdit is therefore
        // catalogued, as "修改" without blank, letter and star, and btnDel is not.
        setContent(Column{ToolBar{button("btnEdit", "修 改(&E)*", [this] { ++edits; }), button("btnDel", "删 除(&D)")},
                          new DataGrid("tbList", &m_rows, {col("EmpCode", "工号"), col("EmpName", "姓名")})});
    }

    int edits = 0;
    // Counts the calls of FormShow: one for a page, however often its command is run again, and
    // none for a floating child.
    int shows = 0;

private:
    void FormShow() override { ++shows; }

    MemoryTable m_rows;
};

// Takes the class names from the command table, so the samples follow it if a class is renamed
// there. OE_08 needs no entry because it shares the class of OE_03.
void registerSamples()
{
    for (const char *code : {"OP_01", "OP_02", "OP_03", "OP_04", "OE_03"}) {
        const QString className = findCommand(code)->formClass;
        registerForm(className, [className](QWidget *owner) { return new SampleForm(owner, className); });
    }
    // This one fails while it is being created, to show what a broken form leaves behind.
    registerForm(findCommand("OP_05")->formClass, [](QWidget *) -> Form * { throw Error("读取失败"); });
}

// Built during static initialisation, so the samples are handed over before the first test runs.
const UsesModules modules{registerSamples};

SampleForm &sample(const Window &window)
{
    // The cast to a reference throws if the window holds some other form.
    return dynamic_cast<SampleForm &>(*window.widget());
}

Workspace &workspace()
{
    // Asked for at each call, so that no test holds on to a workspace across a restart.
    return TFrm_Main::instance()->workspace();
}

/// The commands that need a grant and look usable.
QStringList offeredCommands(const Clerk &clerk)
{
    const Window menus = clerk.mainWindow();
    QStringList codes;
    for (const Command &command : commandTable()) {
        if (!command.isMenu() && !command.is(Command::Free) && menus.isEnabled(command.code))
            codes << command.code;
    }
    return codes;
}

// Takes from the Sales group, to which chen belongs, each grant but one. The code has to exist in
// SS_Menu_List: otherwise the subquery gives NULL, the comparison is never true and nothing is
// deleted.
void grantChenOnly(Clerk &clerk, const QString &menuCode)
{
    clerk.sql(R"(
        DELETE FROM SS_Menu_Grant
        WHERE GroupId = (SELECT Id FROM SS_User_Group WHERE GroupCode = 'Sales')
            AND MenuId <> (SELECT Id FROM SS_Menu_List WHERE MenuCode = ')"
              + menuCode + "')");
}

TEST(Menus, ARoleSeesOnlyWhatItIsGrantedAndARefusalIsLogged)
{
    Clerk clerk;
    grantChenOnly(clerk, "OP_01");
    // Set before the restart, so that chen's menus are already built with it.
    clerk.setSetting(ini::HideMenu, UngrantedHidden);
    clerk.restart("chen");

    Window menus = clerk.mainWindow();
    EXPECT_THAT(offeredCommands(clerk), ElementsAre("OP_01"));
    // A menu shows as long as something in it can be used: OP through its one granted command, SS
    // through commands that need no grant.
    for (const char *code : {"OP", "SS", "SS_08", "SS_15", "HP_02"})
        EXPECT_TRUE(menus.isVisible(code)) << code;
    for (const char *code : {"OP_02", "AR", "BS01", "BS", "HP_05"})
        EXPECT_FALSE(menus.isVisible(code)) << code;

    menus.press("OP_01");
    // Runs the command without its hidden menu item. The right is checked again at that point, and
    // the refused try is logged like the successful one.
    clerk.run("OP_02");
    EXPECT_EQ(clerk.desktop.takeMessage(), "您没有权限进行这一操作，请联系管理员 ...");
    EXPECT_EQ(workspace().pages()->count(), 1);
    EXPECT_EQ(clerk.sql("SELECT MenuCode, MenuName, CreateBy FROM SS_Log_Menu ORDER BY Id"),
              "OP_01|销售合同录入|陈志强\nOP_02|销售合同审批|陈志强");
}

TEST(Menus, TheSettingsCentreChangesAtOnceHowUngrantedCommandsLook)
{
    Clerk clerk;
    grantChenOnly(clerk, "SS_11");
    // A command switched off in the catalogue stays hidden under either setting, unlike one that
    // merely lacks a grant.
    clerk.sql("UPDATE SS_Menu_List SET IsActive = 0 WHERE MenuCode = 'OP_03'");
    clerk.restart("chen");
    const Window menus = clerk.mainWindow();
    Window settings = clerk.open("SS_11");

    settings.pick("lstPages", " 权限菜单设置").pick("cxRadioGroup1", "不可用");
    EXPECT_THAT(offeredCommands(clerk), ElementsAre("SS_11"));
    // Ungranted commands stay visible but grey, and so does a menu without a single usable
    // command.
    EXPECT_TRUE(menus.isVisible("OP_01") && menus.isVisible("OP") && !menus.isEnabled("OP"));
    EXPECT_FALSE(menus.isVisible("OP_03"));

    // By default ungranted commands look usable; the refusal comes only when one is run.
    settings.pick("cxRadioGroup1", "默认");
    EXPECT_TRUE(menus.isEnabled("OP") && menus.isEnabled("OP_01"));
    EXPECT_FALSE(menus.isVisible("OP_03"));
    EXPECT_EQ(clerk.setting(ini::HideMenu), "False");
}

TEST(Menus, TheCatalogueStartsCompleteAndAnAdministratorKeepsItSo)
{
    Clerk clerk(Data::Empty);
    // NULLIF turns empty class names into NULL, which COUNT skips, so the second number counts the
    // commands that have a form.
    EXPECT_EQ(clerk.sql("SELECT COUNT(*), COUNT(NULLIF(FormClass, '')) FROM SS_Menu_List"), "132|7");
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_Menu_Grant"), "132");

    // A grant hangs on the catalogue row, so without that row even the administrator is refused.
    clerk.sql("DELETE FROM SS_Menu_List WHERE MenuCode IN ('OP_01', 'BS_14'); UPDATE SS_Menu_List SET MenuName = '?'");
    clerk.run("OP_01");
    EXPECT_EQ(clerk.desktop.takeMessage(), "您没有权限进行这一操作，请联系管理员 ...");
    // Puts the missing rows back and overwrites the spoilt names. The expected path joins the menu
    // titles and the command's name with hyphens.
    UpdateMainMenu();
    EXPECT_EQ(clerk.sql(R"(
        SELECT MenuName, FormPath, FormClass FROM SS_Menu_List
        WHERE MenuCode IN ('BS_14', 'OP_01', 'SS_01') ORDER BY MenuCode)"),
              "销售员管理|基础信息-客户相关-销售员管理|\n"
              "销售合同录入|销售管理-销售合同录入|TFrm_Quotation_Input\n"
              "角色管理|系统管理-角色管理|");
}

TEST(Forms, DockOncePerClassAndLeaveWithTheirPage)
{
    Clerk clerk(Data::Empty);
    QList<Window> pages;
    for (const char *code : {"OP_01", "OP_02", "OP_03", "OP_04"})
        pages << clerk.open(code);

    // A second call brings the existing page forward instead of creating another form, and
    // FormShow does not run again.
    EXPECT_EQ(clerk.open("OP_02").widget(), pages[1].widget());
    EXPECT_EQ(workspace().pages()->currentIndex(), 1);
    EXPECT_EQ(sample(pages[1]).shows, 1);

    // Closing returns to the page that was in front before, OP_02, and not to the neighbour OP_03.
    clerk.open("OP_04").close();
    EXPECT_EQ(workspace().pages()->currentWidget(), pages[1].widget());
    EXPECT_EQ(openedForm("TFrm_Quotation_Return"), nullptr);

    // The error arrives as a message and no empty page stays behind: four were opened, one was
    // closed, three are left.
    clerk.run("OP_05");
    EXPECT_EQ(clerk.desktop.takeMessage(), "读取失败");
    EXPECT_EQ(workspace().pages()->count(), 3);
}

TEST(Forms, CtrlTabGoesRoundTheOpenWindowsAndCtrlF4ClosesTheOneInFront)
{
    Clerk clerk(Data::Empty);
    QList<Window> pages;
    for (const char *code : {"OP_01", "OP_02", "OP_03"})
        pages << clerk.open(code);
    QWidget *main = clerk.mainWindow().widget();
    const auto key = [main](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The key goes to the widget with the focus, as from a real keyboard, so the shortcut has
        // to work from inside a form as well.
        QTest::keyClick(main->focusWidget() ? main->focusWidget() : main, key, modifiers);
        settle();
    };
    const auto inFront = [] { return workspace().pages()->currentWidget(); };

    // The third page is in front, so one step forward goes round to the first.
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(inFront(), pages[0].widget());
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(inFront(), pages[1].widget());
    key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(inFront(), pages[0].widget());
    key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(pages[0].isOpen());
    EXPECT_EQ(workspace().pages()->count(), 2);

    // From here on forms open floating. They join the same round after the tabs, and Ctrl+F4
    // closes them too.
    session().formShowType = ShowAsMdiChild;
    const Window child = clerk.open("OE_03");
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(inFront(), pages[1].widget()) << "from the floating window round to the first tab";
    key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    // Compared with the parent because the form sits inside an MDI subwindow, and that is what the
    // workspace calls active.
    EXPECT_EQ(static_cast<QWidget *>(workspace().activeSubWindow()), child.widget()->parentWidget());
    key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(child.isOpen());
}

TEST(Menus, EachTitleHasALetterThatAWindowInFrontMayTakeFirst)
{
    for (const Command &command : commandTable()) {
        if (command.isMenu()) {
            EXPECT_TRUE(command.caption.contains(u'&')) << command.caption.toStdString();
        }
    }
    Clerk clerk(Data::Empty);
    QWidget *main = clerk.mainWindow().widget();
    main->setFocus();
    QTest::keyClick(main, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(static_cast<QMenu *>(QApplication::activePopupWidget())->title(), "销售管理(&S)");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // The first Escape closes the popup, this one takes the menu bar out of keyboard mode, so the
    // next part starts with the focus released.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_Escape);
    settle();

    Window form = clerk.open("OP_01");
    auto *own = form.find<QAbstractButton>("btnDel");
    ASSERT_TRUE(own);
    // Gives a button in the form the letter of the sales menu. Alt+S now has two takers, and the
    // form in front must win without the menu opening.
    own->setText("删 除(&S)");
    bool pressed = false;
    QObject::connect(own, &QAbstractButton::clicked, [&] { pressed = true; });
    form.widget()->setFocus();
    QTest::keyClick(form.widget(), Qt::Key_S, Qt::AltModifier);
    // Waits for the click, since the shortcut may take effect only after keyClick has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed; }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(Forms, AnMdiChildIsDockedByTheCommandThatSharesItsClass)
{
    Clerk clerk(Data::Empty);
    session().formShowType = ShowAsMdiChild;
    const Window child = clerk.open("OE_03");
    EXPECT_EQ(workspace().mdiChildCount(), 1);
    EXPECT_EQ(sample(child).shows, 0);

    // Although the setting still says floating, the other command docks the very same widget: the
    // child leaves the MDI area and its tag becomes 1.
    EXPECT_EQ(clerk.open("OE_08").widget(), child.widget());
    EXPECT_EQ(workspace().mdiChildCount(), 0);
    EXPECT_EQ(tagOf(child.widget()), 1);
    EXPECT_TRUE(child.isOpen());
}

TEST(Forms, AnMdiChildIsPlacedByTheScreensWidthAndTheMainWindowsHeight)
{
    // Halves go to the even neighbour: 565 / 2 gives 282, 203 / 2 gives 102.
    EXPECT_EQ(mdiChildPosition(1366, 700, {801, 497}), QPoint(282, 78));
    // Across, (1366 - 803) / 2 = 281.5 goes to 282. Down, (700 - 499) / 2 = 100.5 goes to 100, and
    // less 24 this gives 76.
    EXPECT_EQ(mdiChildPosition(1366, 700, {803, 499}), QPoint(282, 76));
    EXPECT_EQ(mdiChildPosition(1366, 700, {800, 500}), QPoint(283, 76));
    // Neither coordinate goes below 0: here (700 - 690) / 2 - 24 would be -19, and in the next
    // case a window wider than the screen would start left of it.
    EXPECT_EQ(mdiChildPosition(1366, 700, {1366, 690}), QPoint(0, 0));
    EXPECT_EQ(mdiChildPosition(1024, 700, {1100, 400}), QPoint(0, 126));

    Clerk clerk(Data::Empty);
    session().formShowType = ShowAsMdiChild;
    const Window child = clerk.open("OE_03");
    QWidget *frame = child.widget()->parentWidget();
    const QWidget *main = clerk.mainWindow().widget();
    // Worked out from the frame's actual size, which includes its border and title, so the test
    // does not depend on the style.
    const QPoint expected = mdiChildPosition(main->screen()->geometry().width(), main->height(), frame->size());
    EXPECT_EQ(frame->pos(), expected);
    frame->move(5, 5);
    clerk.open("OP_04");
    clerk.open("OE_03");
    EXPECT_EQ(frame->pos(), expected) << "brought forward again, it goes back to its place";
}

TEST(Forms, LoggingInAgainLeavesNoneOpenForTheNextUser)
{
    Clerk clerk;
    const Window page = clerk.open("OP_01");
    session().formShowType = ShowAsMdiChild;
    const Window child = clerk.open("OP_02");

    // Signing in as someone else closes pages and floating windows alike, so nothing opened under
    // the old rights remains.
    clerk.signInAs("chen");
    EXPECT_FALSE(page.isOpen() || child.isOpen());
    EXPECT_EQ(session().groupCode, "Sales");

    const QSignalSpy ended(TFrm_Main::instance(), &TFrm_Main::ended);
    clerk.desktop.expect("您确定退出[QUVEX]系统吗", Answer::Cancel);
    EXPECT_TRUE(clerk.mainWindow().close().isOpen());
    EXPECT_EQ(ended.count(), 0);
    // Giving up the new login ends the program: ended is emitted once, whereas the cancelled exit
    // before did not emit it.
    clerk.desktop.expect("重新登录吗").onDialog([](Window &login) { login.close(); });
    clerk.run("SS_15");
    EXPECT_EQ(ended.count(), 1);
}

TEST(Forms, GuardedButtonsAreCataloguedAndNeedTheirGrant)
{
    Clerk clerk(Data::Empty);
    clerk.revokeButtons();
    // Opening the form is what enters its guarded buttons into SS_Action_List; the grants inserted
    // below rely on that row.
    Window form = clerk.open("OP_01");
    EXPECT_EQ(clerk.sql("SELECT ActionName, ActionDesc, FormName, FormDesc FROM SS_Action_List"),
              "btnEdit|修改|Frm_Quotation_Input|样例");

    form.press("btnEdit");
    EXPECT_EQ(clerk.desktop.takeMessage(), "你没有权限进行这一操作，请联系您的管理员 ...");
    // The grant counts at the next press, without opening the form again.
    clerk.sql("INSERT INTO SS_Action_Grant (GroupId, ActionId) SELECT 1, Id FROM SS_Action_List");
    form.press("btnEdit");
    // A second row for the same button makes the catalogue ambiguous, and the press is refused. Of
    // the three presses only the middle one runs, so edits is 1.
    clerk.sql("INSERT INTO SS_Action_List (ActionName, FormName) VALUES ('btnEdit', 'Frm_Quotation_Input')");
    form.press("btnEdit");
    EXPECT_EQ(clerk.desktop.takeMessage(), "按钮授权发生错误，请联系您的管理员 ...");
    EXPECT_EQ(sample(form).edits, 1);
}

TEST(Forms, AMovedColumnSurvivesARestartForThatEmployeeOnly)
{
    Clerk clerk;
    // Opens the form or brings it forward, then gives the name of the first column as it stands on
    // the screen.
    const auto firstColumn = [&] { return clerk.open("OP_01").find<DataGrid>()->columnNames().first(); };
    clerk.open("OP_01").grid().moveColumn("EmpName", "EmpCode");

    clerk.restart("chen");
    EXPECT_EQ(firstColumn(), "EmpCode");
    clerk.restart("admin");
    EXPECT_EQ(firstColumn(), "EmpName");

    // Replaces the saved layout with bytes that make up none. The form has to open in its default
    // order instead of failing.
    clerk.sql("UPDATE SS_Grid_Custom SET Data = 0x0102");
    // Closes the form that is still open, because the layout is read only when a form is created.
    clerk.open("OP_01").close();
    EXPECT_EQ(firstColumn(), "EmpCode");

    clerk.open("OP_01").grid().moveColumn("EmpName", "EmpCode");
    // Resets the grid and removes the employee's saved layout, so the table ends up empty.
    clerk.open("OP_01").press("gridByUser0");
    EXPECT_EQ(firstColumn(), "EmpCode");
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_Grid_Custom"), "0");
}

TEST(Menus, TheLogIsOpenedWhenThereIsOneAndAMissingOneIsSaidToBeMissing)
{
    Clerk clerk(Data::Empty);
    const QString log = session().appPath + "log.txt";
    // Removes a log that may be left from an earlier run, so that the first call finds none.
    QFile::remove(log);
    clerk.run("HP_07");
    EXPECT_EQ(clerk.desktop.takeMessage(), "找不到文件：\n" + QDir::toNativeSeparators(log));
    EXPECT_TRUE(clerk.desktop.opened().isEmpty());

    writeFile(log, "2026-01-05 登录\n");
    clerk.run("HP_07");
    EXPECT_THAT(clerk.desktop.opened(), ElementsAre(log));
}

TEST(Favourites, AreSavedInOrderAndRunTheirCommands)
{
    Clerk clerk(Data::Empty);
    const auto *bar = clerk.mainWindow().find<QToolBar>("BarByCust");
    Window settings = clerk.open("SS_11");

    // Puts the same command into the second and the fifth place. Saving names both places and
    // stores nothing, so the bar stays hidden.
    settings.pick("lstPages", " 快捷菜单设置")
        .pick("cbb2", "X-销售合同录入-OP_01")
        .pick("cbb5", "X-销售合同录入-OP_01");
    settings.press("btnSave");
    EXPECT_EQ(clerk.desktop.takeMessage(), "第2项与第5项重复，请重新设置 ...");
    EXPECT_FALSE(bar->isVisible());

    // The entries begin with a letter, so a single key jumps to the first one under it.
    EXPECT_TRUE(settings.key("cbb5", Qt::Key_J).text("cbb5").startsWith("J-"));
    settings.pick("cbb5", "J-加工单列印-OE_03").press("btnSave");
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->actions().first()->text(), "销售合同录入");
    // The empty places between the two favourites make no buttons: the last action belongs to the
    // fifth place and opens its form.
    bar->actions().last()->trigger();
    EXPECT_NE(openedForm("TFrm_Order_Print"), nullptr);

    // Answers the question that btnClear asks. The bar and the table are cleared only by the save
    // that follows.
    clerk.desktop.answer(Answer::Ok);
    clerk.open("SS_11").press("btnClear").press("btnSave");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_Menu_Custom"), "0");
}

TEST(Settings, GoIntoTheIniFile)
{
    Clerk clerk(Data::Empty);
    clerk.open("OP_01");
    Window settings = clerk.open("SS_11");

    // OP_01 is open besides the settings, so the mode of the running session stays and the new one
    // waits for the next start.
    settings.press("rbWindow");
    EXPECT_EQ(clerk.desktop.takeMessage(), "检测到有其它窗口在运行,设置将在下次启动生效.");
    EXPECT_EQ(session().formShowType, ShowAsPage);
    settings.pick("lstPages", " 显示内容绽放").pick("cxRadioGroup2", "125%");
    EXPECT_EQ(clerk.desktop.takeMessage(), "设置成功，下次进入系统生效！");
    // Pressing the picture counts as choosing its radio button.
    settings.pick("lstPages", " 系统皮肤设置").press("img_rbSkin2");
    EXPECT_FALSE(settings.isChecked("rbSkin1"));

    clerk.restart();
    EXPECT_EQ(session().formShowType, ShowAsMdiChild);
    EXPECT_EQ(session().skinName, "Caramel");
    EXPECT_EQ(clerk.setting(ini::Scaling), "fs125");
}

TEST(Lookups, ListTheMostUsedSteelsFirst)
{
    Clerk clerk(Data::Empty);
    // The ids follow the order of insertion: A2 is 1, P20 is 2. H13 is inactive and never listed;
    // P20 leads because one line uses it.
    clerk.sql(R"(
        INSERT INTO BS_Steel_List (SteelCode, IsActive) VALUES ('A2', 1), ('P20', 1), ('H13', 0);
        INSERT INTO OP_Quotation_Line (HeadId, SteelId, SteelCode) VALUES (1, 2, 'P20'))");
    clerk.restart();
    EXPECT_THAT(ComboBoxSteel().items(), ElementsAre("All", "P20", "A2"));
    EXPECT_EQ(ComboBoxSteel().idOf("P20"), 2);

    // The count follows the lines as they come, change their grade and go.
    const auto steelsAfter = [&](const QString &change) {
        clerk.sql(change);
        // The lists are kept in memory, so a change in the database shows only after they are
        // loaded again.
        reloadLookups();
        return ComboBoxSteel().items();
    };
    // Two lines with A2 now stand against one with P20, and the order turns.
    EXPECT_THAT(
        steelsAfter("INSERT INTO OP_Quotation_Line (HeadId, SteelId, SteelCode) VALUES (1, 1, 'A2'), (1, 1, 'A2')"),
        ElementsAre("All", "A2", "P20"));
    EXPECT_THAT(steelsAfter("DELETE OP_Quotation_Line WHERE SteelId = 1"), ElementsAre("All", "P20", "A2"));
    // Moves the last line from P20 to A2. The count has to fall for the old grade and rise for the
    // new one.
    EXPECT_THAT(steelsAfter("UPDATE OP_Quotation_Line SET SteelId = 1, SteelCode = 'A2'"),
                ElementsAre("All", "A2", "P20"));
    EXPECT_EQ(clerk.value("SELECT CONCAT(SteelId, ' ', SteelCode, ' ', Lines) FROM OP_Steel_Use"), "1 A2 1");
}

TEST(FlowPage, NamesOnlyRealCommandsByTheirOwnNames)
{
    const QString page = readFile(sharedDataDirectory() + "/resources/client/index.html");
    // Counts the boxes found, because a page on which the pattern matches nothing would otherwise
    // pass unchecked.
    int boxes = 0;
    for (const QRegularExpressionMatch &box :
         QRegularExpression(R"re(data-menu="(\w+)">([^<]*)<)re").globalMatch(page)) {
        const Command *command = findCommand(box.captured(1));
        // For an unknown code the code itself is compared with the caption, so the failure shows
        // which box is wrong.
        EXPECT_EQ(command ? command->name() : box.captured(1), box.captured(2));
        ++boxes;
    }
    EXPECT_GT(boxes, 0);

    // Only an object whose "menu" is a text yields a code; other JSON, and text that is no JSON,
    // gives an empty string.
    EXPECT_EQ(FlowPage::menuCodeOf(R"({"menu": "OP_01", "x": 1})"), "OP_01");
    for (const char *other : {"OP_01", R"(["OP_01"])", R"({"menu": 1})", "{}"})
        EXPECT_EQ(FlowPage::menuCodeOf(other), "") << other;
}

} // namespace
} // namespace quvex::test

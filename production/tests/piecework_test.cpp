/*
 * Drives the piece-work and wage windows through a scripted clerk and checks what they show,
 * refuse, print and store. The fixture's Clerk supplies the windows, the database and a scripted
 * desktop, and sql both prepares rows and reads results back. A window asks its questions while a
 * button is being pressed, so dialog handlers, expected questions, picked files and Printout
 * objects are set up before that press, while refusals are fetched after it with takeMessage.
 * WageSlips builds on the same fixture with an open wage list and sample spreadsheet rows.
 */
#include "platform/ui/grid/data_grid.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"
#include "tests/support/message_service.h"
#include "tests/support/print_driver.h"
#include "tests/support/sheets.h"

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

using testing::HasSubstr;

class PieceWork : public testing::Test
{
protected:
    // A refused save leaves the entries in the form, so the callers correct one field and save
    // again without starting over.
    QString refusalOfSave(Window &list)
    {
        list.press("btnSave");
        return desktop.takeMessage();
    }

    /// What a scanner reads on the first page of a printout.
    QStringList scan(const Printout &printout)
    {
        const QString stem = clerk.server.scratchDirectory() + "/labels";
        printout.savePages(stem, 300);
        QProcess scanner;
        // With --raw, zbarimg prints the bare values, one to a line, without the symbology prefix
        // that would spoil the comparisons. Only the image of page 1 is passed in.
        scanner.start("zbarimg", {"--quiet", "--nodbus", "--raw", stem + "-1.png"});
        // The process runs asynchronously, so its output is complete only once it has finished.
        scanner.waitForFinished();
        // The output ends in a newline, which would otherwise add an empty entry to the list.
        return QString(scanner.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    Clerk clerk;
    // Bound to a member of clerk, so it has to be declared after it: members are initialised in
    // the order of declaration.
    ScriptedDesktop &desktop = clerk.desktop;
};

TEST_F(PieceWork, AProcessHasEitherAnAreaOrALengthFormula)
{
    Window processes = clerk.open("WM_02");
    const auto setFormula = [&](const char *box, const QString &formula) {
        // The handler must be in place before the side button is pressed, because that press opens
        // the formula dialog and the handler closes it with btnOK.
        desktop.onDialog([&](Window &dialog) { dialog.type("edtExp", formula).press("btnOK"); });
        processes.pressSideButton(box);
    };
    EXPECT_EQ(refusalOfSave(processes.press("btnNew")), "工序编码不能为空，请检查 ...");
    processes.type("edtProcessCode", "zk").type("edtProcessName", "钻孔");
    // A formula of "*" counts as not set: with "*" in both boxes the save still asks for one of
    // the two.
    setFormula("btnAreaExp", "*");
    setFormula("btnLengthExp", "*");
    EXPECT_EQ(refusalOfSave(processes), "方料面积算法或长度算法请设定一项。");
    setFormula("btnAreaExp", "t*w");
    setFormula("btnLengthExp", "L");
    EXPECT_EQ(refusalOfSave(processes), "方料面积算法或长度算法不能同时设定。");
    // Taking the length formula back to "*" settles the conflict, and only then does the check for
    // the circular material's formula come to light.
    setFormula("btnLengthExp", "*");
    EXPECT_EQ(refusalOfSave(processes), "圆料面积算法不能为空，请检查 ...");
    setFormula("btnCircleAreaExp", "PI*T");
    processes.press("btnSave");
    // Formulas are stored in upper case, t*w as T*W, and the length formula that was not used
    // stays as "*".
    EXPECT_EQ(
        clerk.sql("SELECT AreaExp, LengthExp, CircleAreaExp, UpdateBy FROM WM_Process_List WHERE ProcessCode = 'ZK'"),
        "T*W|*|PI*T|管理员");
}

TEST_F(PieceWork, DefaultsOutliveANewCodeAndASaveForAnotherDepartment)
{
    Window processes = clerk.open("WM_02");
    processes.press("btnEdit").type("edtProcessCode", "JQ2").press("btnSave");
    desktop.onDialog([&](Window &dialog) {
        // The code was changed to JQ2 just before, yet the employee is still ticked: the defaults
        // follow the process's id and not its code.
        EXPECT_TRUE(dialog.grid().isTicked(dialog.grid().findRow("EmpName", "赵大勇")));
        dialog.pick("cbbDept", "热处理车间").grid().tick(0);
        dialog.press("btnOK");
    });
    processes.press("btnDefault");
    // Two ids remain for process 1, so saving while another department was shown added its
    // employee and did not drop the earlier default.
    EXPECT_EQ(clerk.sql("SELECT EmpId FROM WM_Process_Default WHERE ProcessId = 1 ORDER BY EmpId"), "8\n10");
}

TEST_F(PieceWork, MachinesFactorsRatesAndShiftsAreChecked)
{
    // Emptying the table lets the grid check below expect exactly one machine.
    clerk.sql("DELETE WM_Machine_List");
    Window machines = clerk.open("WM_03");
    // The explicit return type matters: without it the lambda would return a Window by value
    // instead of the open one.
    const auto enterMachine = [&]() -> Window & {
        return machines.press("btnNew")
            .type("cbbMachineType", "锯床")
            .type("edtMachineNo", "j9")
            .type("edtMachineFactor", "1.2");
    };
    EXPECT_EQ(enterMachine().press("btnSave").grid().column("MachineNo"), QStringList{"J9"});
    // The same entry a second time is a duplicate, since the first was saved as J9.
    EXPECT_EQ(refusalOfSave(enterMachine()), "机床编码重复，请检查 ...");

    Window steels = clerk.open("WM_04");
    steels.press("btnNew").type("cbbSteelCode", "P21").type("edtSteelFactor", "1.5");
    EXPECT_EQ(refusalOfSave(steels), "钢种编码不存在，请检查 ...");
    steels.type("cbbSteelCode", "P20").press("btnSave");
    // No machine type was entered for this factor, and the row is stored with All.
    EXPECT_EQ(clerk.sql("SELECT SteelId, MachineType FROM WM_Steel_Factor WHERE SteelFactor = 1.5"), "1|All");

    Window rates = clerk.open("WM_07");
    rates.press("btnNew").pick("cbbProcessCode", "JQ").pick("cbbType", "按件数");
    // The price passes three hurdles in turn: 1.234 has too many decimals, 0.00 is zero, and 0.2
    // is well formed but already set for this process and type. Picking another type then lets the
    // same price through.
    EXPECT_EQ(refusalOfSave(rates.type("edtTypePrice", "1.234")), "单价不正确，请检查 ...");
    EXPECT_EQ(refusalOfSave(rates.type("edtTypePrice", "0.00")), "单价不能为0，请检查 ...");
    EXPECT_EQ(refusalOfSave(rates.type("edtTypePrice", "0.2")), "单价设置重复，请检查 ...");
    EXPECT_EQ(rates.pick("cbbType", "按重量").press("btnSave").grid().cell("ProcessName"), "锯切");
    EXPECT_EQ(rates.text("lblUnit"), "元/公斤");

    Window shifts = clerk.open("WM_08");
    shifts.press("btnNew").type("edtTeamName", "中班").type("dtpTimeBegin", "16:00:00").press("btnSave");
    shifts.press("btnEdit").type("edtRemark", "旺季").press("btnSave");
    // The end of the shift was never typed and is stored as 00:00:59; the second save, which
    // changes only the remark, leaves both times alone.
    EXPECT_EQ(clerk.sql("SELECT TimeBegin, TimeEnd FROM WM_Process_Team WHERE Remark = '旺季'"), "16:00:00|00:00:59");
}

TEST_F(PieceWork, LabelsFillFourColumnsAndScan)
{
    // Adds 200 employees with the codes 30000 to 30199 to department 7 and marks one existing
    // employee as resigned, so the list has to show exactly the new ones.
    clerk.sql(R"(
        DECLARE @N INT = 0;
        WHILE @N < 200
        BEGIN
            INSERT INTO BS_Employee_List (EmpCode, EmpName, DeptId, OrgId) VALUES (30000 + @N, '欧阳新人', 7, 1);
            SET @N += 1;
        END;
        UPDATE BS_Employee_List SET IsResign = 1 WHERE EmpName = '周敏')");
    Window labels = clerk.open("WM_01");
    desktop.onDialog(
        [](Window &departments) { departments.type("edtSearch", "品质").enter("edtSearch").press("btnOK"); });
    EXPECT_EQ(labels.pressSideButton("btnDept").press("Button2").grid("tbEmployee").rowCount(), 200);
    const auto print = [&](const char *button) {
        // The Printout has to exist before the button is pressed in order to receive that job,
        // which is why each print gets a new one.
        const Printout sheets = Printout(desktop).look();
        labels.press(button);
        return sheets;
    };

    const Printout employees = print("Button3");
    // A sheet holds 4 columns of 17 labels, 68 in all, so 200 employees take 68 + 68 + 64 labels
    // on three sheets.
    EXPECT_EQ(employees.pageCount(), 3);
    EXPECT_THAT(employees.text(), HasSubstr("3 / 3"));
    QStringList firstSheet;
    for (int code = 30000; code < 30000 + 4 * 17; ++code)
        firstSheet << QString::number(code);
    // The scanner may report codes in another order than they are printed, so only the set is
    // compared: 30000 to 30067 on the first sheet.
    EXPECT_THAT(scan(employees), testing::UnorderedElementsAreArray(firstSheet));

    labels.type("edtCode", "m01").press("Button4");
    EXPECT_EQ(scan(print("Button5")), QStringList{"M01"});
    labels.press("Button7");
    EXPECT_THAT(scan(print("Button8")), testing::UnorderedElementsAre("JQ", "XM", "DJ", "CH"));
}

TEST_F(PieceWork, NewRatesGiveTheWagesOfTheMonthReport)
{
    // The night shift's last scan counts for the day before.
    clerk.sql(R"(
        INSERT INTO WM_Process_Data (OrderNo, Qty, Weight, Area, Salary, QCSalary, ScanCode, ScanName, ScanTime, SalaryDate)
        VALUES ('Q1', 10, 25.5, 0.3, 1, 0, '10007', '赵大勇', '2020-03-05 10:00', NULL),
               ('Q2', 1, 1, 1, 20, 5, '10007', '赵大勇', '2020-04-01 03:00', '2020-03-31'),
               ('Q3', 1, 1, 1, 7, 0, '10007', '赵大勇', '2020-03-01 03:00', '2020-02-29'))");
    Window scans = clerk.open("WM_05");
    EXPECT_FALSE(scans.isEnabled("btnReport"));
    scans.type("dtpBegin", "2020-03-01").type("dtpEnd", "2020-03-31").press("btnQry");
    // By scan time March holds Q1 and Q3, although Q3, scanned on 1 March at 03:00, is paid for 29
    // February.
    EXPECT_EQ(scans.grid().column("OrderNo"), (QStringList{"Q1", "Q3"}));
    // By wage date Q2, scanned on 1 April, moves into March and Q3 drops out. Q1 has no wage date
    // and is still found.
    EXPECT_EQ(scans.pick("cbbDateType", "绩效日期").grid().column("OrderNo"), (QStringList{"Q2", "Q1"}));

    desktop.onDialog([&](Window &rates) {
        rates.type("edtQtyPrice", "1.5").type("edtWtPrice", "2").type("edtAreaPrice", "10");
        rates.type("edtMachineFactor", "1.2").type("edtSteelFactor", "0.00").press("Button1");
        // A refused factor leaves the dialog open, so the handler can correct it and press the
        // same button again.
        EXPECT_EQ(desktop.takeMessage(), "钢种系数不正确，请检查 ...");
        rates.type("edtSteelFactor", "1.1").press("Button1");
    });
    // Row 1 is Q1, below Q2. Its wage is pieces, weight and area at their rates, times both
    // factors: (10 × 1.5 + 25.5 × 2 + 0.3 × 10) × 1.2 × 1.1 = 69 × 1.32 = 91.08.
    EXPECT_EQ(scans.grid().focusRow(1).chooseFromMenu("修改参数").cell("Salary2"), "91.08");
    // Q2 adds its wage less the quality deduction, 20 - 5 = 15, which makes 106.08.
    EXPECT_EQ(scans.grid().footer("Salary2"), "106.08");

    const Printout month = Printout(desktop).look();
    scans.press("R1");
    EXPECT_THAT(month.text(), HasSubstr("2020-03员工绩效表"));
    EXPECT_THAT(month.text(), HasSubstr("10007\t赵大勇\t91.08\t15\t106.08"));

    desktop.onDialog([](Window &pivot) {
        EXPECT_EQ(pivot.caption(), "数据透视分析");
        pivot.close();
    });
    scans.press("A1");
}

TEST_F(PieceWork, ACancelledScanIsKeptAsideUnlessItPaysForADefect)
{
    // Gives one line of contract 70 a scan and recalculates the contract's status, so that
    // cancelling the scan has something to undo.
    clerk.sql(R"(
        INSERT INTO WM_Process_Data (OrderNo, LineId, Salary, ScanName)
        SELECT 'Q1', MIN(Id), 12.5, '赵大勇' FROM OP_Quotation_Line WHERE HeadId = 70;
        EXEC Sp_Quotation_Status 70)");
    Window scans = clerk.open("WM_05");
    desktop.expect("确定删除选择数据").expect("数据删除成功");
    scans.type("edtOrder", "Q1").enter("edtOrder").grid().chooseFromMenu("取消数据");
    EXPECT_EQ(scans.grid().rowCount(), 0);
    EXPECT_EQ(clerk.sql("SELECT OrderNo, Salary, CancelBy FROM WM_Process_Cancel"), "Q1|12.50|管理员");
    // DISTINCT yields a single value only if all the contract's lines share it, so the scanned
    // line has fallen back to the status of the others.
    EXPECT_EQ(clerk.sql("SELECT DISTINCT QuoStatus FROM OP_Quotation_Line WHERE HeadId = 70"), "已下单");

    scans.type("dtpBegin", "2020-01-01").type("edtOrder", "").press("btnQry");
    desktop.expect("确定删除选择数据");
    // Picks a scan that a defect deduction refers to. The question is still asked first, and the
    // refusal comes after it.
    scans.grid().focusRow("Id", clerk.value("SELECT MIN(ScanId) FROM QC_NG_Deduction")).chooseFromMenu("取消数据");
    EXPECT_EQ(desktop.takeMessage(), "此扫描数据已有品质扣项，不可取消！");
    EXPECT_EQ(clerk.server.brokenChecks(), "");

    const Printout month = Printout(desktop).look();
    scans.press("R1");
    EXPECT_EQ(month.pageCount(), 1);
}

class WageSlips : public PieceWork
{
protected:
    // Only two configured titles stay, matching the two free columns of the sample slips. The
    // member initialiser of list runs before this body, so the window is already open when the
    // rows are deleted.
    WageSlips() { clerk.sql("DELETE HR_Wage_List; DELETE HR_Wage_Config WHERE ColTitle NOT IN ('出勤天数', '备注')"); }

    void import(const QString &path)
    {
        desktop.pickFile(path);
        list.press("btnImport");
    }
    QString file(const QString &name) const { return clerk.server.scratchDirectory() + u'/' + name; }
    QString stored()
    {
        return clerk.sql(
            "SELECT Month, EmpCode, EmpName, WageYF, Wage1, Wage2, WageSF, Column1, Column7 FROM HR_Wage_List");
    }

    // The headings stand in another order than the stored columns, so an import can only succeed
    // by matching titles, not positions.
    const QString headings = "备注|实发工资|姓名|部门|工号|工资月份|出勤天数|减项小计|加项小计|应发工资";
    // The second slip carries an apostrophe in its remark and an ampersand, a space and a Chinese
    // character in its employee code, to try the quoting in SQL and in the push address.
    const QStringList slips{headings, "|4700.5|赵大勇|开料|10007|2020-03|25.5|500|200|5200.5",
                            "O'Neil|3000|新人|精加工|A&1 号|2020-03|20|0|0|3000"};
    Window list = clerk.open("WM_06");
};

TEST_F(WageSlips, BothFormatsImportAlikeAndABadCellStoresNothing)
{
    // Row numbers in the messages leave out the heading: after two good slips the first added row
    // is row 3. In the last case row 3 has a negative amount and passes, while 1.555 in row 4 is
    // refused for its third decimal. Attendance days allow one decimal, so 1.25 fails.
    const std::pair<QStringList, QString> faults[] = {
        {{"工号|工资月份"}, "未找到【姓名】列！"},
        {{QString(headings).remove("出勤天数")}, "未匹配【出勤天数】列！"},
        {slips + QStringList{"|1|甲||1|2020-3|1|0|0|1"}, "【工资月份】第3行数据不合法！"},
        {slips + QStringList{"|1|||1|2020-03|1|0|0|1"}, "【姓名】第3行不能为空！"},
        {slips + QStringList{"|1|甲||1|2020-03|1.25|0|0|1"}, "【出勤天数】第3行数据不合法！"},
        {slips + QStringList{"|1|甲||1|2020-03|1|0|0|-1", "|1.555|甲||1|2020-03|1|0|0|1"},
         "【实发工资】第4行数据不合法！"}};
    for (const auto &[rows, message] : faults) {
        import(writeSheet(file("bad.xlsx"), rows));
        EXPECT_EQ(desktop.takeMessage(), message);
    }
    // Most of the faulty files hold two good slips ahead of the bad row, and those must not be
    // stored either.
    EXPECT_EQ(stored(), "");

    const QString expected = "2020-03|10007|赵大勇|5200.50|200.00|500.00|4700.50|25.5|\n"
                             "2020-03|A&1 号|新人|3000.00|0.00|0.00|3000.00|20|O'Neil";
    import(writeSheet(file("new.xlsx"), slips));
    EXPECT_EQ(stored(), expected);
    import(writeLegacySheet(file("old.xls"), slips));
    // Importing the same slips again adds them a second time; nothing is replaced or merged.
    EXPECT_EQ(stored(), expected + u'\n' + expected);
}

TEST_F(WageSlips, ThePushNamesTheRowsMonthAndSaysWhenItFails)
{
    import(writeSheet(file("new.xlsx"), slips));
    list.type("dtpBegin", "2020-01").type("edtEmp", "新人").enter("edtEmp");
    EXPECT_EQ(list.grid().footer("WageSF"), "3,000");

    MessageService service;
    session().wechatUrl = service.url();
    desktop.onDialog([&](Window &push) {
        // The filter starts at 2020-01, but the choice names 2020-03, the month of the row.
        EXPECT_EQ(push.find<QAbstractButton>("rbMan")->text(), "推送消息给【2020-03】-【新人】");
        // The failed push leaves the dialog open, so the same handler can repeat it against a
        // working service.
        service.status = "500 Broken";
        push.press("Button2");
        EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("微信发送连接失败"));
        // Unescaped, the ampersand in A&1 号 would end the empCode parameter early. The blank at
        // the end of the expected text marks the end of the address in the request line.
        EXPECT_THAT(service.request.toStdString(),
                    HasSubstr("GET /api/wage/sendMsg?type=byMan&month=2020-03&empCode=A%261%20%E5%8F%B7 "));
        service.status = "200 OK";
        push.press("rbMonth").press("Button2");
    });
    list.grid().chooseFromMenu("推送工资条信息");
    // A push for the whole month sends 00000 in place of an employee's code.
    EXPECT_THAT(service.request.toStdString(), HasSubstr("?type=byAll&month=2020-03&empCode=00000 "));
}

TEST_F(WageSlips, TheAdministratorsLayoutHoldsForTheWorkplace)
{
    const QStringList designed = list.grid().captions();
    EXPECT_EQ(designed.mid(7, 3), (QStringList{"实发工资", "出勤天数", "基本工资"}));
    list.grid().moveColumn("Month", "Id");
    list.key("btnExport", Qt::Key_D, Qt::ShiftModifier).close();
    // With SS_Grid_Custom emptied, the moved column can only come from the layout that Shift+D
    // stored elsewhere.
    clerk.sql("DELETE SS_Grid_Custom");
    EXPECT_EQ(clerk.open("WM_06").grid().captions().first(), "工资月份");
}

} // namespace
} // namespace quvex::test

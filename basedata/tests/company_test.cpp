/*
 * Drives the organisation, employee and area windows through a scripted clerk and compares
 * messages, grid cells, database rows and files in the server's folders with what is expected.
 * Tests reach a window by its menu code and save through the fixture, which hands back the message
 * shown. Steps inside a test build on one another: a refused save leaves the entries in the
 * editors, so the next one gives just what changes.
 */
#include "basedata/tests/lists_fixture.h"
#include "platform/core/files.h"
#include "platform/ui/displays.h"

#include <QDirIterator>
#include <QTest>

namespace quvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class Company : public ListsTest
{
protected:
    QStringList filesBelow(const QString &folder)
    {
        const QDir root(clerk.server.filePath(folder));
        QStringList names;
        for (QDirIterator walk(root.path(), QDir::Files, QDirIterator::Subdirectories); walk.hasNext();)
            names << root.relativeFilePath(walk.next());
        // QDirIterator promises no order, so the lists of two folders can be compared only once
        // they are sorted.
        names.sort();
        return names;
    }

    /// A PNG file of that shape, padded to that many bytes.
    QString photo(QSize size, int bytes)
    {
        // The name holds the width and the byte count but not the height, so two photos that
        // differ in height alone would overwrite each other.
        const QString path = clerk.server.scratchDirectory() + QString("/%1-%2.png").arg(size.width()).arg(bytes);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path);
        // Zero bytes after the PNG's own data raise the file's size without changing the picture.
        // leftJustified does not shorten, so a picture that is already larger than bytes keeps its
        // size.
        writeFile(path, readFile(path).leftJustified(bytes, '\0'));
        return path;
    }
};

TEST_F(Company, ANewOrganisationStartsWithTemplatesAndPicturesButNoPhotos)
{
    // Both files are put into organisation 1 before the new one is made: the template in its
    // subfolder has to be copied, the employee's photo must stay behind.
    writeFile(clerk.server.filePath("Org1/reports/own/a.fr3"), "template");
    writeFile(clerk.server.filePath("Org1/imgs/employee/10001.jpg"), "private");
    Window organisations = clerk.open("BS_01");
    // Apart from the blanks around it, this is the name of organisation 1, so the refusal also
    // shows that names are trimmed before they are compared.
    EXPECT_EQ(
        save(organisations.press("btnNew"), {{"edtOrgCode", "S"}, {"edtOrgName", " 东莞市恒岳模具钢材有限公司 "}}),
        "组织信息已存在，请检查 ...");
    // The code S is still in its editor from the refused attempt.
    EXPECT_EQ(save(organisations, {{"edtOrgName", " 深圳分公司 "}}), "");
    EXPECT_EQ(organisations.grid().cell("OrgName"), "深圳分公司");

    const QString folder = "Org" + organisations.grid().cell("Id");
    for (const char *below : {"/reports", "/imgs/status", "/imgs/maps"})
        EXPECT_EQ(filesBelow(folder + below), filesBelow(QString("Org1") + below));
    EXPECT_THAT(filesBelow(folder + "/imgs/employee"), ElementsAre("err.jpg", "female.jpg", "male.jpg"));
}

TEST_F(Company, AnOrganisationThatStillHasPeopleCustomersOrBillsIsNotDeleted)
{
    Window organisations = clerk.open("BS_01");
    const QString orgs = "SELECT COUNT(*) FROM BS_Org_List";
    organisations.grid().focusRow("Id", "1");
    EXPECT_EQ(save(organisations.press("btnDelete")),
              "组织【东莞市恒岳模具钢材有限公司】还有员工、客户、单据，不能删除 ...");
    EXPECT_EQ(clerk.value(orgs), "1");
    organisations.press("btnBack");

    ASSERT_EQ(save(organisations.press("btnNew"), {{"edtOrgCode", "SZ"}, {"edtOrgName", "深圳分公司"}}), "");
    const QString id = organisations.grid().cell("Id");
    struct Holder
    {
        QString table, columns, values, what;
    };
    // The rows point at the organisation by Id in some tables and by name in others, and either
    // kind must block the deletion. The last text is the word that the message uses for what was
    // found.
    const Holder holders[] = {
        {"BS_Employee_List", "EmpCode, EmpName, OrgId", "'39999', '新人', " + id, "员工"},
        {"SS_User_List", "UserCode, OrgId", "'sz', " + id, "员工"},
        {"BS_Customer_List", "CustNumber, CustName, OrgName", "'K-9999', '南山模具', '深圳分公司'", "客户"},
        {"OP_Quotation_Head", "QuoNumber, OrgId", "'QSZ0001', " + id, "单据"},
        {"Po_Purchase_Head", "PoNumber, OrgName", "'PSZ0001', '深圳分公司'", "单据"},
    };
    for (const Holder &holder : holders) {
        SCOPED_TRACE(holder.table.toStdString());
        clerk.sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(holder.table, holder.columns, holder.values));
        EXPECT_EQ(save(organisations.press("btnDelete")), "组织【深圳分公司】还有" + holder.what + "，不能删除 ...");
        organisations.press("btnBack");
        // Removes the row just inserted, which has the highest Id, so that the next holder is the
        // sole obstacle and the deletion after the loop can succeed.
        clerk.sql(QString("DELETE FROM %1 WHERE Id = (SELECT MAX(Id) FROM %1)").arg(holder.table));
    }
    EXPECT_EQ(save(organisations.press("btnDelete")), "");
    EXPECT_EQ(clerk.value(orgs), "1");
}

TEST_F(Company, TheListFollowsTheDepartmentAndItsFirstEmployeeIsNumberedAndShown)
{
    // The new department starts without people, and the code 30057 makes the next employee number
    // predictable: 30058.
    clerk.sql("INSERT INTO BS_Dept_List (DeptCode, DeptName, ParentId, OrgId) VALUES ('99', '研发部', 1, 1);"
              "UPDATE BS_Employee_List SET EmpCode = '30057' WHERE EmpName = '马文辉'");
    Window employees = clerk.open("BS_03");
    GridDriver list = employees.grid("cxGrid1");
    employees.grid("treeDept").focusRow("DeptName", "生产部");
    // Choosing a department also brings in the people of those below it, here a workshop of the
    // production department.
    EXPECT_THAT(list.column("DeptName"), Contains("开料车间"));
    EXPECT_THAT(list.column("DeptName"), Not(Contains("销售部")));
    // The filter on resignation and the chosen department apply together, which leaves one name.
    employees.pick("rgResign", "离职").grid("treeDept").focusRow("DeptName", "销售部");
    EXPECT_THAT(list.column("EmpName"), ElementsAre("马文辉"));

    employees.pick("rgResign", "全部").grid("treeDept").focusRow("DeptName", "研发部");
    EXPECT_EQ(save(employees.press("btnNew"), {{"edtEmpName", "新人"}}), "部门不可为空，请检查 ...");
    EXPECT_FALSE(employees.isEnabled("treeDept"));
    fill(employees, {{"edtDeptName", "研发部"}, {"cbbPosition", "会计"}, {"cbbNation", "汉族"}, {"cbbStudy", "本科"}});
    EXPECT_EQ(save(employees, {{"cbbSex", "女"}, {"edtEmpCode", "123"}}), "工号应为五位数字 ...");
    // With the code left empty, saving assigns the number after 30057.
    EXPECT_EQ(save(employees, {{"edtEmpCode", ""}, {"chkIsBirthDayCn", "x"}}), "");
    EXPECT_THAT(list.column("EmpCode"), ElementsAre("30058"));
    EXPECT_EQ(list.footer("EmpCode"), "共1人");
    EXPECT_TRUE(employees.isChecked("chkIsBirthDayCn"));

    // The list still shows the new department alone, so the tree goes back to its first row before
    // the administrator can be found.
    employees.grid("treeDept").focusRow(0);
    list.focusRow("EmpName", "管理员");
    // Here the message is a notice and not a refusal: the clerk is editing the user who is signed
    // in.
    EXPECT_EQ(save(employees.press("btnEdit")), "当前用户信息需重新登录后生效！");
}

TEST_F(Company, AResignedEmployeeCannotSignIn)
{
    Window employees = clerk.open("BS_03");
    employees.grid("cxGrid1").focusRow("EmpName", "陈志强");
    EXPECT_EQ(save(employees.press("btnEdit"), {{"chkIsResign", "x"}}), "");

    // The refused sign-in leaves the login window open, so the script closes it itself, and
    // restartWith reports that nobody got in.
    EXPECT_FALSE(clerk.restartWith([](Window &login) {
        logIn(login, "chen");
        login.close();
    }));
    EXPECT_NE(desktop.takeMessage(), "");
    clerk.restart("li");
}

TEST_F(Company, APhotoIsCheckedStoredUnderTheCodeAndDeleted)
{
    Window employees = clerk.open("BS_03");
    auto *shown = employees.find<Picture>("Image1");
    const auto clickPhoto = [&](const Clerk::Script &script) {
        // The script is handed over before the click, because the dialog opens during it.
        desktop.onDialog(script);
        QTest::mouseClick(shown, Qt::LeftButton);
    };
    employees.grid("cxGrid1").focusRow("EmpCode", "10003");
    // Without a stored photo the picture falls back to a general one, to which it must return
    // after the deletion below.
    EXPECT_TRUE(shown->path().endsWith("female.jpg"));
    clickPhoto([](Window &dialog) {
        EXPECT_FALSE(dialog.isEnabled("btnOpen"));
        dialog.press("btnClose");
    });

    // 204800 bytes are 200 times 1024, the largest size accepted; one byte more is refused below.
    const QString fitting = photo({250, 350}, 204800);
    employees.press("btnEdit");
    clickPhoto([&](Window &dialog) {
        const auto choose = [&](const QString &file) {
            desktop.pickFile(file);
            dialog.press("btnOpen").press("btnOK");
            return desktop.takeMessage();
        };
        EXPECT_EQ(choose(photo({250, 350}, 204801)), "图像不得大于200Kb，请压缩。");
        // A square picture fails where 250 by 350, a ratio of 5 to 7, passes.
        EXPECT_EQ(choose(photo({350, 350}, 9000)), "长宽比例不正确，请使用1寸照尺寸。");
        EXPECT_EQ(choose(fitting), "");
    });
    const QString stored = clerk.server.filePath("Org1/imgs/employee/10003.jpg");
    // The bytes are equal including the padding, so the photo is stored as it was chosen and not
    // encoded anew.
    EXPECT_TRUE(readFile(stored) == readFile(fitting));
    // The photo was written when its dialog was confirmed, so leaving the edit without saving does
    // not take it back.
    employees.press("btnBack");
    EXPECT_TRUE(shown->path().endsWith("10003.jpg"));

    EXPECT_FALSE(employees.press("btnNew").isEnabled("mnuDeletePhoto"));
    // Deleting a photo takes effect at once too, although the edit is then abandoned.
    employees.press("btnBack").press("btnEdit").press("mnuDeletePhoto").press("btnBack");
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(shown->path().endsWith("female.jpg"));
}

TEST_F(Company, EveryProvinceShowsItsOwnAreasAndPicture)
{
    EXPECT_EQ(filesBelow("Org1/imgs/maps").size(),
              clerk.value("SELECT COUNT(*) FROM BS_Area_List WHERE Level = 1").toInt());
    // The picture is taken away before the dialog opens, so picking that province must give a
    // message, and the next province must still show its own map.
    QFile::remove(clerk.server.filePath("Org1/imgs/maps/河北省.png"));
    clerk.openDialog("BS_29", [&](Window &areas) {
        const auto *map = areas.find<Picture>("imgMap");
        EXPECT_TRUE(map->path().endsWith("北京市.png"));
        areas.pick("cbbProvince", "河北省");
        EXPECT_EQ(desktop.takeMessage(), "无法打开图片：河北省.png");

        areas.pick("cbbProvince", "广东省");
        EXPECT_TRUE(map->path().endsWith("广东省.png"));
        EXPECT_THAT(areas.grid().column("Name"), Contains("东莞市"));
        EXPECT_THAT(areas.grid().column("Name"), Not(Contains("唐山市")));
        areas.press("btnClose");
    });
}

} // namespace
} // namespace quvex::test

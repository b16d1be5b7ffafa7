/*
 * Follows a template from its choice to the printed text. Most tests write templates and a
 * config.json into the job's folder below a temporary program folder, then compare the names
 * offered, the ordering taken or the text printed. Dialogs are answered by a scripted desktop,
 * whose answers must be registered before the call that opens the dialog. The last test uses a
 * clerk with a server, because it needs a second login.
 */
#include "platform/core/files.h"
#include "platform/data/memory_table.h"
#include "platform/ui/form.h"
#include "shell/print/print_job.h"
#include "shell/print/template_choice.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTest>

namespace quvex {
namespace {

using test::Printout;

class Printing : public testing::Test
{
protected:
    Printing()
    {
        // The slash belongs to the value, since file names are appended to appPath directly.
        session().appPath = programFolder.path() + '/';
        session().orgId = 1;
    }

    void addFile(const QString &name, const QString &contents)
    {
        writeFile(job.folder() + '/' + name, contents.toUtf8());
    }

    void addTemplate(const QString &name, const QString &text)
    {
        addFile(name + ".fr3", QString("<report><page><band><text>%1</text></band></page></report>").arg(text));
    }

    /// Each entry reads "customers,keywords,name,default,page size".
    void configure(const QStringList &entries)
    {
        QStringList objects;
        for (const QString &entry : entries) {
            const QStringList v = entry.split(',');
            // Customer, default flag and page size go in unquoted, so an entry decides their JSON
            // type itself. The entry "0",,large,false,40 gives CustId "0" as a string, an empty
            // Keyword and PageSize 40, while 0,,small,false,10 gives CustId as a number. Commas
            // part the fields, so lists inside a field use semicolons.
            objects << QString(R"({"CustId":%1,"Keyword":"%2","ReportName":"%3","IsDefault":%4,"PageSize":%5})")
                           .arg(v[0], v[1], v[2], v[3], v[4]);
        }
        // The file starts with a byte order mark, which the reader has to accept.
        addFile("config.json", "\uFEFF{\"Report\":[" + objects.join(',') + "]}");
    }

    /// The names offered, with "*" after the proposed one; or the message.
    QString offer(qint64 customer, int lines = 0, const QString &keywords = {})
    {
        QStringList names;
        int proposed = -1;
        // After a false result there must be a message to take. After a true one, proposed must be
        // a valid index, because it is used below without a check.
        if (!SelectReportTemplate(job.folder(), customer, lines, keywords, names, proposed))
            return desktop.takeMessage();
        names[proposed] += '*';
        return names.join(' ');
    }

    test::ScriptedDesktop desktop;
    QTemporaryDir programFolder;
    // Copies the session before the constructor changes it and puts it back when the test ends. It
    // is declared after programFolder, so the session stops pointing there before the folder is
    // deleted.
    QScopedValueRollback<Session> sessionBefore{session()};
    PrintJob job{"delivery"};
};

TEST_F(Printing, TemplatesAreChosenByCustomerKeywordAndPageSize)
{
    EXPECT_EQ(offer(1), "未找到报表文件，请联系管理员！");
    addTemplate("b.old", {});
    addTemplate("a", {});
    // Without a configuration the template files themselves are offered and the first is proposed.
    // Just the last suffix is cut off, so b.old.fr3 appears as b.old.
    EXPECT_EQ(offer(1), "a* b.old");

    configure({R"("0",,large,false,40)", "0,,small,false,10", R"("0",,middle,false,20)",
               R"("0",加工;无金额,work,false,9)", R"("12;35",,own,false,9)", R"("35",,second,true,9)",
               R"("35",,third,true,9)"});
    // Configured names are offered in the order of the file, and no template of that name has to
    // exist yet.
    EXPECT_EQ(offer(1), "large* small middle");
    // Of the page sizes 40, 10 and 20, the smallest that holds 15 lines is 20, so middle is
    // proposed. For 50 lines none is large enough, and large is proposed.
    EXPECT_EQ(offer(1, 15), "large small middle*");
    EXPECT_EQ(offer(1, 50), "large* small middle");
    // The two keyword lists share one word, which is enough to select the entry and to drop those
    // without a keyword.
    EXPECT_EQ(offer(1, 5, "其他;加工"), "work*");
    // A customer's own entry goes before one that matches by keyword.
    EXPECT_EQ(offer(12, 5, "加工"), "own*");
    // 35 is found inside the list "12;35" as well as alone. Two entries are marked as default, and
    // the earlier one is proposed.
    EXPECT_EQ(offer(35, 5), "own second* third");

    configure({R"("12",,own,false,9)"});
    // The file is well formed but has no entry for customer 1, which gives a different message
    // from a faulty file.
    EXPECT_EQ(offer(1), "配置文件错误2，请联系管理员！");
    // A report name that is a path makes the configuration faulty.
    configure({R"("0",,../../other,false,9)"});
    EXPECT_EQ(offer(1), "配置文件错误，请联系管理员！");
    // An empty file, a list at the top, an object in place of the list, and an entry that lacks
    // fields.
    for (const char *faulty : {"", "[]", R"({"Report":{}})", R"({"Report":[{"CustId":"0","ReportName":"a"}]})"}) {
        addFile("config.json", faulty);
        EXPECT_EQ(offer(1), "配置文件错误，请联系管理员！") << faulty;
    }
}

TEST_F(Printing, OnlyAListOfColumnsIsTakenAsAnOrdering)
{
    // Case, extra spaces, line breaks, a table prefix, brackets and Chinese column names are
    // accepted.
    for (const char *good : {"ORDER BY B.[LineNo]", " order  by SteelCode desc ,\nB.Thick ASC", "ORDER BY 硬度"})
        EXPECT_TRUE(isOrderByClause(good)) << good;
    // Column positions, comments, subqueries and escaped brackets are refused too, although SQL
    // Server accepts some of them in an ordering.
    for (const char *bad : {"", "SteelCode", "ORDER BY", "ORDER BY a,", "ORDER BY 1", "ORDER BY a; DELETE FROM b",
                            "ORDER BY a DELETE b", "ORDER BY a --", "ORDER BY (SELECT 1)", "ORDER BY [a]]; x]"})
        EXPECT_FALSE(isOrderByClause(bad)) << bad;

    EXPECT_EQ(job.orderBy("KL", "default"), "default");
    addFile("config.json", R"({"OrderBy":[{"Type":"KL","OrderStr":"ORDER BY a"},{"Type":"KL","OrderStr":"ORDER BY B.b"},
                                          {"Type":"JG","OrderStr":"DROP TABLE a"}]})");
    // With table names given, a column must carry one of them as its prefix. "ORDER BY a" has none
    // and is passed over, so the second KL entry is taken.
    EXPECT_EQ(job.orderBy("KL", "default", {"A", "B"}), "ORDER BY B.b");
    // Here "a" names a table, so the bare column a does not satisfy it, and B is not in the list.
    EXPECT_EQ(job.orderBy("KL", "default", {"a"}), "default");
    EXPECT_EQ(job.orderBy("JG", "default"), "default");
    // An empty type takes the first entry whatever its type.
    EXPECT_EQ(job.orderBy({}, "default"), "ORDER BY a");
    // A single object in place of the list is read as well.
    addFile("config.json", R"({"OrderBy":{"OrderStr":"ORDER BY c"}})");
    EXPECT_EQ(job.orderBy({}, "default"), "ORDER BY c");
}

TEST_F(Printing, TheChosenTemplateGetsTheDataAndOnlyAPrintIsReported)
{
    addTemplate("a", "甲");
    // The name holds an apostrophe, which must not end a string inside the expressions. The
    // pattern's dot matches that apostrophe, so IIF yields its second argument.
    addTemplate("b", "[Name] [SmallToBig(Amt)] [GetMax(20, 300, 100, 2)] [IIF(IsMatch(Name, '^O.N'), '对', '')]");
    MemoryTable lines(Fields{{"Amt", FieldType::Float}});
    lines.append({{"Amt", 12.5}});
    job.setDataset("frxDBDataset1", lines);
    job.variables["Name"] = "O'Neil";
    int prints = 0;
    const report::PreviewOptions options{.afterPrint = [&] { ++prints; }, .closeAfterPrint = true};

    // Closing the list without a choice makes print return false.
    desktop.onDialog([](test::Window &list) { list.close(); });
    EXPECT_FALSE(job.print({}, options));

    const Printout looked = Printout(desktop).choose("b").look();
    EXPECT_TRUE(job.print({}, options));
    EXPECT_THAT(looked.text(), testing::MatchesRegex("O'Neil 壹拾贰.*伍角.* 100 对"));
    // Looking at the preview returns true from print but does not count as printing, so afterPrint
    // has not run.
    EXPECT_EQ(prints, 0);

    const Printout printed = Printout(desktop).print();
    job.print({.pick = TemplateChoice::Pick::Proposed}, options);
    EXPECT_EQ(printed.text(), "甲");
    EXPECT_EQ(prints, 1);
    EXPECT_FALSE(printed.stayedOpen());

    const Printout refused = Printout(desktop).print();
    // A refusal inside afterPrint keeps the preview open in spite of closeAfterPrint, so the user
    // can still see what was printed.
    job.preview({.afterPrint = [] { refuseWithWarning("未生成应收"); }, .closeAfterPrint = true});
    EXPECT_EQ(desktop.takeMessage(), "未生成应收");
    EXPECT_TRUE(refused.stayedOpen());
}

TEST_F(Printing, ShiftDOpensTheDesignerForAdminAlone)
{
    addTemplate("a", "甲");
    Form form(nullptr, "Frm_List", "列表");
    Button *btnPrint = form.button("btnPrint", "列 印(&P)");
    form.setContent(btnPrint);
    job.designOn(btnPrint);
    test::Window window(&form);

    session().groupCode = "ADMIN";
    // No dialog is expected here: the group code is compared with its case, and "ADMIN" is not
    // "Admin".
    window.key("btnPrint", Qt::Key_D, Qt::ShiftModifier);

    session().groupCode = "Admin";
    desktop.expect("是否上传到服务器", Answer::No).onDialog([](test::Window &designer) {
        designer.press("muAdd_summary").press("muAdd_text").type("mmoText", "乙").press("btnSave").press("btnClose");
    });
    window.key("btnPrint", Qt::Key_D, Qt::ShiftModifier);

    const Printout changed = Printout(desktop).look();
    job.print();
    // The new text sits in a summary band and so follows the text of the page's band.
    EXPECT_EQ(changed.text(), "甲\n乙");
}

TEST(PrintingWithServer, AnUploadedTemplateOutlivesTheNextLogin)
{
    test::Clerk clerk;
    // Written before the restart, so that this login brings the template to the workplace.
    writeFile(clerk.server.filePath("Org1/reports/trial/a.fr3"), "<report><page/></report>");
    clerk.restart();

    PrintJob job("trial");
    QWidget control;
    job.designOn(&control);
    clerk.desktop.expect("是否上传到服务器", Answer::Yes).onDialog([](test::Window &designer) {
        designer.press("muAdd_summary").press("muAdd_text").type("mmoText", "新").press("btnSave").press("btnClose");
    });
    QTest::keyClick(&control, Qt::Key_D, Qt::ShiftModifier);
    // The login fetches templates that differ from the server's, so the change survives because it
    // was uploaded as well.
    clerk.restart();

    const Printout changed = Printout(clerk.desktop).look();
    job.print();
    EXPECT_EQ(changed.text(), "新");
}

} // namespace
} // namespace quvex

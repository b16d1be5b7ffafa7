#include "platform/core/encoding.h"
#include "platform/core/ini_file.h"
#include "platform/core/numbers.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>

namespace quvex {

TEST(Numbers, ReadAsAPersonWritesThem)
{
    EXPECT_EQ(numberToText(55.98 * 7), "391.86");
    EXPECT_EQ(numberToText(-0.0), "0");
    EXPECT_EQ(numberToText(100000), "100000");
    EXPECT_EQ(numberToText(0.00005), "0.00005");
    EXPECT_EQ(parseNumber(u" 12.5 "), 12.5);
    for (const auto text : {u"", u"1,000", u"nan", u"inf", u"12a"})
        EXPECT_FALSE(parseNumber(text));
}

TEST(Numbers, HalvesGoAwayFromZero)
{
    EXPECT_EQ(fixedText(2.675, 2), "2.68");
    EXPECT_EQ(fixedText(1.005, 2), "1.01");
    EXPECT_EQ(fixedText(-0.125, 2), "-0.13");
    EXPECT_EQ(fixedText(-0.001, 2), "0.00");
    EXPECT_EQ(fixedText(2.5, 0), "3");
    EXPECT_EQ(toCents(0.1 + 0.2), 30);
}

TEST(Paths, NeverLeaveTheirRoot)
{
    const QTemporaryDir root;
    ASSERT_TRUE(QFile::link("/etc", root.filePath("out")));
    EXPECT_EQ(pathUnder(root.path(), R"(\Org1\file/签 收.pdf)"), root.filePath("Org1/file/签 收.pdf"));
    for (const auto name : {R"(..\..\x)", "a/../../x", R"(C:\x)", "out/passwd"})
        EXPECT_FALSE(pathUnder(root.path(), name)) << name;
}

TEST(IniFiles, KeepWhatTheyDoNotChange)
{
    auto ini = IniFile::parse(toGbk("; 设置\r\n[Application]\r\nSkinName = 蓝,白=1\r\n\r\n[Other]\r\nPort=1\r\n"));
    EXPECT_EQ(ini.value("APPLICATION", "skinname"), "蓝,白=1");
    EXPECT_EQ(ini.value("APPLICATION", "Port", "9981"), "9981");

    ini.setValue("APPLICATION", "skinname", "绿");
    ini.setValue("APPLICATION", "UserName", "a\nHostIP=b");
    EXPECT_EQ(ini.content(), "; 设置\n[Application]\nSkinName =绿\nUserName=a HostIP=b\n\n[Other]\nPort=1\n");
}

TEST(Passwords, AreSaltedAndVerified)
{
    const QString hash = hashPassword("密码1");
    EXPECT_NE(hash, hashPassword("密码1"));
    EXPECT_TRUE(passwordMatches("密码1", hash));
    EXPECT_FALSE(passwordMatches("密码2", hash));
    EXPECT_FALSE(passwordMatches("", ""));
}

} // namespace quvex

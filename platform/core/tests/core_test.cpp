/*
 * Pins down the exact results of the core helpers: number texts, GBK conversion, paths kept under
 * a root, INI files and password hashes. The tests share no state. They touch the disk only for
 * the path test, which works in a temporary folder of its own.
 */
#include "platform/core/encoding.h"
#include "platform/core/ini_file.h"
#include "platform/core/numbers.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <thread>

namespace quvex {

using namespace Qt::StringLiterals;

TEST(Numbers, ReadAsAPersonWritesThem)
{
    EXPECT_EQ(numberToText(55.98 * 7), "391.86");
    EXPECT_EQ(numberToText(-0.0), "0");
    EXPECT_EQ(numberToText(100000), "100000");
    EXPECT_EQ(numberToText(0.00005), "0.00005");
    EXPECT_EQ(numberToText(-20), "-20");
    EXPECT_EQ(numberToText(999999999999999), "999999999999999");
    // From 1e15 on the text switches to an exponent; the line before holds the largest whole
    // number still written out.
    EXPECT_EQ(numberToText(1e15), "1E+15");
    EXPECT_EQ(numberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(parseNumber(u" 12.5 "), 12.5);
    const std::pair<const char16_t *, double> read[] = {
        {u"-12.50", -12.5}, {u"007", 7},    {u"0.1", 0.1},  {u"1.", 1},
        {u"+3", 3},         {u"1e3", 1000}, {u"-.5", -0.5}, {u"123456789012345678901234", 123456789012345678901234.0}};
    for (const auto &[text, number] : read)
        EXPECT_EQ(parseNumber(text), number) << QString::fromUtf16(text).toStdString();
    // A point needs a digit on at least one side: "1." and "-.5" are read above, "." is not. Group
    // separators are refused rather than skipped.
    for (const auto text : {u"", u"1,000", u"nan", u"inf", u"12a", u"-", u"--1", u"1.2.3", u"1-2", u"."})
        EXPECT_FALSE(parseNumber(text)) << QString::fromUtf16(text).toStdString();
}

TEST(Numbers, HalvesGoAwayFromZero)
{
    // The double nearest to 2.675 lies just below it, so rounding its exact binary value would
    // give 2.67. The expected text follows the decimal digits a person sees.
    EXPECT_EQ(fixedText(2.675, 2), "2.68");
    EXPECT_EQ(fixedText(1.005, 2), "1.01");
    EXPECT_EQ(fixedText(-0.125, 2), "-0.13");
    // A value that rounds to zero loses its minus sign too.
    EXPECT_EQ(fixedText(-0.001, 2), "0.00");
    EXPECT_EQ(fixedText(2.5, 0), "3");
    EXPECT_EQ(toCents(0.1 + 0.2), 30);
}

TEST(Gbk, KeepsWhatItCanHoldAndMarksTheRest)
{
    // Each thread keeps its own converters, which must forget a broken text before the next.
    const auto convertAll = [] {
        QStringList seen;
        for (const QString &text : {u"P20 精料"_s, u"钢😀材"_s, u"abc"_s, u"¥"_s})
            seen << fromGbk(toGbk(text));
        // The first text is 精 followed by half a character. The sound text at the end shows that
        // such a leftover does not leak into the next conversion.
        seen << fromGbk("\xbe\xab\xc1") << fromGbk("\xff\xfe") << fromGbk(toGbk(u"模具"_s));
        return seen.join('|');
    };
    const QString expected = u"P20 精料|钢?材|abc|?|精?|??|模具"_s;
    std::thread other([&] { EXPECT_EQ(convertAll(), expected); });
    EXPECT_EQ(convertAll(), expected);
    other.join();
    EXPECT_EQ(toGbk(u"精"_s), "\xbe\xab");
}

TEST(Paths, NeverLeaveTheirRoot)
{
    const QTemporaryDir root;
    ASSERT_TRUE(QFile::link("/etc", root.filePath("out")));
    EXPECT_EQ(pathUnder(root.path(), R"(\Org1\file/签 收.pdf)"), root.filePath("Org1/file/签 收.pdf"));
    // "out/passwd" has no dots to give it away: it leaves the root through the link made above, so
    // comparing path texts alone would let it pass.
    for (const auto name : {R"(..\..\x)", "a/../../x", R"(C:\x)", "out/passwd"})
        EXPECT_FALSE(pathUnder(root.path(), name)) << name;
}

TEST(IniFiles, KeepWhatTheyDoNotChange)
{
    auto ini = IniFile::parse(toGbk("; 设置\r\n[Application]\r\nSkinName = 蓝,白=1\r\n\r\n[Other]\r\nPort=1\r\n"));
    // Sections and keys are found whatever their case, and only the first "=" ends the key.
    EXPECT_EQ(ini.value("APPLICATION", "skinname"), "蓝,白=1");
    EXPECT_EQ(ini.value("APPLICATION", "Port", "9981"), "9981");

    ini.setValue("APPLICATION", "skinname", "绿");
    ini.setValue("APPLICATION", "UserName", "a\nHostIP=b");
    // The changed line keeps its key as the file spelled it, and the new key joins the end of its
    // section, before the blank line. The line break in the value became a space, so it cannot
    // start a HostIP entry of its own.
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

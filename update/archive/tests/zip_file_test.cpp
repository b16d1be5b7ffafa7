/*
 * Tests the archive class against the unzip program, an archive made by another tool and damaged
 * input, and the two crypt streams directly on a buffer.
 */
#include "platform/core/files.h"
#include "tests/support/printers.h"
#include "update/archive/crypt_stream.h"
#include "update/archive/zip_file.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>

namespace quvex {
namespace {

/// Longer than any buffer on the way.
QByteArray longText()
{
    // Gives about 1.77 million bytes, more than the 1 MiB that zip_file.cpp unpacks in one round.
    // The LL is needed because 299,999 * 7919 exceeds a 32-bit int.
    QByteArray text;
    for (int line = 0; line < 300'000; ++line)
        text += QByteArray::number(line * 7919LL % 100'003) + '\n';
    return text;
}

QByteArray firstEntry(const QByteArray &archive, const QString &password)
{
    TEncryptedZipFile zip(password);
    zip.open(archive);
    // Calling first() needs a list that is not empty; a ZipError also lets the damage test count
    // this as a refusal.
    if (zip.entries().isEmpty())
        throw ZipError("no entry");
    return zip.read(zip.entries().first());
}

TEST(ZipFile, UnzipReadsWhatWeWrite)
{
    const QByteArray text = longText();
    for (const QString password : {"", "s3cret"}) {
        const QTemporaryDir folder;
        TEncryptedZipFile zip(password);
        zip.add("bin/program", text, true);
        zip.add("empty.txt", "");
        writeFile(folder.filePath("a.zip"), zip.bytes());

        ASSERT_EQ(QProcess::execute("unzip", {"-q", "-P", password, folder.filePath("a.zip"), "-d", folder.path()}), 0);
        EXPECT_TRUE(readFile(folder.filePath("bin/program")) == text);
        EXPECT_TRUE(QFileInfo(folder.filePath("bin/program")).isExecutable());
        EXPECT_EQ(readFile(folder.filePath("empty.txt")), "");
        // The password given here does no harm in the round without one, since read uses it only
        // for entries flagged as encrypted.
        EXPECT_TRUE(firstEntry(zip.bytes(), "s3cret") == text);
    }
}

TEST(ZipFile, ReadsAnotherToolsEncryptedEntry)
{
    // Made by "zip -X -P s3cret a.zip a.txt".
    const QByteArray archive = QByteArray::fromBase64(
        "UEsDBBQACQAIAOp1ml3SebEKFwAAAHgAAAAFAAAAYS50eHRPuJu4lgCeBtqn2mIOUbwVLk7xu2GjllBLBwjSebEKFwAAAHgAAABQ"
        "SwECHgMUAAkACADqdZpd0nmxChcAAAB4AAAABQAAAAAAAAABAAAApIEAAAAAYS50eHRQSwUGAAAAAAEAAQAzAAAASgAAAAAA");
    EXPECT_EQ(firstEntry(archive, "s3cret"), QByteArray("steel ").repeated(20));
    EXPECT_THROW(firstEntry(archive, "secret"), EZipInvalidPassword);
    // The entry is encrypted, so the stream's constructor refuses the empty password before it
    // reads a byte.
    EXPECT_THROW(firstEntry(archive, ""), EZipNoPassword);
}

TEST(ZipFile, DamageNeverYieldsOtherContent)
{
    const QByteArray content = QByteArray("模具钢 P20 ").repeated(9);
    TEncryptedZipFile zip("密码");
    zip.add("说明.txt", content);
    const QByteArray sound = zip.bytes();
    ASSERT_EQ(firstEntry(sound, "密码"), content);

    // Each position is tried twice: with all eight bits of that byte inverted, and with the
    // archive cut off just before it. An exception other than a ZipError would escape and fail the
    // test.
    for (qsizetype at = 0; at < sound.size(); ++at) {
        QByteArray flipped = sound;
        flipped[at] = char(~flipped[at]);
        for (const QByteArray &damaged : {flipped, sound.first(at)}) {
            try {
                EXPECT_EQ(firstEntry(damaged, "密码"), content) << at;
            } catch (const ZipError &) { // As good as the right content.
            }
        }
    }
}

TEST(CryptStream, GoesOneWayAndSeeksOnlyBackToItsStart)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Both streams get the same default header, so the check byte written here is the one the
    // reader expects.
    TEncryptStream writer(buffer, {}, "key");
    writer.write("abcdef");
    EXPECT_THROW(writer.read(1), EZipInvalidOperation);
    EXPECT_THROW(writer.seek(0), EZipInvalidOperation);

    buffer.seek(0);
    TDecryptStream reader(buffer, {}, "key");
    EXPECT_EQ(reader.read(2), "ab");
    // The header takes positions 0 to 11, so two bytes read leave the stream at 14. Going forward
    // to 17 stays there; going back to 13 lands on 12, the first data byte.
    EXPECT_EQ(reader.seek(17), 14);
    EXPECT_EQ(reader.seek(13), 12);
    EXPECT_EQ(reader.read(6), "abcdef");
    EXPECT_THROW(reader.write("x"), EZipInvalidOperation);
}

} // namespace
} // namespace quvex

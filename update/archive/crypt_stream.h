#pragma once

#include "update/archive/zip_header.h"

#include <QIODevice>

#include <array>

// The traditional password scheme of the zip format. It is weak: what protects an update is its signature.

namespace quvex {

class EZipNoPassword : public ZipError
{
public:
    EZipNoPassword() : ZipError("No password") {}
};

class EZipInvalidPassword : public ZipError
{
public:
    EZipInvalidPassword() : ZipError("Invalid password") {}
};

class EZipInvalidOperation : public ZipError
{
public:
    EZipInvalidOperation() : ZipError("Invalid stream operation!") {}
};

class TCryptor
{
public:
    /// The password counts in GBK.
    void InitKeys(const QString &password);
    void DecryptByte(char &byte);
    void EncryptByte(char &byte);

private:
    char keyStreamByte() const;
    void updateKeys(char plain);

    std::array<quint32, 3> m_keys{};
};

/// The data of one entry, from where `stream` stands. It refuses whatever its direction does not need.
class TCryptStream
{
public:
    /// The random bytes and the check byte that come before the data.
    static constexpr int HeaderSize = 12;

    virtual ~TCryptStream() = default;

    virtual QByteArray read(qint64) { throw EZipInvalidOperation(); }
    virtual qint64 write(QByteArrayView) { throw EZipInvalidOperation(); }
    /// Positions are those of the underlying stream. Returns where it stands afterwards.
    virtual qint64 seek(qint64) { throw EZipInvalidOperation(); }
    qint64 pos() const { return FStream.pos(); }

protected:
    TCryptStream(QIODevice &stream, const ZipHeader &header, const QString &password);

    char checkByte() const { return char(FZipHeader.crc32 >> 24); }

    TCryptor FCryptor;
    QIODevice &FStream;
    const QString FPassword;
    const qint64 FStreamStartPos;
    const ZipHeader FZipHeader;
};

class TDecryptStream final : public TCryptStream
{
public:
    TDecryptStream(QIODevice &stream, const ZipHeader &header, const QString &password);

    qint64 size() const { return FStreamSize; }
    QByteArray read(qint64 count) override;
    /// The keys depend on every byte before, so going back starts the entry again, and going forward does not move.
    qint64 seek(qint64 position) override;

private:
    void readHeader();

    const qint64 FStreamSize;
};

class TEncryptStream final : public TCryptStream
{
public:
    /// `header` must already carry the CRC of the data.
    TEncryptStream(QIODevice &stream, const ZipHeader &header, const QString &password);

    qint64 write(QByteArrayView data) override;
};

} // namespace quvex

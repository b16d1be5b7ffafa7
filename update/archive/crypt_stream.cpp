/*
 * Encrypts and decrypts the data of one zip entry with a key stream made from three running keys.
 * Each byte draws a key byte from them and then feeds its plain value back, so both directions
 * must pass the bytes in the same order from the first one on. Twelve header bytes go through the
 * keys before the data: the writing stream's constructor writes them, the reading stream's
 * constructor reads and checks them.
 */
#include "update/archive/crypt_stream.h"

#include "platform/core/encoding.h"

#include <QRandomGenerator>

#include <zlib.h>

namespace quvex {

namespace {

constexpr qsizetype LargestPiece = 65'536;

quint32 crcStep(quint32 crc, quint8 byte)
{
    return get_crc_table()[quint8(crc ^ byte)] ^ (crc >> 8);
}

} // namespace

void TCryptor::InitKeys(const QString &password)
{
    m_keys = {0x12345678, 0x23456789, 0x34567890};
    for (const char byte : toGbk(password))
        updateKeys(byte);
}

void TCryptor::DecryptByte(char &byte)
{
    byte ^= keyStreamByte();
    updateKeys(byte);
}

void TCryptor::EncryptByte(char &byte)
{
    // The key byte is drawn before updateKeys changes the keys, and updateKeys must get the byte
    // while it is still plain.
    const char key = keyStreamByte();
    updateKeys(byte);
    byte ^= key;
}

char TCryptor::keyStreamByte() const
{
    // Setting bit 1 keeps the product from being zero; at its largest, 65535 * 65534, it still
    // fits 32 bits.
    const quint32 seed = (m_keys[2] & 0xffff) | 2;
    return char(seed * (seed ^ 1) >> 8);
}

void TCryptor::updateKeys(char plain)
{
    // The order counts: the second and third keys are computed from the new value of the one
    // before.
    m_keys[0] = crcStep(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + quint8(m_keys[0])) * 134775813 + 1;
    m_keys[2] = crcStep(m_keys[2], m_keys[1] >> 24);
}

TCryptStream::TCryptStream(QIODevice &stream, const ZipHeader &header, const QString &password)
    : FStream(stream), FPassword(password), FStreamStartPos(stream.pos()), FZipHeader(header)
{
    if (password.isEmpty())
        throw EZipNoPassword();
    FCryptor.InitKeys(password);
}

// The compressed size includes the header: 45 bytes leave 33 of data, and fewer than 12 leave 0.
TDecryptStream::TDecryptStream(QIODevice &stream, const ZipHeader &header, const QString &password)
    : TCryptStream(stream, header, password), FStreamSize(qMax(0, qint64(header.compressedSize) - HeaderSize))
{
    readHeader();
}

void TDecryptStream::readHeader()
{
    const QByteArray header = read(HeaderSize);
    // A tool that writes as it reads does not know the CRC yet, and checks by the entry's time instead.
    const bool checksByTime = FZipHeader.flags & ZipHeader::SizesFollowData;
    if (!header.endsWith(checkByte()) && !(checksByTime && header.endsWith(char(FZipHeader.dosTime >> 8))))
        throw EZipInvalidPassword();
}

QByteArray TDecryptStream::read(qint64 count)
{
    QByteArray data = FStream.read(count);
    for (char &byte : data)
        FCryptor.DecryptByte(byte);
    return data;
}

qint64 TDecryptStream::seek(qint64 position)
{
    if (position < pos()) {
        FStream.seek(FStreamStartPos);
        FCryptor.InitKeys(FPassword);
        // The header must be decrypted again, as its twelve bytes move the new keys on to the
        // first data byte.
        readHeader();
    }
    return pos();
}

TEncryptStream::TEncryptStream(QIODevice &stream, const ZipHeader &header, const QString &password)
    : TCryptStream(stream, header, password)
{
    QByteArray start;
    while (start.size() < HeaderSize - 1)
        start += char(QRandomGenerator::system()->generate());
    write(start + checkByte());
}

qint64 TEncryptStream::write(QByteArrayView data)
{
    for (qsizetype done = 0; done < data.size(); done += LargestPiece) {
        QByteArray piece = data.sliced(done, qMin(LargestPiece, data.size() - done)).toByteArray();
        for (char &byte : piece)
            FCryptor.EncryptByte(byte);
        // The keys have already moved past this piece, so the stream cannot be continued after a
        // failure.
        if (FStream.write(piece) != piece.size())
            throw ZipError(FStream.errorString());
    }
    return data.size();
}

} // namespace quvex

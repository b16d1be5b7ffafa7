#include "platform/core/encoding.h"

#include "platform/core/errors.h"

#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>

namespace quvex {

namespace {

/// A converter is dear to open and cannot be shared between threads, so each thread keeps one for each direction.
class Converter
{
public:
    Converter(const char *from, const char *to) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_handle != iconv_t(-1))
            iconv_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    /// `unit` is the number of input bytes to pass over when a character has no counterpart.
    QByteArray convert(QByteArray input, size_t unit) const
    {
        if (m_handle == iconv_t(-1))
            throw Error("系统不支持 GBK 编码");
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr); // what an earlier text left half done is forgotten
        QByteArray output(input.size() * 3, Qt::Uninitialized);
        char *in = input.data();
        char *out = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        while (iconv(m_handle, &in, &inLeft, &out, &outLeft) == size_t(-1) && inLeft >= unit) {
            in += unit;
            inLeft -= unit;
            *out++ = '?';
            --outLeft;
        }
        output.truncate(out - output.data());
        return output;
    }

private:
    iconv_t m_handle;
};

bool isAscii(const QString &text)
{
    return std::ranges::all_of(text, [](QChar unit) { return unit.unicode() < 0x80; });
}

bool isAscii(const QByteArray &bytes)
{
    return std::ranges::all_of(bytes, [](char byte) { return uchar(byte) < 0x80; });
}

} // namespace

// GBK writes ASCII as it is, and most texts are nothing else.

QByteArray toGbk(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    thread_local const Converter converter("UTF-32LE", "GBK");
    return converter.convert(QStringEncoder(QStringEncoder::Utf32LE).encode(text), 4);
}

QString fromGbk(const QByteArray &bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    thread_local const Converter converter("GBK", "UTF-8");
    return QString::fromUtf8(converter.convert(bytes, 1));
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8),
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? fromGbk(bytes) : text;
}

} // namespace quvex

#include "platform/core/encoding.h"

#include "platform/core/errors.h"

#include <QScopeGuard>
#include <QStringDecoder>

#include <iconv.h>

namespace quvex {

namespace {

/// `unit` is the number of input bytes to pass over when a character has no counterpart.
QByteArray convert(QByteArray input, const char *from, const char *to, size_t unit)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        throw Error("系统不支持 GBK 编码");
    const auto close = qScopeGuard([converter] { iconv_close(converter); });

    QByteArray output(input.size() * 3, Qt::Uninitialized);
    char *in = input.data();
    char *out = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1) && inLeft >= unit) {
        in += unit;
        inLeft -= unit;
        *out++ = '?';
        --outLeft;
    }
    output.truncate(out - output.data());
    return output;
}

} // namespace

QByteArray toGbk(const QString &text)
{
    return convert(QStringEncoder(QStringEncoder::Utf32LE).encode(text), "UTF-32LE", "GBK", 4);
}

QString fromGbk(const QByteArray &bytes)
{
    return QString::fromUtf8(convert(bytes, "GBK", "UTF-8", 1));
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8),
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? fromGbk(bytes) : text;
}

} // namespace quvex

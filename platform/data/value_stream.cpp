/*
 * Writes and reads tagged values behind a fixed signature: a type byte, then the content, with
 * numbers in little-endian order. ValueWriter picks the tag from the variant and its size, and for
 * numbers also from the field type asked for. ValueReader checks the signature on construction and
 * then consumes the bytes front to back, so reads have to follow the order of the writes. It
 * accepts more forms than writeValue makes, such as plain doubles and custom binary values, and
 * charges the texts and variants it builds to MemoryBudget.
 */
#include "platform/data/value_stream.h"

#include "platform/core/encoding.h"
#include "platform/core/memory_budget.h"
#include "platform/data/value.h"

#include <algorithm>
#include <cmath>

namespace quvex {
namespace {

constexpr QByteArrayView Signature = "TPF0";

// A date is a double: days since 1899-12-30, with the time of day as a fraction that counts forward even before then.
constexpr qint64 MillisecondsPerDay = 86'400'000;
const QDate DayZero(1899, 12, 30);

// 06:00 on 1899-12-29 is day -1 and a quarter, written as -1.25 and not as -0.75.
double toDays(const QDateTime &dateTime)
{
    const auto days = double(DayZero.daysTo(dateTime.date()));
    const double time = double(dateTime.time().msecsSinceStartOfDay()) / MillisecondsPerDay;
    return days < 0 ? days - time : days + time;
}

QDateTime fromDays(double value)
{
    constexpr double BeyondYear9999 = 3e6;
    // The comparison is negated so that NaN fails too. The bound also keeps the later cast to an
    // integer in range.
    if (!(std::abs(value) < BeyondYear9999))
        ByteReader::fail();
    double days = 0;
    // Rounding can reach a full day: a fraction just under 1 gives 86,400,000 ms, which the next
    // statement carries into the date, leaving 00:00.
    const qint64 time = std::llround(std::abs(std::modf(value, &days)) * MillisecondsPerDay);
    return QDateTime(DayZero.addDays(qint64(days) + time / MillisecondsPerDay),
                     QTime::fromMSecsSinceStartOfDay(int(time % MillisecondsPerDay)));
}

// The 80-bit float: a 64-bit significand with its leading one, a biased 15-bit exponent, and the sign.
constexpr int ExtendedBias = 16383;
constexpr quint16 ExtendedSign = 0x8000;

// Currency: a 64-bit count of ten-thousandths.
constexpr int CurrencyScale = 10'000;

[[noreturn]] void refuseValue()
{
    throw Error("Stream write error");
}

// Has to run before a number is split or scaled, as infinity and NaN have no integer to be cast
// to.
void requireFinite(double value)
{
    if (!std::isfinite(value))
        throw Error("数值无效（除数为零或溢出），不能提交");
}

} // namespace

ValueWriter::ValueWriter()
{
    m_bytes.reserve(256); // most streams are smaller, and grow without copying
    m_bytes += Signature;
}

// Grows first and takes the end afterwards, since growing may move the buffer. The width in the
// stream is that of Number, so callers cast to the exact type they mean.
template <class Number>
void ValueWriter::write(Number number)
{
    m_bytes.resize(m_bytes.size() + qsizetype(sizeof number));
    qToLittleEndian(number, m_bytes.end() - sizeof number);
}

// The length is a single byte, so a name may have at most 255 bytes.
void ValueWriter::writeName(QByteArrayView name)
{
    write(quint8(name.size()));
    writeRaw(name);
}

// Takes the narrowest of four widths that holds the value: 127 goes into 8 bits, 128 into 16.
void ValueWriter::writeInteger(qint64 value)
{
    // The type and the number in one step: most of a parameter's stream is small numbers.
    const auto writeAs = [this](TValueType type, auto number) {
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + 1 + qsizetype(sizeof number));
        m_bytes.data()[at] = char(type);
        qToLittleEndian(number, m_bytes.data() + at + 1);
    };
    if (std::in_range<qint8>(value))
        writeAs(vaInt8, qint8(value));
    else if (std::in_range<qint16>(value))
        writeAs(vaInt16, qint16(value));
    else if (std::in_range<qint32>(value))
        writeAs(vaInt32, qint32(value));
    else
        writeAs(vaInt64, value);
}

void ValueWriter::writeText(const QString &text)
{
    // Nearly every text is a short one of ASCII, written as it is without converting it first.
    const bool isShortAscii = !text.isEmpty() && text.size() <= 255
                              && std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
    if (isShortAscii) {
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + 2 + text.size());
        m_bytes.data()[at] = char(vaString);
        m_bytes.data()[at + 1] = char(quint8(text.size()));
        const qsizetype start = at + 2;
        // The units are all below 0x80 here, so cutting them to a char loses nothing.
        std::ranges::transform(text, m_bytes.begin() + start,
                               [](QChar character) { return char(character.unicode()); });
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    const bool isAscii = std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
    // UTF-16 is chosen when UTF-8 would be no shorter: two Chinese characters take 6 bytes in
    // UTF-8 against 4. "ab钢" takes 5 against 6 and stays UTF-8. The empty text, 0 against 0, also
    // goes this way.
    if (utf8.size() >= 2 * text.size()) {
        writeType(vaWString);
        // The count is in UTF-16 units, not bytes; the reader doubles it.
        write(qint32(text.size()));
        for (QChar unit : text)
            write(quint16(unit.unicode()));
    } else if (isAscii && utf8.size() <= 255) {
        writeType(vaString);
        writeName(utf8);
    } else {
        writeType(isAscii ? vaLString : vaUTF8String);
        write(qint32(utf8.size()));
        writeRaw(utf8);
    }
}

void ValueWriter::writeExtended(double value)
{
    requireFinite(value);
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to 1, so scaling it by 2^64 puts its first bit at the top
    // of the significand. 1.5 is 0.75 times 2^1, and its significand is 0xC000000000000000.
    const double fraction = std::frexp(std::abs(value), &exponent);
    writeType(vaExtended);
    write(quint64(std::ldexp(fraction, 64)));
    // The format places the point after the leading one, hence the 1 taken off: 1.5 gets 1 - 1 +
    // 16383. Zero has no leading one and gets exponent 0.
    write(quint16((value < 0 ? ExtendedSign : 0) | (value == 0 ? 0 : exponent - 1 + ExtendedBias)));
}

void ValueWriter::writeCurrency(double amount)
{
    // Rounding removes the small error of the product. The bound below refuses amounts from about
    // 922 trillion on, which 64 bits cannot count in ten-thousandths.
    const double units = std::round(amount * CurrencyScale);
    if (!(std::abs(units) < 0x1p63))
        refuseValue();
    writeType(vaCurrency);
    write(qint64(units));
}

// `kind` matters only for numbers: text in a Decimal parameter is written by its own type. Byte
// arrays are refused here, so a caller has to write them in another way.
void ValueWriter::writeValue(const QVariant &value, FieldType kind)
{
    const FieldType type = fieldTypeOf(value);
    if (isNumeric(type) && (kind == FieldType::Currency || kind == FieldType::Decimal)) {
        requireFinite(value.toDouble());
        return kind == FieldType::Currency ? writeCurrency(value.toDouble()) : writeText(asText(value));
    }

    switch (type) {
    case FieldType::Unknown:
        return writeType(vaNull);
    case FieldType::Boolean:
        return writeType(value.toBool() ? vaTrue : vaFalse);
    case FieldType::Integer:
    case FieldType::LargeInt:
        return writeInteger(value.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Decimal:
        // A double keeps all its bits as an extended float; a float variant needs only the single
        // form.
        if (value.typeId() == QMetaType::Double)
            return writeExtended(value.toDouble());
        writeType(vaSingle);
        return write(value.toFloat());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        writeType(vaDate);
        return write(toDays(asDateTime(value)));
    case FieldType::Blob:
    case FieldType::DataSet:
        refuseValue();
    case FieldType::Text:
        // Qt counts a string list as convertible to text, so it has to be named apart.
        if (value.typeId() == QMetaType::QStringList || !value.canConvert<QString>())
            refuseValue();
        return writeText(value.toString());
    }
}

ValueReader::ValueReader(QByteArrayView stream) : ByteReader(stream)
{
    if (!stream.startsWith(Signature))
        throw Error("Invalid stream format");
    take(Signature.size());
}

void ValueReader::expect(TValueType type)
{
    if (read<quint8>() != type)
        fail();
}

QByteArray ValueReader::readName()
{
    return take(read<quint8>()).toByteArray();
}

// A 64-bit integer is refused, since the result is an int.
int ValueReader::readInteger()
{
    switch (read<quint8>()) {
    case vaInt8:
        return read<qint8>();
    case vaInt16:
        return read<qint16>();
    case vaInt32:
        return read<qint32>();
    default:
        fail();
    }
}

QString ValueReader::readText()
{
    if (peek() == vaString) { // the usual short text, read without a variant in between
        read<quint8>();
        const QByteArrayView bytes = take(read<quint8>());
        // Charged before the text is built. A byte becomes at most one UTF-16 unit, hence twice
        // the size.
        MemoryBudget::spend(qsizetype(sizeof(QString)) + 2 * bytes.size());
        const bool isAscii = std::ranges::all_of(bytes, [](char byte) { return uchar(byte) < 0x80; });
        return isAscii ? QString::fromLatin1(bytes) : fromGbk(bytes.toByteArray());
    }
    // Long and wide texts come this way; readValue charges for them itself.
    const QVariant value = readValue();
    if (value.typeId() != QMetaType::QString)
        fail();
    return value.toString();
}

double ValueReader::readExtended()
{
    const auto significand = read<quint64>();
    const auto head = read<quint16>();
    // The significand is read as a whole number, 2^63 times too large, hence the 63. For 1.5 it is
    // 1.5 * 2^63, and the exponent is 16383 - 16383 - 63.
    const double magnitude = std::ldexp(double(significand), (head & ~ExtendedSign) - ExtendedBias - 63);
    return head & ExtendedSign ? -magnitude : magnitude;
}

QVariant ValueReader::readValue()
{
    // Each byte of a text is at most a UTF-16 unit, and a value in a list may be one of twice as many that it has room
    // for: a byte of the stream can take 64 of memory.
    const qsizetype before = remaining();
    // The charge follows the read, because only the distance moved in the stream tells how long
    // the value was.
    QVariant value = readUncounted();
    MemoryBudget::spend(2 * qsizetype(sizeof(QVariant)) + 2 * (before - remaining()));
    return value;
}

QVariant ValueReader::readUncounted()
{
    const auto type = read<quint8>();
    switch (type) {
    case vaNull:
    case vaNil:
        return {};
    case vaFalse:
    case vaTrue:
        return type == vaTrue;
    case vaInt8:
        // Widened to int, because fieldTypeOf has no case for the 8-bit type and would call it
        // text.
        return int(read<qint8>());
    case vaInt16:
        return int(read<qint16>());
    case vaInt32:
        return read<qint32>();
    case vaInt64:
        return read<qint64>();
    case vaSingle:
        return double(read<float>());
    case vaDouble:
        return read<double>();
    case vaExtended:
        return readExtended();
    case vaCurrency: // Below 2^53 ten-thousandths, which is beyond any amount of ours, the double is the amount.
        return double(read<qint64>()) / CurrencyScale;
    case vaDate:
        return fromDays(read<double>());
    case vaString:
        return fromGbk(readName());
    case vaLString:
        return fromGbk(take(read<qint32>()).toByteArray());
    case vaUTF8String:
        return QString::fromUtf8(take(read<qint32>()));
    case vaWString: {
        // Widened to 64 bits before doubling, which could overflow 32 bits for a large count.
        const QByteArrayView bytes = take(2 * qint64(read<qint32>()));
        // Left unfilled because the next call sets all its units.
        QString text(bytes.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
        return text;
    }
    case vaBinary: // A custom value: we know no classes, so its bytes stand for it.
        // A text has to follow, the name, which is read and dropped. Were another custom value let
        // through, readText would come back to this case, and a run of such tags would nest calls
        // for each byte.
        if (peek() == vaBinary)
            fail();
        readText();
        return take(read<qint32>()).toByteArray();
    default:
        fail();
    }
}

} // namespace quvex

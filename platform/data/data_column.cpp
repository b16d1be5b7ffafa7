/*
 * Stores one field's values as eight-byte cells beside a list of NULL flags. Numbers, flags and
 * wall clocks sit in the cell itself, while a text or blob cell holds the offset and length of its
 * part of a shared buffer. Values arrive through set() and append(), which convert them, or
 * through copy() and the typed appenders, which skip the conversion where the types allow it. The
 * buffers only grow at their end, so the spans of older cells stay right. Sorting and searching
 * work on the raw cells without building a QVariant for each row.
 */
#include "platform/data/data_column.h"

#include "platform/data/value.h"

#include <QCollator>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace quvex {
namespace {

// `ids` must not be empty, since the first one seeds both results.
template <typename SizeOf>
std::pair<RowId, RowId> extremesBy(std::span<const RowId> ids, SizeOf sizeOf)
{
    // As std::ranges::minmax: the first of the least, the last of the largest.
    RowId least = ids.front();
    RowId most = least;
    auto low = sizeOf(least);
    auto high = low;
    for (const RowId id : ids) {
        const auto size = sizeOf(id);
        if (size < low) {
            low = size;
            least = id;
        }
        // Not `size > high`: an equal size must move the result on to the later row. Sizes 3, 5, 5
        // give the third row as the largest.
        if (!(size < high)) {
            high = size;
            most = id;
        }
    }
    return {least, most};
}

// Sorts before the key of any real: the lowest one realSortKey() can return is one above this.
constexpr qint64 NullSortKey = std::numeric_limits<qint64>::min();

/// How much of `text` a field of `maxLength` takes; a surrogate pair is never split.
qsizetype fittingLength(QStringView text, int maxLength)
{
    // A maximum of 0 or less means no limit.
    if (maxLength <= 0 || text.size() <= maxLength)
        return text.size();
    // For "钢😀" and a maximum of 2, the second unit is the first half of the emoji, so only 1 unit
    // is kept.
    return text[maxLength - 1].isHighSurrogate() ? maxLength - 1 : maxLength;
}

/// Decodes `text` into `out`, which has room for one unit per byte and one more, and returns the units written. Plain
/// sequences of up to three bytes are decoded here, a row's cells being mostly those; anything else goes to Qt's
/// decoder, which replaces what is malformed.
qsizetype decodeUtf8(QByteArrayView text, char16_t *out)
{
    const auto *in = reinterpret_cast<const quint8 *>(text.data());
    const auto *const end = in + text.size();
    char16_t *written = out;
    // Whenever this loop breaks off, `in` stands at the start of the sequence it could not take
    // and everything before it is already written, so the decoder below can carry on from there.
    while (in != end) {
        const quint8 lead = *in;
        if (lead < 0x80) {
            *written++ = lead;
            ++in;
        } else if (lead >= 0xc2 && lead < 0xe0 && end - in >= 2 && (in[1] & 0xc0) == 0x80) {
            *written++ = char16_t((lead & 0x1f) << 6 | (in[1] & 0x3f));
            in += 2;
        } else if (lead >= 0xe0 && lead < 0xf0 && end - in >= 3 && (in[1] & 0xc0) == 0x80 && (in[2] & 0xc0) == 0x80) {
            // The bytes e7 b2 be give 0x7000, 0xc80 and 0x3e, together U+7CBE, 精.
            const auto unit = char16_t((lead & 0x0f) << 12 | (in[1] & 0x3f) << 6 | (in[2] & 0x3f));
            // The range can only be checked once the unit is put together: e0 80 80 would give 0,
            // and ed a0 80 would give 0xd800.
            if (unit < 0x800 || (unit >= 0xd800 && unit < 0xe000))
                break; // overlong, or a lone surrogate
            *written++ = unit;
            in += 3;
        } else {
            break;
        }
    }
    if (in == end)
        return written - out;
    // Stateless, so that a sequence cut off at the end of one cell is not completed with the bytes
    // of the next. Each thread has its own, as decoding changes the object.
    static thread_local QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                                         | QStringDecoder::Flag::ConvertInitialBom);
    const auto rest = text.sliced(reinterpret_cast<const char *>(in) - text.data());
    auto *const tail = reinterpret_cast<QChar *>(written);
    return written - out + (decoder.appendToBuffer(tail, rest) - tail);
}

// The bits of non-negative doubles, read as integers, rise with the value. Negative ones would run
// backwards, so the bits of the magnitude are negated instead: -2 comes before -1. Both zeros get
// the key 0.
qint64 realSortKey(double value)
{
    const auto magnitude = std::bit_cast<qint64>(std::abs(value));
    return value < 0 ? -magnitude : magnitude;
}

/// ASCII first, by code, as people expect of bill numbers; everything else as a Chinese dictionary has it.
bool characterLess(char16_t left, char16_t right)
{
    static thread_local const QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    // With ASCII on either side the codes decide, which puts ASCII before all else. Characters the
    // collator holds equal also fall back to their codes, so different characters never tie.
    const int order = left < 0x80 || right < 0x80 ? 0 : collator.compare(QStringView(&left, 1), QStringView(&right, 1));
    return order != 0 ? order < 0 : left < right;
}

/// Rewrites texts so that plain comparison orders them. Collating the few thousand characters that occur, once,
/// is many times cheaper than collating the texts.
void replaceCharactersByRank(std::vector<std::u16string> &texts)
{
    std::unordered_map<char16_t, char16_t> ranks;
    std::vector<char16_t> characters;
    for (std::u16string &text : texts) {
        for (char16_t &character : text) {
            // Folding case here is what makes "ab" and "AB" equal in the sort keys.
            character = char16_t(QChar::toUpper(char32_t(character)));
            if (character >= 0x80 && ranks.try_emplace(character).second)
                characters.push_back(character);
        }
    }
    std::ranges::sort(characters, characterLess);
    // Ranks start right above ASCII, which keeps its own codes: if just two other characters
    // occur, they become 0x80 and 0x81.
    for (size_t i = 0; i < characters.size(); ++i)
        ranks[characters[i]] = char16_t(0x80 + i);
    for (std::u16string &text : texts) {
        for (char16_t &character : text)
            character = character < 0x80 ? character : ranks[character];
    }
}

} // namespace

QVariant DataColumn::value(RowId id) const
{
    // Must come first: a NULL cell holds 0, which would otherwise read as a real zero, false or an
    // empty text.
    if (isNull(id))
        return {};
    const qint64 cell = m_cells[size_t(id)];
    switch (m_type) {
    case FieldType::Boolean:
        return cell != 0;
    case FieldType::Integer:
        return int(cell);
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Decimal:
        return std::bit_cast<double>(cell);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return fromWallClock(cell);
    case FieldType::Text:
        return textView(id).toString();
    case FieldType::Blob: {
        const auto span = std::bit_cast<Span>(cell);
        return QByteArray(m_bytes.data() + span.offset, span.length);
    }
    // A LargeInt comes here and keeps its 64 bits.
    default:
        return cell;
    }
}

QString DataColumn::text(RowId id) const
{
    // A NULL text has the span 0, 0 and so reads as empty without a check.
    if (m_type == FieldType::Text)
        return textView(id).toString();
    return m_type == FieldType::Time ? value(id).toDateTime().toString("HH:mm:ss") : asText(value(id));
}

std::pair<RowId, RowId> DataColumn::extremes(std::span<const RowId> ids, bool byLength) const
{
    const qint64 *cells = m_cells.data();
    // With nothing to tell the cells apart they all tie, and the rule for ties gives the first and
    // the last row.
    if (byLength ? m_type != FieldType::Text : holdsSpans()) // every cell counts as nothing
        return {ids.front(), ids.back()};
    if (byLength)
        return extremesBy(ids, [cells](RowId id) { return std::bit_cast<Span>(cells[id]).length; });
    if (holdsReals())
        return extremesBy(ids, [cells](RowId id) { return std::bit_cast<double>(cells[id]); });
    // Compared as doubles, just as number() returns them. A NULL takes part as 0.
    return extremesBy(ids, [cells](RowId id) { return double(cells[id]); });
}

std::vector<qint64> DataColumn::sortKeys(const std::vector<RowId> &ids) const
{
    // Text gets its ranks in one go, because a rank depends on all the other texts. The loop then
    // only has to overwrite the NULLs, which textSortKeys() ranks like empty texts.
    std::vector<qint64> keys = m_type == FieldType::Text ? textSortKeys(ids) : std::vector<qint64>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (isNull(ids[i]))
            keys[i] = NullSortKey;
        else if (holdsReals())
            keys[i] = realSortKey(number(ids[i]));
        else if (!holdsSpans())
            keys[i] = m_cells[size_t(ids[i])];
    }
    return keys;
}

// Each key first holds the number of its distinct text and is exchanged for that text's rank at
// the end. For "b", "a", "b" the numbers are 0, 1, 0 and the keys become 1, 0, 1.
std::vector<qint64> DataColumn::textSortKeys(const std::vector<RowId> &ids) const
{
    // Business columns repeat a few values, so only the distinct ones are ordered.
    std::unordered_map<std::u16string_view, size_t> numberOf;
    numberOf.reserve(ids.size());
    std::vector<std::u16string> distinct;
    std::vector<qint64> keys;
    keys.reserve(ids.size());
    for (RowId id : ids) {
        const QStringView view = textView(id);
        // The map's views point into the column's own buffer, which does not change during this
        // call.
        const auto [entry, isNew] = numberOf.try_emplace({view.utf16(), size_t(view.size())}, distinct.size());
        if (isNew)
            distinct.emplace_back(entry->first);
        keys.push_back(qint64(entry->second));
    }
    replaceCharactersByRank(distinct);

    std::vector<std::pair<std::u16string_view, size_t>> order;
    order.reserve(distinct.size());
    // The views point into `distinct`, which must not change from here on. The second member
    // remembers the text's number through the sort.
    for (const std::u16string &text : distinct)
        order.emplace_back(text, order.size());
    std::ranges::sort(order);
    std::vector<qint64> ranks(distinct.size());
    // The rank only rises where the text differs from the one before, so texts that became equal
    // by folding case share a rank. The first keeps rank 0.
    for (size_t i = 1; i < order.size(); ++i)
        ranks[order[i].second] = ranks[order[i - 1].second] + (order[i].first != order[i - 1].first);
    for (qint64 &key : keys)
        key = ranks[size_t(key)];
    return keys;
}

QVariant DataColumn::normalized(const QVariant &value) const
{
    const QVariant converted = convertedTo(m_type, value);
    if (m_type != FieldType::Text || !converted.isValid())
        return converted;
    const QString text = converted.toString();
    return text.left(fittingLength(text, m_maxLength));
}

// Expects a value that went through normalized(). Text and bytes are added to the end of their
// buffer; what the cell held before stays there unused.
qint64 DataColumn::encode(const QVariant &normalized)
{
    if (!normalized.isValid())
        return 0;
    if (m_type == FieldType::Text) {
        const std::u16string text = normalized.toString().toStdU16String();
        m_texts += text;
        // The size is taken after appending: "ab" added to a buffer of 10 units gives offset 12 -
        // 2 = 10 and length 2.
        return std::bit_cast<qint64>(Span{quint32(m_texts.size() - text.size()), quint32(text.size())});
    }
    if (m_type == FieldType::Blob) {
        const std::string bytes = normalized.toByteArray().toStdString();
        m_bytes += bytes;
        return std::bit_cast<qint64>(Span{quint32(m_bytes.size() - bytes.size()), quint32(bytes.size())});
    }
    if (holdsReals())
        return std::bit_cast<qint64>(normalized.toDouble());
    return isTemporal(m_type) ? toWallClock(normalized.toDateTime()) : normalized.toLongLong();
}

// The row must already have a cell.
void DataColumn::set(RowId id, const QVariant &value)
{
    const QVariant stored = normalized(value);
    m_cells[size_t(id)] = encode(stored);
    m_nulls[size_t(id)] = !stored.isValid();
}

bool DataColumn::copiesUnchanged(const DataColumn &source, RowId from) const
{
    const auto isWhole = [](FieldType type) {
        return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Boolean;
    };
    // A NULL fits a column of any type.
    if (source.isNull(from))
        return true;
    switch (m_type) {
    case FieldType::Text:
        return source.m_type == FieldType::Text && (m_maxLength <= 0 || source.textView(from).size() <= m_maxLength);
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Decimal:
        // A NaN or an infinity is left to set(), and so is a flag going into a real column.
        return source.holdsReals() ? std::isfinite(source.number(from))
                                   : isWhole(source.m_type) && source.m_type != FieldType::Boolean;
    case FieldType::LargeInt:
        return isWhole(source.m_type);
    case FieldType::Integer:
        // 3000000000 in a LargeInt column does not fit an int, so it takes the way through set().
        return isWhole(source.m_type) && std::in_range<int>(source.m_cells[size_t(from)]);
    case FieldType::Boolean:
        return isWhole(source.m_type);
    case FieldType::DateTime:
        return source.m_type == FieldType::DateTime;
    default:
        return false;
    }
}

// Only for cells that copiesUnchanged() accepts; the types are not checked again here.
void DataColumn::copy(RowId id, const DataColumn &source, RowId from)
{
    const bool isNull = source.isNull(from);
    qint64 cell = isNull ? 0 : source.m_cells[size_t(from)];
    if (isNull) {
    } else if (m_type == FieldType::Text) {
        // The span cannot be taken over, since its offset counts in the source's buffer. The text
        // is added to this one and gets a new span.
        const QStringView view = source.textView(from);
        // A row copied within its own table must not read the buffer that grows under it.
        const std::u16string own = &source == this ? std::u16string(view.utf16(), size_t(view.size())) : u"";
        const char16_t *text = &source == this ? own.data() : view.utf16();
        m_texts.append(text, size_t(view.size()));
        cell = std::bit_cast<qint64>(Span{quint32(m_texts.size() - size_t(view.size())), quint32(view.size())});
    } else if (holdsReals() && !source.holdsReals()) {
        // The whole number 3 must become the bits of 3.0, as readers of this column take the cell
        // for a double.
        cell = std::bit_cast<qint64>(double(cell));
    } else if (m_type == FieldType::Boolean) {
        cell = cell != 0;
    }
    m_cells[size_t(id)] = cell;
    m_nulls[size_t(id)] = isNull;
}

DataColumn DataColumn::select(const std::vector<RowId> &ids) const
{
    // The buffers are copied whole, so the cells can be taken over with their offsets as they are.
    // Texts of rows that were not selected come along unused.
    DataColumn selection(m_type, m_maxLength);
    selection.m_texts = m_texts;
    selection.m_bytes = m_bytes;
    for (RowId id : ids) {
        selection.m_cells.push_back(m_cells[size_t(id)]);
        selection.m_nulls.push_back(isNull(id));
    }
    return selection;
}

void DataColumn::reserve(int rows)
{
    m_cells.reserve(size_t(rows));
    m_nulls.reserve(size_t(rows));
}

void DataColumn::squeeze()
{
    // May move the buffers, so views from textView() do not outlive it.
    m_texts.shrink_to_fit();
    m_bytes.shrink_to_fit();
}

void DataColumn::append(const QVariant &value)
{
    // set() writes by index and needs the new cell to exist.
    appendNull();
    set(size() - 1, value);
}

// Takes what appendInteger() does not store directly, including a number too large for an Integer
// column, which goes through the general conversion.
void DataColumn::appendConvertedInteger(qint64 value)
{
    if (m_type == FieldType::Boolean)
        appendCell(value != 0);
    else if (holdsReals())
        appendReal(double(value));
    else
        append(value);
}

void DataColumn::appendConvertedWallClock(qint64 milliseconds)
{
    // A Date column gets here when the time is not midnight: 90000000 ms is one day and one hour.
    append(fromWallClock(milliseconds));
}

void DataColumn::appendUtf8(QByteArrayView text)
{
    if (m_type != FieldType::Text)
        return append(QString::fromUtf8(text));

    // What the database holds is never cut, even where it is longer than the column was declared. UTF-16 never takes
    // more units than UTF-8 takes bytes. Most cells are short: they are decoded on the stack and copied once, rather
    // than into room that is first cleared.
    constexpr qsizetype Short = 256;
    const size_t offset = m_texts.size();
    qsizetype length = 0;
    // At most 255 bytes, which leaves the one spare unit decodeUtf8() asks for.
    if (text.size() < Short) {
        char16_t units[Short];
        length = decodeUtf8(text, units);
        m_texts.append(units, size_t(length));
    } else {
        // Grown to the most the text can need, then cut back to what was written.
        m_texts.resize(offset + size_t(text.size()) + 1);
        length = decodeUtf8(text, m_texts.data() + offset);
        m_texts.resize(offset + size_t(length));
    }
    // Marked as not NULL even when the length is 0: an empty text stays distinct from NULL.
    appendCell(std::bit_cast<qint64>(Span{quint32(offset), quint32(length)}));
}

} // namespace quvex

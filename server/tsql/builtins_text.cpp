// The built-in functions of texts: LEN, LEFT, SUBSTRING, CHARINDEX, PATINDEX, REPLACE, STUFF, ... counting characters,
// not bytes, of UTF-8.

#include "server/tsql/builtins.h"
#include "server/tsql/conversion.h"
#include "server/tsql/decimal.h"
#include "server/tsql/failure.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

namespace {

using enum Kind;

// Computes the text functions and hands them out as one table, textBuiltins(), that ties a name to
// its parameter kinds, its result type and the function that runs. Positions in SQL count
// characters from 1, while std::string counts bytes from 0, so most functions subtract 1, turn
// characters into bytes with byteOffset(), and go back with characterCount(). They read their
// arguments by kind without a test for null. A result type as long as the first argument is used
// where the result cannot have more characters than that text; functions that can grow declare a
// plain text.
Type asLongAsFirst(Builtin::Types arguments)
{
    return Type::text(arguments[0].length);
}

SqlValue ofView(std::string_view text)
{
    return SqlValue::ofText(std::string(text));
}

// The sign is tested before the cast, since -1 as std::size_t would become a huge length.
std::size_t lengthArgument(const SqlValue &length, const std::string &function)
{
    if (length.integer() < 0)
        fail("传给 " + function + " 的长度无效");
    return std::size_t(length.integer());
}

SqlValue left(Arguments arguments, const Type &)
{
    const std::string &text = arguments[0].text();
    return SqlValue::ofText(text.substr(0, byteOffset(text, lengthArgument(arguments[1], "LEFT"))));
}

SqlValue right(Arguments arguments, const Type &)
{
    const std::string &text = arguments[0].text();
    // The count is clamped to the characters there are, because the subtraction is unsigned and
    // would wrap for RIGHT('abc', 5).
    const std::size_t count = characterCount(text);
    return SqlValue::ofText(
        text.substr(byteOffset(text, count - std::min(count, lengthArgument(arguments[1], "RIGHT")))));
}

SqlValue substring(Arguments arguments, const Type &)
{
    const std::string &text = arguments[0].text();
    // A start before the text uses up part of the length, so start and end are clamped separately
    // and only after the end is known. SUBSTRING('abcdef', 0, 3) has start -1 and end 2 and gives
    // 'ab'.
    const std::int64_t start = arguments[1].integer() - 1;
    const std::int64_t end = start + std::int64_t(lengthArgument(arguments[2], "SUBSTRING"));
    const std::size_t first = byteOffset(text, std::max<std::int64_t>(start, 0));
    return SqlValue::ofText(text.substr(first, byteOffset(text, std::max<std::int64_t>(end, 0)) - first));
}

SqlValue charIndex(Arguments arguments, const Type &)
{
    const std::string_view text = arguments[1].text();
    const std::int64_t skipped = arguments.size() > 2 ? std::max<std::int64_t>(arguments[2].integer() - 1, 0) : 0;
    // The search starts at a byte and finds a byte, but the answer is in characters of the whole
    // text: for 'b' in 'éb' it finds byte 2, one character lies before it, and the result is 2.
    const std::size_t found = findText(text, arguments[0].text(), byteOffset(text, skipped));
    if (arguments[0].text().empty() || found == std::string_view::npos)
        return SqlValue::ofInteger(0);
    return SqlValue::ofInteger(std::int64_t(characterCount(text.substr(0, found))) + 1);
}

SqlValue patternIndex(Arguments arguments, const Type &)
{
    const std::string_view pattern = arguments[0].text();
    const std::string_view text = arguments[1].text();
    // The whole pattern must match first. Only then does the loop look for the first place where
    // the rest of the pattern, without its leading '%', matches up to the end of the text. For
    // '%b%' in 'abc', 'b%' fails on 'abc' and matches 'bc', which gives 2.
    if (!matchesPattern(text, pattern))
        return SqlValue::ofInteger(0);
    const std::size_t leadingWildcards = pattern.find_first_not_of('%');
    std::int64_t index = 1;
    // A pattern of nothing but '%' has no rest to try, so the index stays 1; the test for npos
    // also keeps substr() from throwing.
    for (std::size_t position = 0; leadingWildcards != std::string_view::npos && position < text.size(); ++index) {
        if (matchesPattern(text.substr(position), pattern.substr(leadingWildcards)))
            break;
        nextCharacter(text, position);
    }
    return SqlValue::ofInteger(index);
}

SqlValue replace(Arguments arguments, const Type &)
{
    const std::string &text = arguments[0].text();
    const std::string &needle = arguments[1].text();
    std::string result;
    std::size_t position = 0;
    // An empty needle skips the loop and leaves the text as it is. The search goes on behind each
    // match in the source, so inserted text is not searched again: REPLACE('aaa', 'aa', 'b') gives
    // 'ba'.
    for (std::size_t found = 0; !needle.empty() && (found = findText(text, needle, position)) != std::string::npos;) {
        result.append(text, position, found - position).append(arguments[2].text());
        checkTextSize(result.size());
        position = found + needle.size();
    }
    return SqlValue::ofText(result.append(text, position));
}

SqlValue stuff(Arguments arguments, const Type &)
{
    std::string text = arguments[0].text();
    const std::int64_t start = arguments[1].integer() - 1;
    // A start outside the text gives null, even one just behind the last character, so an empty
    // text always does.
    if (start < 0 || start >= std::int64_t(characterCount(text)) || arguments[2].integer() < 0)
        return {};
    const std::size_t first = byteOffset(text, start);
    // Checked before the deletion is counted, so the sum is an upper bound of the result.
    checkTextSize(text.size() + arguments[3].text().size());
    return SqlValue::ofText(
        text.replace(first, byteOffset(text, start + arguments[2].integer()) - first, arguments[3].text()));
}

SqlValue repeated(const std::string &text, std::int64_t count)
{
    // A negative count gives null and zero an empty text. An empty text also ends the loop at
    // once, as its goal is 0 bytes.
    if (count < 0)
        return {};
    checkTextSize(text.size() * count);
    std::string result;
    while (result.size() < text.size() * count)
        result += text;
    return SqlValue::ofText(std::move(result));
}

SqlValue reverse(Arguments arguments, const Type &)
{
    const std::string &text = arguments[0].text();
    std::string result = text;
    for (std::size_t end = 0; end < text.size();) {
        const std::size_t begin = end;
        nextCharacter(text, end);
        // Each character is copied whole to its mirrored place, so its bytes keep their order. In
        // 'éa', the bytes 0 to 2 of 'é' go to 3 - 2 = 1, and 'a' goes to 0.
        text.copy(result.data() + text.size() - end, end - begin, begin);
    }
    return SqlValue::ofText(std::move(result));
}

SqlValue characterCode(Arguments arguments, const Type &)
{
    std::size_t position = 0;
    return arguments[0].text().empty() ? SqlValue() : SqlValue::ofInteger(nextCharacter(arguments[0].text(), position));
}

// The code is taken as a Unicode code point for CHAR as well as NCHAR, so CHAR(233) is 'é' in two
// bytes. Codes out of range give null.
template <std::int64_t Highest>
SqlValue character(Arguments arguments, const Type &)
{
    const std::int64_t code = arguments[0].integer();
    return code < 0 || code > Highest ? SqlValue() : SqlValue::ofText(encodeCharacter(char32_t(code)));
}

SqlValue quoteName(Arguments arguments, const Type &)
{
    const std::string mark = arguments.size() > 1 ? arguments[1].text() : "[";
    if (mark == "[" || mark == "]")
        return SqlValue::ofText(enclosed(arguments[0].text(), '[', ']'));
    return mark == "'" || mark == "\"" ? SqlValue::ofText(enclosed(arguments[0].text(), mark[0], mark[0])) : SqlValue();
}

SqlValue numberText(Arguments arguments, const Type &)
{
    const std::int64_t width = arguments.size() > 1 ? arguments[1].integer() : 10;
    int scale = arguments.size() > 2 ? int(std::min<std::int64_t>(arguments[2].integer(), 16)) : 0;
    if (width < 1 || width > 8000 || scale < 0)
        return {};
    // Drops decimals until the number fits, then pads it on the left. STR(123.456, 5, 3) tries
    // '123.456' and '123.46' and returns '123.5'. If even the whole number is too wide, the result
    // is all asterisks.
    for (; scale >= 0; --scale) {
        const std::string text = decimalText(roundToScale(arguments[0].real(), scale), scale);
        if (std::ssize(text) <= width)
            return SqlValue::ofText(std::string(width - text.size(), ' ') + text);
    }
    return SqlValue::ofText(std::string(width, '*'));
}

SqlValue isNumeric(Arguments arguments, const Type &)
{
    try {
        // Only whether the conversion throws matters; its value is dropped. Blanks alone are not a
        // number, hence the extra test.
        convert(arguments[0], Type::text(), {Float});
        return SqlValue::ofInteger(!trimmedRight(arguments[0].text()).empty());
    } catch (const SqlError &) {
        return SqlValue::ofInteger(0);
    }
}

// Change may return a view or a new string; ofView() copies it before a temporary ends.
template <auto Change>
SqlValue changed(Arguments arguments, const Type &)
{
    return ofView(Change(arguments[0].text()));
}

std::string_view trimmed(std::string_view text)
{
    return trimmedLeft(trimmedRight(text));
}

} // namespace

Builtins textBuiltins()
{
    const auto length = [](Arguments arguments, const Type &) {
        return SqlValue::ofInteger(std::int64_t(characterCount(trimmedRight(arguments[0].text()))));
    };
    const auto byteCount = [](Arguments arguments, const Type &) {
        return SqlValue::ofInteger(std::ssize(arguments[0].text()));
    };
    const auto replicate = [](Arguments arguments, const Type &) {
        return repeated(arguments[0].text(), arguments[1].integer());
    };
    const auto space = [](Arguments arguments, const Type &) { return repeated(" ", arguments[0].integer()); };
    const auto oneCharacter = [](Builtin::Types) { return Type::text(1); };
    // A last number tells how many trailing arguments may be left out; it must agree with the
    // arguments.size() tests in the function, as with 2 for STR.
    return {
        {"ASCII", {{Text}, always<Int>, characterCode}},
        {"CHAR", {{Int}, oneCharacter, character<0xFF>}},
        {"CHARINDEX", {{Text, Text, Int}, always<Int>, charIndex, 1}},
        {"DATALENGTH", {{Binary}, always<Int>, byteCount}},
        {"ISNUMERIC", {{Text}, always<Int>, isNumeric}},
        {"LEFT", {{Text, Int}, asLongAsFirst, left}},
        {"LEN", {{Text}, always<Int>, length}},
        {"LOWER", {{Text}, asLongAsFirst, changed<lowerCase>}},
        {"LTRIM", {{Text}, asLongAsFirst, changed<trimmedLeft>}},
        {"NCHAR", {{Int}, oneCharacter, character<0x10FFFF>}},
        {"PATINDEX", {{Text, Text}, always<Int>, patternIndex}},
        {"QUOTENAME", {{Text, Text}, always<Text>, quoteName, 1}},
        {"REPLACE", {{Text, Text, Text}, always<Text>, replace}},
        {"REPLICATE", {{Text, Int}, always<Text>, replicate}},
        {"REVERSE", {{Text}, asLongAsFirst, reverse}},
        {"RIGHT", {{Text, Int}, asLongAsFirst, right}},
        {"RTRIM", {{Text}, asLongAsFirst, changed<trimmedRight>}},
        {"SPACE", {{Int}, always<Text>, space}},
        {"STR", {{Float, Int, Int}, always<Text>, numberText, 2}},
        {"STUFF", {{Text, Int, Int, Text}, always<Text>, stuff}},
        {"SUBSTRING", {{Text, Int, Int}, asLongAsFirst, substring}},
        {"TRIM", {{Text}, asLongAsFirst, changed<trimmed>}},
        {"UNICODE", {{Text}, always<Int>, characterCode}},
        {"UPPER", {{Text}, asLongAsFirst, changed<upperCase>}},
    };
}

} // namespace quvex::tsql

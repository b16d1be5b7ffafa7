// Texts as T-SQL compares them: case of A to Z ignored, trailing blanks ignored, LIKE patterns, characters of UTF-8.

#include "server/tsql/text.h"

#include "server/tsql/failure.h"

#include <algorithm>

namespace quvex::tsql {

namespace {

// Comparison folds only the letters a to z, so the bytes of longer UTF-8 characters pass through
// unchanged and most helpers can work byte by byte. LIKE needs whole characters: matchesPattern()
// decodes them with nextCharacter() and hands each one, already folded, to matchesElement(), which
// leaves classes in brackets to matchesClass(). These share a position passed by reference, which
// moves on even when the match fails, so the caller has to restore it before trying again.
constexpr char32_t folded(char32_t character)
{
    return character >= 'a' && character <= 'z' ? character - ('a' - 'A') : character;
}

constexpr bool sameLetter(unsigned char left, unsigned char right)
{
    return folded(left) == folded(right);
}

constexpr bool continuesCharacter(char byte)
{
    // Bytes after the first of a UTF-8 character have the form 10xxxxxx. The mask gives the same
    // answer whether char is signed or not.
    return (byte & 0xC0) == 0x80;
}

/// `position` stands after the "[" and is moved past the "]". A class that is never closed matches nothing.
bool matchesClass(char32_t character, std::string_view pattern, std::size_t &position)
{
    const bool negated = position < pattern.size() && pattern[position] == '^';
    position += negated;
    bool found = false;
    // The first "]" closes the class, even directly after the "[": "[]" matches nothing and "[^]"
    // matches any character.
    while (position < pattern.size() && pattern[position] != ']') {
        const char32_t first = folded(nextCharacter(pattern, position));
        char32_t last = first;
        // A "-" makes a range only when an end follows it. In "[a-]" it stands for itself.
        if (position + 1 < pattern.size() && pattern[position] == '-' && pattern[position + 1] != ']')
            last = folded(nextCharacter(pattern, ++position));
        // The loop goes on after a hit, because `position` must still reach the "]".
        found = found || (character >= first && character <= last);
    }
    if (position == pattern.size())
        return false;
    ++position;
    return found != negated;
}

/// Matches one character against the element of the pattern at `position`, which is not "%".
bool matchesElement(char32_t character, std::string_view pattern, std::size_t &position, char32_t escape)
{
    const char32_t element = nextCharacter(pattern, position);
    // The escape is compared before folding, so its case counts. What follows it is taken
    // literally, and a pattern that ends in the escape matches nothing.
    if (escape && element == escape)
        return position < pattern.size() && folded(nextCharacter(pattern, position)) == character;
    if (element == '[')
        return matchesClass(character, pattern, position);
    return element == '_' || folded(element) == character;
}

} // namespace

void checkTextSize(std::size_t bytes)
{
    if (bytes > MaxTextBytes)
        fail("文本或二进制数据过长");
}

std::string upperCase(std::string_view text)
{
    std::string result(text);
    for (char &byte : result)
        byte = char(folded(static_cast<unsigned char>(byte)));
    return result;
}

std::string lowerCase(std::string_view text)
{
    std::string result(text);
    for (char &byte : result) {
        if (byte >= 'A' && byte <= 'Z')
            byte += 'a' - 'A';
    }
    return result;
}

std::string_view trimmedLeft(std::string_view text)
{
    // A text of blanks only gives npos, which substr() would refuse with an exception; the minimum
    // turns it into an empty view.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view trimmedRight(std::string_view text)
{
    // For a text of blanks only, npos + 1 wraps to 0 and the view is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string joined(const std::vector<std::string> &pieces, std::string_view separator)
{
    std::string result;
    for (const std::string &piece : pieces) {
        // Addresses are compared, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front())
            result += separator;
        result += piece;
        checkTextSize(result.size());
    }
    return result;
}

std::string enclosed(std::string_view text, char open, char close)
{
    std::string result(1, open);
    // With "[" and "]", the text a]b becomes [a]]b].
    for (const char byte : text)
        result.append(byte == close ? 2 : 1, byte);
    return result + close;
}

bool sameName(std::string_view left, std::string_view right)
{
    // Equal sizes are also what keeps std::equal from reading past `right`. Trailing blanks count
    // here, unlike in compareText().
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), sameLetter);
}

int compareText(std::string_view left, std::string_view right)
{
    left = trimmedRight(left);
    right = trimmedRight(right);
    const std::size_t shared = std::min(left.size(), right.size());
    const auto *a = reinterpret_cast<const unsigned char *>(left.data());
    const auto *b = reinterpret_cast<const unsigned char *>(right.data());
    for (std::size_t i = 0; i < shared; ++i) {
        // Only the sign of the result has meaning: "a" against "B" gives 65 - 66 = -1. Unsigned
        // bytes put characters beyond ASCII after the ASCII ones.
        if (a[i] != b[i] && !sameLetter(a[i], b[i]))
            return int(folded(a[i])) - int(folded(b[i]));
    }
    return left.size() < right.size() ? -1 : int(left.size() > right.size());
}

std::size_t findText(std::string_view text, std::string_view needle, std::size_t from)
{
    if (from > text.size())
        return std::string_view::npos;
    const auto found = std::search(text.begin() + from, text.end(), needle.begin(), needle.end(), sameLetter);
    return found == text.end() ? std::string_view::npos : std::size_t(found - text.begin());
}

std::size_t characterCount(std::string_view text)
{
    // Each character has one byte that is not a continuation, so "é" with its two bytes counts as
    // 1.
    return text.size() - std::ranges::count_if(text, continuesCharacter);
}

std::size_t byteOffset(std::string_view text, std::size_t characters)
{
    // No text has more characters than bytes, so this needs no decoding.
    if (characters >= text.size())
        return text.size();
    std::size_t position = 0;
    for (; characters > 0 && position < text.size(); --characters)
        nextCharacter(text, position);
    return position;
}

char32_t nextCharacter(std::string_view text, std::size_t &position)
{
    // The caller must make sure that `position` is inside the text. At least one byte is consumed,
    // so loops over a text come to an end.
    char32_t character = static_cast<unsigned char>(text[position++]);
    if (character < 0x80)
        return character;
    // The mask keeps the payload of the first byte. For "é", C3 gives 3, and A9 then makes it 3 <<
    // 6 | 0x29 = E9.
    character &= character >= 0xF0 ? 0x07 : character >= 0xE0 ? 0x0F : 0x1F;
    while (position < text.size() && continuesCharacter(text[position]))
        character = character << 6 | (text[position++] & 0x3F);
    return character;
}

std::string encodeCharacter(char32_t character)
{
    return QString::fromUcs4(&character, 1).toStdString();
}

bool matchesPattern(std::string_view text, std::string_view pattern, char32_t escape)
{
    // The pattern may end here, but the blanks beyond can still be matched: "ab " is matched by
    // both "ab" and "ab ".
    const std::size_t significant = trimmedRight(text).size();
    std::size_t inText = 0;
    std::size_t inPattern = 0;
    // Only the last "%" ever needs to take more characters, so no pattern costs more than text × pattern steps.
    std::size_t retryText = 0;
    std::size_t retryPattern = std::string_view::npos;
    while (true) {
        if (inPattern < pattern.size() && pattern[inPattern] == '%' && escape != '%') {
            retryPattern = ++inPattern;
            retryText = inText;
            if (inPattern == pattern.size())
                return true;
            continue;
        }
        if (inPattern == pattern.size() && inText >= significant)
            return true;
        if (inPattern < pattern.size() && inText < text.size()
            && matchesElement(folded(nextCharacter(text, inText)), pattern, inPattern, escape))
            continue;
        if (retryPattern == std::string_view::npos || retryText == text.size())
            return false;
        // The last "%" takes one more character and both positions go back to it. For "aab" and
        // "%ab", the try at 0 fails on the second "a", and the try at 1 succeeds.
        nextCharacter(text, retryText);
        inText = retryText;
        inPattern = retryPattern;
    }
}

std::string_view patternPrefix(std::string_view pattern)
{
    return pattern.substr(0, pattern.find_first_of("%_["));
}

} // namespace quvex::tsql

#pragma once

// Texts as T-SQL compares and measures them, and small helpers for composing SQL.

// Texts are UTF-8. Positions and lengths count characters, and "case" is that of the letters A to Z.

#include <string>
#include <string_view>
#include <vector>

namespace quvex::tsql {

/// Refuses a text that would outgrow what a runaway statement may be allowed to build.
void checkTextSize(std::size_t bytes);
constexpr std::size_t MaxTextBytes = 64 << 20;

std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
std::string_view trimmedLeft(std::string_view text);
std::string_view trimmedRight(std::string_view text);
std::string joined(const std::vector<std::string> &pieces, std::string_view separator = ", ");
/// Encloses the text in `open` and `close`, doubling each `close` inside.
std::string enclosed(std::string_view text, char open, char close);

bool sameName(std::string_view left, std::string_view right);
/// The one collation: ignores case and trailing blanks.
int compareText(std::string_view left, std::string_view right);
/// The byte position of `needle` ignoring case, or npos.
std::size_t findText(std::string_view text, std::string_view needle, std::size_t from = 0);

std::size_t characterCount(std::string_view text);
/// The bytes taken by the first `characters` characters.
std::size_t byteOffset(std::string_view text, std::size_t characters);
/// Decodes the character at `position` and moves past it.
char32_t nextCharacter(std::string_view text, std::size_t &position);
std::string encodeCharacter(char32_t character);

/// LIKE with %, _, [a-z] and [^a-z]. Trailing blanks of the text need not be matched.
bool matchesPattern(std::string_view text, std::string_view pattern, char32_t escape = 0);
/// What every text that matches the pattern begins with.
std::string_view patternPrefix(std::string_view pattern);

} // namespace quvex::tsql

#pragma once

// The tokens of T-SQL, and the lexer that reads them one after another with their lines.

#include <string>
#include <string_view>

namespace quvex::tsql {

struct Token
{
    enum class Kind {
        End,
        Word,       ///< A keyword or a plain name.
        QuotedName, ///< [name] or "name".
        Variable,   ///< @name or @@name.
        Parameter,  ///< :name.
        Number,
        Text,
        Binary,
        Symbol
    };

    Kind kind = Kind::End;
    std::string text;    ///< Without quotes and escapes.
    std::string keyword; ///< A word in upper case, or a symbol; else empty.
    int line = 1;
    std::size_t begin = 0; ///< Byte positions in the source.
    std::size_t end = 0;
};

class Lexer
{
public:
    explicit Lexer(std::string_view source) : m_source(source) {}

    /// Skips blanks and comments. Characters that belong to no token come back as symbols.
    Token next();

private:
    char peek(std::size_t ahead = 0) const;
    void advance();
    void skipBlanksAndComments();
    void skipBlockComment();
    std::size_t wideBlankLength() const;
    void read(Token &token);
    std::string readWord();
    std::string readQuoted(char close);
    std::string readNumber();
    std::string readBinary();
    std::string readSymbol();

    std::string_view m_source;
    std::size_t m_position = 0;
    int m_line = 1;
};

} // namespace quvex::tsql

// Splits T-SQL into tokens: names, bracketed names, numbers, texts, variables, host parameters and symbols.

#include "server/tsql/lexer.h"

#include "server/tsql/failure.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// A byte with its high bit set counts, so UTF-8 letters outside ASCII may stand in names. The
// bytes of wide blanks pass too, which is why readWord also asks wideBlankLength.
bool startsName(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || character == '_'
           || character == '#' || (character & 0x80);
}

bool continuesName(char character)
{
    return startsName(character) || isDigit(character) || character == '$' || character == '@';
}

} // namespace

// At the end of the source nothing is read and the token keeps its default kind, End. The line is
// taken before reading, so a text that spans lines carries the line it starts on.
Token Lexer::next()
{
    skipBlanksAndComments();
    Token token;
    token.line = m_line;
    token.begin = m_position;
    if (m_position < m_source.size())
        read(token);
    token.end = m_position;
    return token;
}

void Lexer::read(Token &token)
{
    using enum Token::Kind;
    const auto set = [&token](Token::Kind kind, std::string text) {
        token.kind = kind;
        token.text = std::move(text);
    };
    // N'x' gives the same token as 'x', but its range in the source still includes the N, as
    // token.begin is already set.
    if ((peek() == 'N' || peek() == 'n') && peek(1) == '\'')
        advance();

    // The order of the tests matters: 0x comes before the digits, or 0x1F would give the number 0
    // and the word x1F.
    const char first = peek();
    if (first == '\'') {
        set(Text, readQuoted('\''));
    } else if (first == '[' || first == '"') {
        set(QuotedName, readQuoted(first == '[' ? ']' : '"'));
    } else if (first == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        set(Binary, readBinary());
    } else if (isDigit(first) || (first == '.' && isDigit(peek(1)))) {
        set(Number, readNumber());
    } else if ((first == '@' || first == ':') && continuesName(peek(1))) {
        advance();
        set(first == '@' ? Variable : Parameter, first + readWord());
    } else if (startsName(first)) {
        set(Word, readWord());
        token.keyword = upperCase(token.text);
    } else {
        set(Symbol, readSymbol());
        token.keyword = token.text;
    }
}

// The '\0' beyond the end is neither a digit nor a name character, so the loops over those stop
// there without a test of their own.
char Lexer::peek(std::size_t ahead) const
{
    return m_position + ahead < m_source.size() ? m_source[m_position + ahead] : '\0';
}

// Counts the line break it leaves. Code that adds to m_position directly must know that it passes
// none, or later tokens get wrong lines.
void Lexer::advance()
{
    m_line += peek() == '\n';
    ++m_position;
}

/// The ideographic space that a Chinese input method types, the no-break space and the byte order mark.
std::size_t Lexer::wideBlankLength() const
{
    if (!(peek() & 0x80))
        return 0;
    for (const std::string_view blank : {"\u3000", "\u00A0", "\uFEFF"}) {
        if (m_source.substr(m_position).starts_with(blank))
            return blank.size();
    }
    return 0;
}

void Lexer::skipBlanksAndComments()
{
    // A -- comment is passed up to its line break, not over it, so that the next round counts the
    // line through advance.
    while (m_position < m_source.size()) {
        const char first = peek();
        if (first == ' ' || (first >= '\t' && first <= '\r'))
            advance();
        else if (first == '-' && peek(1) == '-')
            m_position = std::min(m_source.find('\n', m_position), m_source.size());
        else if (first == '/' && peek(1) == '*')
            skipBlockComment();
        else if (const std::size_t length = wideBlankLength())
            m_position += length;
        else
            return;
    }
}

void Lexer::skipBlockComment()
{
    const int firstLine = m_line;
    int depth = 0;
    do {
        if (m_position >= m_source.size())
            fail("A comment is never closed", firstLine);
        const int change = peek() == '/' && peek(1) == '*' ? 1 : peek() == '*' && peek(1) == '/' ? -1 : 0;
        depth += change;
        m_position += change != 0;
        advance();
    } while (depth > 0);
}

std::string Lexer::readWord()
{
    const std::size_t begin = m_position;
    while (continuesName(peek()) && !wideBlankLength())
        ++m_position;
    return std::string(m_source.substr(begin, m_position - begin));
}

std::string Lexer::readQuoted(char close)
{
    const int firstLine = m_line;
    std::string text;
    // Begins on the opening mark and steps over it. A doubled closing mark stands for one: 'it''s'
    // gives it's, and [a]]b] gives a]b.
    for (advance();; advance()) {
        if (m_position >= m_source.size())
            fail(std::string("The closing ") + close + " is missing", firstLine);
        if (peek() == close) {
            advance();
            if (peek() != close)
                return text;
        }
        text += peek();
    }
}

std::string Lexer::readNumber()
{
    const std::size_t begin = m_position;
    const auto skipDigits = [this] {
        while (isDigit(peek()))
            ++m_position;
    };
    skipDigits();
    if (peek() == '.') {
        ++m_position;
        skipDigits();
    }
    // An exponent needs a digit after the e and its optional sign. 1e-3 is one number, while 1else
    // gives the number 1 and the word else.
    const std::size_t sign = peek(1) == '+' || peek(1) == '-';
    if ((peek() == 'e' || peek() == 'E') && isDigit(peek(1 + sign))) {
        m_position += 1 + sign;
        skipDigits();
    }
    return std::string(m_source.substr(begin, m_position - begin));
}

std::string Lexer::readBinary()
{
    // The text holds the bytes themselves, not their digits: 0x41 gives the single byte A, and 0x
    // alone an empty text.
    m_position += 2;
    QByteArray digits;
    for (; std::isxdigit(static_cast<unsigned char>(peek())); ++m_position)
        digits += peek();
    return QByteArray::fromHex(digits).toStdString();
}

std::string Lexer::readSymbol()
{
    static constexpr std::string_view pairs[] = {
        "<>", "!=", "<=", ">=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="};
    const std::size_t length = std::ranges::count(pairs, m_source.substr(m_position, 2)) ? 2 : 1;
    m_position += length;
    return std::string(m_source.substr(m_position - length, length));
}

} // namespace quvex::tsql

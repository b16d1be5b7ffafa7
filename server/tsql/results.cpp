// The parts of engine.h that need no database: errors, cells and scripts.

#include "server/tsql/calendar.h"
#include "server/tsql/decimal.h"
#include "server/tsql/failure.h"
#include "server/tsql/lexer.h"
#include "server/tsql/text.h"

#include <unordered_set>

namespace quvex::tsql {

SqlError::SqlError(const std::string &text, int line, int number)
    : std::runtime_error(text), m_line(line), m_number(number)
{
}

QString SqlError::message() const
{
    const QString text = QString::fromUtf8(what());
    if (m_number >= FirstUserError || m_line == 0)
        return text;
    const QString routine = m_routine.empty() ? QString() : QString::fromStdString(m_routine) + ", ";
    return QString("%1 (%2line %3)").arg(text, routine, QString::number(m_line));
}

// Fills in only what is still missing, so the first caller to name a line or routine wins and
// later calls cannot overwrite it.
void SqlError::locate(int line, std::string_view routine)
{
    if (m_line == 0)
        m_line = line;
    if (m_routine.empty())
        m_routine = routine;
}

QDateTime toDateTime(qint64 wallClockMilliseconds)
{
    const CalendarTime time = toCalendar(wallClockMilliseconds);
    return {QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second, time.millisecond)};
}

// NULL becomes an invalid QVariant, whatever the column's type. The column type decides which
// member of the cell is read.
QVariant toVariant(const Cell &cell, const Column &column)
{
    if (cell.isNull)
        return {};
    // An empty text must not turn into a null QString.
    const char *bytes = cell.bytes.empty() ? "" : cell.bytes.data();
    switch (column.type) {
    case DataType::Bit:
        return cell.integer != 0;
    case DataType::Int:
        return int(cell.integer);
    case DataType::BigInt:
        return cell.integer;
    case DataType::Decimal:
    case DataType::Float:
        return cell.real;
    case DataType::DateTime:
        return toDateTime(cell.integer);
    case DataType::Text:
        return QString::fromUtf8(bytes, std::ssize(cell.bytes));
    default:
        return QByteArray(bytes, std::ssize(cell.bytes));
    }
}

QString toDisplayText(const Cell &cell, const Column &column)
{
    if (cell.isNull)
        return "NULL";
    switch (column.type) {
    case DataType::Decimal:
        return QString::fromStdString(decimalText(cell.real, column.scale));
    case DataType::Float:
        // Fifteen digits hide the rounding noise of binary fractions: 0.1 + 0.2 shows as 0.3.
        return QString::number(cell.real, 'g', 15);
    case DataType::DateTime:
        return QString::fromStdString(formatMoment(cell.integer, "yyyy-MM-dd HH:mm:ss"));
    case DataType::Text:
        return toVariant(cell, column).toString();
    case DataType::Binary:
        // Only the digits are put in upper case, before the prefix is joined on: bytes 10 and 255
        // give 0x0AFF.
        return "0x" + toVariant(cell, column).toByteArray().toHex().toUpper();
    default:
        return QString::number(cell.integer);
    }
}

void ResultCollector::beginResult(const std::vector<Column> &columns)
{
    results.push_back({columns, {}});
}

void ResultCollector::row(std::span<const Cell> cells)
{
    // Rows go to the latest result, so beginResult() must have been called first. Cells are
    // matched to its columns by position.
    ResultSet &result = results.back();
    QVariantList &values = result.rows.emplace_back();
    for (std::size_t i = 0; i < cells.size(); ++i)
        values.append(toVariant(cells[i], result.columns[i]));
}

QList<ScriptBatch> splitScript(const QString &script)
{
    const std::string source = script.toStdString();
    QList<ScriptBatch> batches;
    std::size_t begin = 0;
    int firstLine = 1;
    bool hasTokens = false;
    std::size_t previousEnd = 0;

    Lexer lexer(source);
    // Keeps one token of lookahead, since whether GO stands alone depends on what follows it. The
    // end of the previous token is saved before the token is replaced.
    for (Token token = lexer.next(), next;; previousEnd = token.end, token = std::move(next)) {
        const bool atEnd = token.kind == Token::Kind::End;
        next = lexer.next();
        // A line break must lie between the previous token and this one. If none is found, find()
        // gives npos, which is never less than token.begin.
        const bool beginsLine = previousEnd == 0 || source.find('\n', previousEnd) < token.begin;
        const bool isSeparator =
            token.keyword == "GO" && beginsLine && (next.line > token.line || next.kind == Token::Kind::End);
        if (!atEnd && !isSeparator) {
            hasTokens = true;
            continue;
        }
        // Stretches without a token, such as those between two GO lines, give no batch. The flag
        // is cleared for the next batch in the same step.
        if (std::exchange(hasTokens, false))
            batches.append({QString::fromStdString(source.substr(begin, token.begin - begin)), firstLine});
        if (atEnd)
            return batches;
        // When only blanks follow GO, the next batch begins on the next line. Otherwise, as with a
        // comment after GO, it begins right behind GO and keeps that line's number.
        const std::size_t lineEnd = source.find_first_not_of(" \t\r", token.end);
        const bool endsLine = lineEnd != std::string::npos && source[lineEnd] == '\n';
        begin = endsLine ? lineEnd + 1 : token.end;
        firstLine = token.line + endsLine;
    }
}

QStringList parameterNames(const QString &batch)
{
    const std::string source = batch.toStdString();
    QStringList names;
    std::unordered_set<std::string> seen;
    Lexer lexer(source);
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        // Names are compared without regard to case, but the first spelling is returned, without
        // its leading character: @Id, @b, @ID give Id and b.
        if (token.kind == Token::Kind::Parameter && seen.insert(upperCase(token.text)).second)
            names.append(QString::fromStdString(token.text.substr(1)));
    }
    return names;
}

} // namespace quvex::tsql

// The fixture of the engine's tests: a small database, and cases compared with what a batch shows.

#include "server/tsql/tests/engine_test.h"

#include <QFile>

namespace quvex::tsql {

namespace {

// Turns results into the text of a Case. It relies on the order beginResult(), row() for each row,
// endResult(): the columns and rows are those of the result being read, and only results lasts
// from one to the next.
class TextSink final : public ResultSink
{
public:
    void beginResult(const std::vector<Column> &columns) override
    {
        m_columns = columns;
        m_rows.clear();
    }

    void row(std::span<const Cell> cells) override
    {
        QStringList texts;
        // The number of texts so far is the index of the cell's column, so a text has to be
        // appended for NULL too, or later cells would be shown with the wrong column.
        for (const Cell &cell : cells)
            texts.append(toDisplayText(cell, m_columns[texts.size()]));
        m_rows.append(texts.join(','));
    }

    // A result without rows adds an empty text, so it still counts between the " / " marks.
    void endResult() override { results.append(m_rows.join(';')); }

    QStringList results;

private:
    std::vector<Column> m_columns;
    QStringList m_rows;
};

} // namespace

EngineTest::EngineTest()
{
    // With the clock held still, GETDATE() gives the same moment in every run.
    database.setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7, 89)); });
    session.transaction([this] {
        session.executeScript(R"(
            CREATE TABLE Customer (
                Id int IDENTITY PRIMARY KEY, Code varchar(5) NOT NULL UNIQUE, Name nvarchar(4) NOT NULL DEFAULT '',
                ParentId int, IsActive bit NOT NULL DEFAULT 1, Since datetime DEFAULT GETDATE())
            CREATE TABLE Line (
                Id bigint IDENTITY(10, 10) PRIMARY KEY, CustId int, Steel varchar(10), Qty int CHECK (Qty >= 0),
                Price decimal(8, 2), Amt AS Qty * Price)
            CREATE INDEX IX_Line_Cust ON Line (CustId)
            INSERT Customer (Code, Name, ParentId) VALUES ('K1', N'宏达', NULL), ('k2', N'精工', 1), ('K3', N'安泰', 2)
            INSERT Line VALUES (1, 'P20', 2, 0.10), (1, 'p20 ', 1, 0.20), (2, 'SKD11', 3, 12.35), (NULL, NULL, NULL, NULL))");
    });
}

// The parameters are a copy, so a test that needs what a batch assigned must call the session
// itself. After an error, results already received are dropped and the message alone is returned.
// Exceptions other than SqlError pass through.
std::string EngineTest::show(const QString &batch, SqlParameters parameters, Session::Mode mode)
{
    try {
        TextSink sink;
        session.execute(batch, parameters, &sink, mode);
        return sink.results.join(" / ").toStdString();
    } catch (const SqlError &error) {
        return "!" + error.message().toStdString();
    }
}

void EngineTest::expectOne(const QString &batch, const QString &expected)
{
    using namespace testing;
    if (expected.startsWith('!'))
        EXPECT_THAT(show(batch), AllOf(StartsWith("!"), HasSubstr(expected.mid(1).toStdString()))) << qPrintable(batch);
    else
        EXPECT_EQ(show(batch), expected.toStdString()) << qPrintable(batch);
}

void EngineTest::expect(std::initializer_list<Case> cases)
{
    for (const auto &[batch, expected] : cases)
        expectOne(batch, expected);
}

void EngineTest::expectValues(std::initializer_list<Case> cases)
{
    for (const auto &[values, expected] : cases)
        expectValue(values, expected);
}

void EngineTest::expectValue(const QString &values, const QString &expected)
{
    expectOne("SELECT " + values, expected);
    // An expression outside a query is calculated without SQLite, and must mean the same.
    SqlParameters output{{"value", {}}};
    // Both ways must give equal values. An error from either is accepted only where the case
    // expects one.
    try {
        session.execute("SET :value = " + values, output);
        EXPECT_EQ(output[0].value, session.query("SELECT " + values).rows[0][0]) << qPrintable(values);
    } catch (const SqlError &error) {
        EXPECT_TRUE(expected.startsWith('!')) << qPrintable(values) << ": " << error.what();
    }
}

void EngineTest::expectFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(path);
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    int number = 0;
    const auto atEnd = [&] { return number >= lines.size(); };
    while (!atEnd()) {
        if (lines[number].isEmpty() || lines[number].startsWith('#')) {
            ++number;
            continue;
        }
        // Counted from 1, as editors do, for the messages of a failure.
        const int first = number + 1;
        // Only "----" ends a batch, so it may contain empty lines and lines that begin with "#".
        QStringList batch;
        while (!atEnd() && lines[number] != "----")
            batch << lines[number++];
        ASSERT_FALSE(atEnd()) << qPrintable(path) << ":" << first << ": a case without \"----\"";
        QStringList rows;
        // An empty line or the end of the file closes the rows; with none, the case expects an
        // empty text.
        for (++number; !atEnd() && !lines[number].isEmpty(); ++number)
            rows << lines[number];
        SCOPED_TRACE(qPrintable(path + ":" + QString::number(first)));
        const QString text = batch.join('\n');
        if (text.startsWith("= "))
            expectValue(text.mid(2), rows.join(';'));
        else
            expectOne(text, rows.join(';'));
    }
}

} // namespace quvex::tsql

#pragma once

// The fixture of the engine's tests and the way they write a case.

#include "server/tsql/engine.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quvex::tsql {

/// A batch, and what it shows: cells joined by ",", rows by ";" and result sets by " / ".
/// An expectation that begins with "!" is part of the error's message.
struct Case
{
    QString batch;
    QString expected;
};

/// A new database with a few customers and their order lines.
class EngineTest : public testing::Test
{
protected:
    EngineTest();

    /// The rows as Case describes them, or "!" and the error's message.
    std::string show(const QString &batch, SqlParameters parameters = {},
                     Session::Mode mode = Session::Mode::AutoCommit);
    /// Runs the cases in order, on the same database.
    void expect(std::initializer_list<Case> cases);
    /// As expect(), with "SELECT " before each.
    void expectValues(std::initializer_list<Case> cases);
    /// Runs the cases of a file as docs/testing.md describes them, in order, on the same database.
    void expectFile(const QString &path);

    QTemporaryDir folder;
    Database database{folder.filePath("test.db")};
    Session session{database};

private:
    void expectOne(const QString &batch, const QString &expected);
    /// The value of the expression, in a query and outside any.
    void expectValue(const QString &expression, const QString &expected);
};

} // namespace quvex::tsql

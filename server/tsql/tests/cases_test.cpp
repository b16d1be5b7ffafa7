// The cases kept as text in cases/, a file to a database: each is found when the tests are listed, so that a case or
// a file added there needs no build.

#include "server/tsql/tests/engine_test.h"

#include <QDir>
#include <QDirIterator>

namespace quvex::tsql {

namespace {

const QString CasesFolder = QStringLiteral(QUVEX_ENGINE_CASES);

std::vector<std::string> caseFiles()
{
    std::vector<std::string> files;
    for (QDirIterator found(CasesFolder, {"*.test"}, QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
        files.push_back(QDir(CasesFolder).relativeFilePath(found.next()).toStdString());
    std::ranges::sort(files);
    return files;
}

} // namespace

class Cases : public EngineTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(Cases, ShowWhatTheyExpect)
{
    expectFile(CasesFolder + "/" + QString::fromStdString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, Cases, testing::ValuesIn(caseFiles()), [](const auto &file) {
    std::string name = file.param.substr(0, file.param.size() - std::string_view(".test").size());
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

} // namespace quvex::tsql

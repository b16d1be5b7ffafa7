// A bill's head is typed in reading order: Tab and Enter pass over what cannot be typed into, and lead from the last
// head field into the first line.

#include "platform/ui/editor.h"
#include "platform/ui/grid/data_grid.h"
#include "tests/commands_with_windows.h"
#include "tests/support/clerk.h"

#include <QTest>

namespace quvex::test {
namespace {

class BillKeyboard : public testing::TestWithParam<std::tuple<std::string, Qt::Key>>
{
};

TEST_P(BillKeyboard, LeadsThroughTheWritableHeadIntoTheFirstLine)
{
    const auto &[code, key] = GetParam();
    Clerk clerk;
    Window editor = clerk.open(QString::fromStdString(code));
    editor.press("btnNew");
    auto *lines = editor.find<DataGrid>("tbLine");
    QWidget *window = editor.widget()->window();
    if (lines->containsFocus()) // the heat-treatment contract begins in its lines, for the customer's own steel
        editor.focus("cbbCustNumber");

    QStringList stops;
    for (QWidget *focus = window->focusWidget(); focus && !lines->containsFocus() && stops.size() < 40;
         focus = window->focusWidget()) {
        const Editor *field = Editor::of(focus);
        ASSERT_TRUE(field) << focus->objectName().toStdString() << " after " << stops.join(' ').toStdString();
        const bool changes = !focus->property("readOnly").toBool() || focus->property("looksEditable").toBool()
                             || !focus->actions().isEmpty(); // a button at its end
        EXPECT_TRUE(changes) << focus->objectName().toStdString();
        stops << focus->objectName();
        QTest::keyClick(focus, key);
        settle();
    }
    ASSERT_TRUE(lines->containsFocus()) << stops.join(' ').toStdString();
    EXPECT_GE(stops.size(), 2) << "the head begins at its first writable field";
    // Where lines are chosen or checked first, 添加明细 begins them.
    if (lines->shownRowCount() > 0) {
        EXPECT_EQ(lines->focusedRowIndex(), 0) << "the first line";
    }
    EXPECT_TRUE(clerk.desktop.takeMessages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , BillKeyboard, testing::Combine(testing::ValuesIn(billEditors()), testing::Values(Qt::Key_Tab, Qt::Key_Return)),
    [](const auto &info) {
        return std::get<0>(info.param) + (std::get<1>(info.param) == Qt::Key_Tab ? "_Tab" : "_Enter");
    });

} // namespace
} // namespace quvex::test

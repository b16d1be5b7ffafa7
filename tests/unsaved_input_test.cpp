// What a clerk has typed into a bill is not thrown away without a question: closing the window or going back asks
// whether to save it, drop it or stay with it.

#include "platform/ui/editor.h"
#include "platform/ui/form.h"
#include "tests/commands_with_windows.h"
#include "tests/support/clerk.h"

#include <QAbstractButton>
#include <QTest>

namespace quvex::test {
namespace {

constexpr char Question[] = "的数据已经变更，是否保存？";

/// Types a text into the first field of the head that takes it, and returns that field.
QWidget *typeIntoHead(Window &editor, const QString &text)
{
    for (Editor *field : static_cast<Form *>(editor.widget())->editors()) {
        QWidget *widget = field->widget();
        const bool typed = field->kind() == Editor::Kind::Edit || field->kind() == Editor::Kind::Memo;
        if (!typed || !widget->isVisible() || !widget->isEnabled() || widget->property("readOnly").toBool())
            continue;
        editor.focus(widget->objectName()).type(widget->objectName(), text);
        if (field->text() == text)
            return widget;
    }
    return nullptr;
}

/// A key where the focus is. A button's letter presses it a moment later, as a click that the eye can follow.
void hit(const Window &window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *main = window.widget()->window();
    QTest::keyClick(main->focusWidget(), key, modifiers);
    const auto pressed = [main] {
        const auto buttons = main->findChildren<QAbstractButton *>();
        return std::ranges::none_of(buttons, &QAbstractButton::isDown);
    };
    EXPECT_TRUE(QTest::qWaitFor(pressed));
    settle();
}

class UnsavedBill : public testing::TestWithParam<std::string>
{
};

TEST_P(UnsavedBill, IsKeptUntilTheClerkSaysWhatBecomesOfIt)
{
    Clerk clerk;
    Window editor = clerk.open(QString::fromStdString(GetParam()));
    editor.press("btnNew");
    hit(editor, Qt::Key_B, Qt::AltModifier); // nothing typed yet: nothing to ask
    ASSERT_TRUE(editor.isEnabled("btnNew"));

    editor.press("btnNew");
    QWidget *field = typeIntoHead(editor, "急件");
    ASSERT_TRUE(field);

    clerk.desktop.expect(Question, Answer::Cancel);
    hit(editor, Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(editor.isOpen());
    clerk.desktop.expect(Question, Answer::Cancel);
    hit(editor, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(editor.isEnabled("btnSave"));
    EXPECT_EQ(editor.text(field->objectName()), "急件");

    clerk.desktop.expect(Question, Answer::No);
    hit(editor, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(editor.isEnabled("btnNew"));
    hit(editor, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(editor.isOpen());
}

INSTANTIATE_TEST_SUITE_P(, UnsavedBill, testing::ValuesIn(billEditors()), [](const auto &info) { return info.param; });

} // namespace
} // namespace quvex::test

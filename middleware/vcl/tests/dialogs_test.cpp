/*
 * Drives the message dialogs through scripted user actions and checks the returned results, the
 * copied text and the geometry.
 */
#include "middleware/vcl/dialogs.h"
#include "tests/support/ui_driver.h"

#include <QClipboard>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

TEST(MessageDialogs, OnlyYesConfirms)
{
    ScriptedDesktop desktop;
    desktop.onDialog([](Window &dialog) { dialog.enter("Yes"); })
        .onDialog([](Window &dialog) { dialog.key("Yes", Qt::Key_Escape); })
        .onDialog([](Window &dialog) { dialog.close(); });

    EXPECT_TRUE(ConfirmDialog("现在升级吗？"));
    EXPECT_FALSE(ConfirmDialog("现在升级吗？"));
    // Calls MessageDialog() directly, since the bool of ConfirmDialog() could not tell No from
    // Cancel when the dialog is closed.
    EXPECT_EQ(MessageDialog("现在升级吗？", {}, MsgDlgType::Confirmation, MsgDlgButton::Yes | MsgDlgButton::No),
              ModalResult::No);
}

TEST(MessageDialogs, CtrlCCopiesCaptionMessageAndButtons)
{
    ScriptedDesktop desktop;
    // Copying leaves the dialog open, so No is pressed afterwards to end it.
    desktop.onDialog([](Window &dialog) { dialog.key("No", Qt::Key_C, Qt::ControlModifier).press("No"); });
    ConfirmDialog("现在升级吗？");

    const QString divider = QString(27, '-') + "\r\n";
    EXPECT_EQ(QApplication::clipboard()->text(),
              divider + "提示\r\n" + divider + "现在升级吗？\r\n" + divider + "是(Y)   否(N)   \r\n" + divider);
}

TEST(MessageDialogs, ALongMessageWrapsAndOneGivenEdgeLeavesTheOtherCentred)
{
    ScriptedDesktop desktop;
    const QRect screen = QApplication::primaryScreen()->geometry();
    desktop.onDialog([&](Window &dialog) {
        const auto *message = dialog.find<QLabel>("Message");
        // The extra 1 is the pixel that arrange() adds to the measured text width.
        EXPECT_LE(message->width(), screen.width() / 2 + 1);
        EXPECT_GE(message->height(), message->heightForWidth(message->width()));
        EXPECT_EQ(dialog.widget()->x(), 100);
        // Only x was given, so y must still come from the centring in the constructor.
        EXPECT_NEAR(dialog.widget()->geometry().center().y(), screen.center().y(), 5);
        dialog.press("OK");
    });
    // Sixty repeats of five characters make 300, enough to need several lines.
    EXPECT_EQ(MessageDialog(QString("下载失败。").repeated(60), {}, MsgDlgType::Error, MsgDlgButton::OK, {.left = 100}),
              ModalResult::OK);
}

} // namespace
} // namespace quvex::test

#pragma once

#include "platform/ui/desktop.h"

#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace quvex::test {

class Window;

/// While it lives it stands in for the user at every message box, file dialog and modal window, so nothing ever
/// waits. What will be asked is scripted beforehand; what was merely said is read afterwards:
///
///     desktop.answer(Answer::Ok);
///     receipt.press("btnConfirm");
///     EXPECT_EQ(desktop.takeMessage(), "收款登记成功。");
///
/// The test fails on a question or dialog without a script, a box that it never read, and a script left unused.
class ScriptedDesktop : public Desktop
{
public:
    ScriptedDesktop();
    ~ScriptedDesktop() override;

    /// The answer to the next question, whatever it asks.
    ScriptedDesktop &answer(Answer answer);
    /// The next box must contain this text, and gets this answer.
    ScriptedDesktop &expect(const QString &partOfText, Answer answer = Answer::Ok);
    /// What the next file dialog returns; empty cancels it.
    ScriptedDesktop &pickFile(const QString &path);
    /// What to do in the next modal window. The script has to end it, as the user would.
    ScriptedDesktop &onDialog(std::function<void(Window &)> script);

    /// The oldest box not yet read; its text is empty when there is none.
    Message takeBox();
    QString takeMessage() { return takeBox().text; }
    QStringList takeMessages();

    /// Every box so far, the scripted ones too.
    const QList<Message> &boxes() const { return m_boxes; }
    const QList<FileRequest> &fileRequests() const { return m_fileRequests; }
    /// The files and addresses handed to the desktop's opener.
    const QStringList &opened() const { return m_opened; }
    /// As on a desktop without a program for the files handed to it.
    void haveNoOpener() { m_canOpen = false; }

    Answer showMessage(const Message &message) override;
    void showLongText(const QString &text, const QString &caption) override;
    QString chooseFile(const FileRequest &request) override;
    bool open(const QString &pathOrUrl) override;
    void runModal(QWidget &window) override;

private:
    struct Reply
    {
        std::optional<QString> partOfText; ///< None: meant for any question.
        Answer answer;
    };

    void closeStrayDialog();

    Desktop *m_before;
    std::deque<Reply> m_replies;
    std::deque<QString> m_files;
    std::deque<std::function<void(Window &)>> m_scripts;
    QList<Message> m_boxes;
    QList<Message> m_unread;
    QList<FileRequest> m_fileRequests;
    QStringList m_opened;
    bool m_canOpen = true;
    QList<QWidget *> m_driven;
    QTimer m_watchdog;
};

} // namespace quvex::test

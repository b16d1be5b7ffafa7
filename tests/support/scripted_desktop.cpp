/*
 * Takes the place of the current desktop and answers boxes, file dialogs and modal windows from
 * queues that the test fills beforehand. Replies, files and scripts are used up from the front,
 * each kind in its own queue, while notices without a script wait in m_unread until the test takes
 * them. Whatever is unexpected fails the test at once, and whatever is left over fails it in the
 * destructor. A timer watches for dialogs that did not come through runModal.
 */
#include "tests/support/scripted_desktop.h"

#include "platform/ui/skin.h"
#include "tests/support/ui_driver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

#include <gtest/gtest.h>

namespace quvex::test {

namespace {

template <class T>
T takeFirst(std::deque<T> &queue)
{
    // Taken off the queue before it is used, so that a script which opens another dialog finds its
    // successor at the front.
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

std::string describe(const Message &message)
{
    return QString("[%1] %2").arg(message.caption, message.text).toStdString();
}

std::string describe(const QWidget &window)
{
    return QString("%1 \"%2\"").arg(window.objectName(), window.windowTitle()).toStdString();
}

/// For "./test --screens": the dialog as its script left it, and so with something in it.
void savePicture(QWidget &dialog)
{
    const QString folder = qEnvironmentVariable("QUVEX_SCREENS");
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    if (folder.isEmpty() || !test || !QDir().mkpath(folder + "/dialogs"))
        return;
    // A slash in a title would be read as a folder, so "In/Out" becomes "In_Out" in the file name.
    const QString name = QStringList{dialog.objectName(), dialog.windowTitle(), test->name()}.join(u'~');
    dialog.grab().save(QString("%1/dialogs/%2.png").arg(folder, QString(name).replace(u'/', u'_')));
}

} // namespace

ScriptedDesktop::ScriptedDesktop() : m_before(replace(this))
{
    installLook();
    m_watchdog.callOnTimeout([this] { closeStrayDialog(); });
    m_watchdog.start(500);
}

ScriptedDesktop::~ScriptedDesktop()
{
    // The former desktop is put back first, so it is in place again whatever the checks below
    // report.
    replace(m_before);
    for (const Message &message : m_unread)
        ADD_FAILURE() << "Unexpected box: " << describe(message);
    for (const Reply &reply : m_replies)
        ADD_FAILURE() << "A scripted box never came: " << reply.partOfText.value_or("a question").toStdString();
    EXPECT_TRUE(m_files.empty()) << "A scripted file dialog never came";
    EXPECT_TRUE(m_scripts.empty()) << "A scripted dialog never came";
}

ScriptedDesktop &ScriptedDesktop::answer(Answer answer)
{
    m_replies.push_back({std::nullopt, answer});
    return *this;
}

ScriptedDesktop &ScriptedDesktop::expect(const QString &partOfText, Answer answer)
{
    m_replies.push_back({partOfText, answer});
    return *this;
}

ScriptedDesktop &ScriptedDesktop::pickFile(const QString &path)
{
    m_files.push_back(path);
    return *this;
}

ScriptedDesktop &ScriptedDesktop::onDialog(std::function<void(Window &)> script)
{
    m_scripts.push_back(std::move(script));
    return *this;
}

Message ScriptedDesktop::takeBox()
{
    return m_unread.isEmpty() ? Message{} : m_unread.takeFirst();
}

QStringList ScriptedDesktop::takeMessages()
{
    QStringList texts;
    while (!m_unread.isEmpty())
        texts << takeMessage();
    return texts;
}

Answer ScriptedDesktop::showMessage(const Message &message)
{
    m_boxes << message;
    const bool isQuestion = message.buttons.size() > 1;
    if (!m_replies.empty()) {
        const std::optional<QString> &wanted = m_replies.front().partOfText;
        // A reply with a text fits any box that contains it; one without waits for a question,
        // that is, a box with more than one button. A reply that does not fit stays in the queue:
        // after answer(Answer::Ok), a plain notice goes to m_unread and the next question still
        // gets Ok.
        if (wanted ? message.text.contains(*wanted) : isQuestion) {
            const Answer answer = takeFirst(m_replies).answer;
            EXPECT_TRUE(message.buttons.contains(answer)) << "The scripted button is not in " << describe(message);
            return answer;
        }
    }
    if (isQuestion)
        ADD_FAILURE() << "Unexpected question: " << describe(message);
    else
        m_unread << message;
    // Unscripted boxes get their last button, so the calling code goes on even after a failure was
    // recorded.
    return message.buttons.last();
}

void ScriptedDesktop::showLongText(const QString &text, const QString &caption)
{
    showMessage({text, caption, MessageIcon::None});
}

QString ScriptedDesktop::chooseFile(const FileRequest &request)
{
    m_fileRequests << request;
    if (!m_files.empty())
        return takeFirst(m_files);
    ADD_FAILURE() << "Unexpected file dialog: " << request.filter.toStdString();
    return {};
}

bool ScriptedDesktop::open(const QString &pathOrUrl)
{
    m_opened << pathOrUrl;
    return m_canOpen;
}

void ScriptedDesktop::runModal(QWidget &window)
{
    // The script may delete the window, which turns this pointer null; everything after the script
    // asks it before touching the window. The name is taken now for the same reason.
    const QPointer alive(&window);
    const QPointer activeBefore(QApplication::activeWindow());
    const std::string name = describe(window);
    // Noted before the window shows, so the watchdog leaves it alone. Nested dialogs end from the
    // inside out, which is why removeLast below takes off the right one.
    m_driven << &window;
    window.show();
    // Showing can run code that closes or deletes the window at once; then no script is used up.
    if (alive && window.isVisible()) {
        if (m_scripts.empty()) {
            ADD_FAILURE() << "Unexpected dialog: " << name;
        } else {
            try {
                Window driver(&window);
                takeFirst(m_scripts)(driver);
                EXPECT_FALSE(alive && window.isVisible()) << "The script left the dialog open: " << name;
            } catch (const std::exception &error) {
                // An error stops here as a test failure and does not pass through the code that
                // opened the dialog.
                ADD_FAILURE() << "In the dialog " << name << ": " << error.what();
            }
        }
    }
    if (alive) {
        // The picture is taken before hiding, even when the script has already closed the dialog.
        savePicture(window);
        window.hide();
    }
    m_driven.removeLast();
    if (activeBefore)
        QApplication::setActiveWindow(activeBefore);
}

/// A dialog that was run past the desktop would wait for ever.
void ScriptedDesktop::closeStrayDialog()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // Progress dialogs are let through, as they need no answer from a user.
    if (dialog && !dialog->inherits("QProgressDialog") && !m_driven.contains(dialog)) {
        ADD_FAILURE() << "A dialog was run without execModal: " << describe(*dialog);
        // Rejecting ends the dialog's own event loop, in which this timer fires, and lets the test
        // go on.
        dialog->reject();
    }
}

} // namespace quvex::test

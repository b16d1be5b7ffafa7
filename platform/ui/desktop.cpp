/*
 * Runs message boxes, file dialogs and other modal windows until the user is done, and turns the
 * outcome into a plain result. Callers get the object from Desktop::current, which prefers the
 * pointer set by replace to the static real desktop. showMessage, chooseFile and runModal each
 * hold an Interruption while their window is up, which looks after cursor, outline and activation.
 * A QDialog runs its own event loop; for other widgets runModal uses ModalLoop.
 */
#include "platform/ui/desktop.h"

#include "platform/ui/form.h"
#include "platform/ui/skin.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace quvex {

namespace {

constexpr int narrowestMessage = 220;

Desktop *standIn = nullptr;

class TFrm_Show_Information : public Form
{
public:
    TFrm_Show_Information(const QString &text, const QString &caption) : Form(nullptr, "Frm_Show_Information", caption)
    {
        setContent(Column{memo("mmoRemark")->readOnly()->initially(text), Row{Stretch{}, okButton("btnOK", "确定")}});
        setDesignedSize(595, 348);
    }
};

/// Runs until its window is hidden or destroyed.
class ModalLoop : public QEventLoop
{
public:
    // Destruction must end the loop as well, because a window that is deleted need not send a hide
    // event that counts here, and exec would then never return.
    explicit ModalLoop(QWidget &window)
    {
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, this, &QEventLoop::quit);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A spontaneous hide is the window being minimised.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            quit();
        // The filter only watches; the window still handles the event itself.
        return false;
    }
};

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The letter after & is the shortcut, so 是(&Y) answers to Alt+Y.
QString captionOf(Answer answer)
{
    switch (answer) {
    case Answer::Cancel:
        return "取消";
    case Answer::Yes:
        return "是(&Y)";
    case Answer::No:
        return "否(&N)";
    case Answer::Ok:
        break;
    }
    return "确定";
}

/// "名称(*.a;*.b)|*.a;*.b|…" as Qt wants it: "名称 (*.a *.b)".
QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
    // A filter without "|" has no pairs to split and is passed on as it is.
    if (parts.size() < 2)
        return parts;
    QStringList filters;
    // Parts are taken in pairs, and an odd one at the end is dropped.
    // "表格(*.xlsx;*.xls)|*.xlsx;*.xls" becomes "表格 (*.xlsx *.xls)": the name is cut at its own
    // bracket so that the patterns do not appear twice.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QString("%1 (%2)").arg(parts[i].section('(', 0, 0), QString(parts[i + 1]).replace(';', ' '));
    return filters;
}

/// The manners of a dialog for as long as it is up. It shows no hourglass of the work that it interrupts; and since a
/// bare X server does neither, it gets an outline, and the keyboard goes back afterwards to the window that had it.
class Interruption : public QObject
{
public:
    // Must be constructed before the dialog is shown: the member initialisers record the busy
    // cursor and the active window, and afterwards the dialog itself would be the active one.
    explicit Interruption(QWidget &dialog)
    {
        dialog.installEventFilter(this);
        if (m_wasBusy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }

    ~Interruption() override
    {
        // Pops exactly the arrow that the constructor pushed, which uncovers the hourglass again.
        if (m_wasBusy)
            QApplication::restoreOverrideCursor();
        if (m_interrupted && m_interrupted->isVisible())
            m_interrupted->activateWindow();
    }

    // Runs ahead of the dialog's own paintEvent, so the outline lies on the background, beneath
    // anything the dialog paints itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *dialog = static_cast<QWidget *>(watched);
            QPainter painter(dialog);
            painter.setPen(currentSkin().line.darker(120));
            // A one-pixel outline extends one pixel past the rectangle it is given: for a dialog
            // 200 wide the right edge would fall on x = 200, outside, instead of 199.
            painter.drawRect(dialog->rect().adjusted(0, 0, -1, -1));
        }
        return false;
    }

private:
    bool m_wasBusy = QApplication::overrideCursor() != nullptr;
    // An open modal window takes precedence over the active one. The QPointer turns null if that
    // window is deleted while the dialog is up.
    QPointer<QWidget> m_interrupted =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
};

} // namespace

Desktop &Desktop::current()
{
    static Desktop real;
    return standIn ? *standIn : real;
}

Desktop *Desktop::replace(Desktop *desktop)
{
    return std::exchange(standIn, desktop);
}

Answer Desktop::showMessage(const Message &message)
{
    // "\r\n" is replaced before a lone '\r'; the other way round, each Windows line end would
    // become two breaks.
    QMessageBox box(boxIcon(message.icon), message.caption,
                    QString(message.text).replace("\r\n", "\n").replace('\r', '\n'), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Keeps Qt from reading text that contains tags as rich text.
    box.setTextFormat(Qt::PlainText);
    // Runs parallel to message.buttons, so the index of the clicked button finds its answer. A
    // button that is not in the list gives index -1 and therefore Cancel.
    QList<QAbstractButton *> buttons;
    for (const Answer answer : message.buttons) {
        QPushButton *button = box.addButton(captionOf(answer), QMessageBox::ActionRole);
        if (answer == message.defaultButton)
            box.setDefaultButton(button);
        // Each pass overrides the one before, so Escape ends up on the last button: with Yes and
        // No it means No.
        box.setEscapeButton(button);
        buttons << button;
    }
    // A short text would make the box narrower than its title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->setColumnMinimumWidth(grid->columnCount() - 1, narrowestMessage);
    const Interruption interruption(box);
    box.exec();
    return message.buttons.value(buttons.indexOf(box.clickedButton()), Answer::Cancel);
}

void Desktop::showLongText(const QString &text, const QString &caption)
{
    TFrm_Show_Information(text, caption).showModal();
}

QString Desktop::chooseFile(const FileRequest &request)
{
    // Shared by opening and saving for as long as the program runs; a cancelled dialog leaves it
    // alone.
    static QString lastFolder = QDir::homePath();
    QFileDialog dialog(QApplication::activeWindow(), request.caption, lastFolder);
    dialog.setNameFilters(nameFilters(request.filter));
    dialog.selectFile(request.suggestedName);
    if (request.kind == FileRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // With the suffix known, the question about overwriting is about the file that will really be written.
        dialog.setDefaultSuffix(QRegularExpression(R"(\*\.(\w+))").match(request.filter).captured(1));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const Interruption interruption(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    lastFolder = dialog.directory().absolutePath();
    return dialog.selectedFiles().value(0);
}

// A path goes through fromLocalFile because QUrl would read "/tmp/a#b.pdf" as the file a with a
// fragment.
bool Desktop::open(const QString &pathOrUrl)
{
    return QDesktopServices::openUrl(pathOrUrl.contains("://") ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl));
}

// Does not set the window's modality, so the window must bring it along if it is to block the
// others.
void Desktop::runModal(QWidget &window)
{
    const Interruption interruption(window);
    if (auto *dialog = qobject_cast<QDialog *>(&window)) {
        dialog->exec();
        return;
    }
    // The window's show handler may delete it, which the reference alone would not reveal.
    const QPointer alive(&window);
    ModalLoop loop(window);
    // A quit that arrives before exec is lost, so the loop may start only if the window is still
    // alive and visible after this call.
    window.show();
    if (alive)
        window.activateWindow();
    // Its own show handler may have closed it already.
    if (alive && window.isVisible())
        loop.exec(QEventLoop::DialogExec);
}

} // namespace quvex

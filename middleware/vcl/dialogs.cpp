/*
 * Builds a small modal message box from a message, a type and a set of buttons, and turns the
 * user's answer into a ModalResult. The constructor adds the buttons, measures and places the
 * widgets, then centres the dialog on the screen; that order matters, because each step reads what
 * the one before has set. MessageDialog() then applies caption, help and position and runs the
 * dialog, and the Info, Error and Confirm variants are fixed choices of its arguments. A click on
 * a button other than Help ends the dialog through done(), while Esc and closing go through
 * reject().
 */
#include "middleware/vcl/dialogs.h"

#include "platform/core/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace quvex {

namespace {

constexpr int iconSide = 32;

struct ButtonKind
{
    MsgDlgButton button;
    const char *name;
    const char *caption;
    ModalResult result;
};

// The row order is the order on screen: addButtons() walks this table, and m_buttons keeps that
// order for arrange() and copyToClipboard(). Help carries None because its click does not end the
// dialog.
constexpr ButtonKind buttonKinds[] = {
    {MsgDlgButton::Yes, "Yes", "是(&Y)", ModalResult::Yes},
    {MsgDlgButton::No, "No", "否(&N)", ModalResult::No},
    {MsgDlgButton::OK, "OK", "确定", ModalResult::OK},
    {MsgDlgButton::Cancel, "Cancel", "取消", ModalResult::Cancel},
    {MsgDlgButton::Abort, "Abort", "终止(&A)", ModalResult::Abort},
    {MsgDlgButton::Retry, "Retry", "重试(&R)", ModalResult::Retry},
    {MsgDlgButton::Ignore, "Ignore", "忽略(&I)", ModalResult::Ignore},
    {MsgDlgButton::All, "All", "全部(&A)", ModalResult::All},
    {MsgDlgButton::NoToAll, "NoToAll", "全否(&O)", ModalResult::NoToAll},
    {MsgDlgButton::YesToAll, "YesToAll", "全是(&A)", ModalResult::YesToAll},
    {MsgDlgButton::Help, "Help", "帮助(&H)", ModalResult::None},
};

struct TypeLook
{
    QString caption;
    std::optional<QStyle::StandardPixmap> icon;
};

TypeLook lookOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return {"警告", QStyle::SP_MessageBoxWarning};
    case MsgDlgType::Error:
        return {"错误", QStyle::SP_MessageBoxCritical};
    case MsgDlgType::Information:
        return {"提示", QStyle::SP_MessageBoxInformation};
    case MsgDlgType::Confirmation:
        return {"信息", QStyle::SP_MessageBoxQuestion};
    case MsgDlgType::Custom:
        break;
    }
    // A Custom dialog has no icon, so arrange() starts its text at the left margin.
    return {QApplication::applicationDisplayName(), std::nullopt};
}

/// The first of the two that is among `buttons`, else the last resort.
MsgDlgButton firstPresent(MsgDlgButtons buttons, MsgDlgButton best, MsgDlgButton next, MsgDlgButton lastResort)
{
    return buttons.testFlag(best) ? best : buttons.testFlag(next) ? next : lastResort;
}

// Both centres are taken as points, so their difference is the new top left corner. Over a
// 1920x1080 screen at (0, 0) with centre (959, 539), a 400x200 dialog with centre (199, 99) moves
// to (760, 440).
void centre(QWidget &dialog, const QRect &over)
{
    dialog.move(over.center() - dialog.rect().center());
}

/// The window from which the one in use was opened, directly or not.
const QWidget *mainForm()
{
    const QWidget *window = QApplication::activeWindow();
    // A parent may be a widget inside a window, hence window() at each step. The result is null
    // when no window of the program is active.
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

TMsgForm::TMsgForm(const QString &message, MsgDlgType type, MsgDlgButtons buttons) : m_message(new QLabel(this))
{
    const TypeLook look = lookOf(type);
    setObjectName("MsgForm");
    setWindowTitle(look.caption);
    // The font has to be set before arrange(), which derives its distances from this font's
    // metrics.
    setFont(QApplication::font("QMessageBox"));

    m_message->setObjectName("Message");
    // Plain text shows markup in a message as typed, and agrees with the plain measurement in
    // arrange().
    m_message->setTextFormat(Qt::PlainText);
    m_message->setText(message);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeading | Qt::AlignTop);

    QLabel *image = nullptr;
    if (look.icon) {
        image = new QLabel(this);
        image->setObjectName("Image");
        image->setPixmap(style()->standardIcon(*look.icon).pixmap(iconSide, iconSide));
    }
    addButtons(buttons);
    arrange(image);
    centre(*this, screen()->geometry());
}

void TMsgForm::addButtons(MsgDlgButtons buttons)
{
    using enum MsgDlgButton;
    for (const ButtonKind &kind : buttonKinds) {
        if (!buttons.testFlag(kind.button))
            continue;
        auto *button = new QPushButton(kind.caption, this);
        button->setObjectName(kind.name);
        // With Yes and No, OK is absent, so Yes becomes the default and No the cancel result. With
        // OK alone, OK is both, so Esc also returns OK. If none of the three candidates is
        // present, no default is set here and m_cancelResult stays Cancel.
        if (kind.button == firstPresent(buttons, OK, Yes, Retry)) {
            button->setDefault(true);
            button->setFocus();
        }
        if (kind.button == firstPresent(buttons, Cancel, No, OK))
            m_cancelResult = kind.result;
        // The ModalResult travels as the dialog's integer result code, which MessageDialog() casts
        // back. Help leaves the dialog open.
        connect(button, &QPushButton::clicked, this,
                [this, kind] { kind.button == Help ? showHelp() : done(int(kind.result)); });
        m_buttons << button;
    }
}

/// All distances are dialog units: quarters of a character's width and eighths of its height.
void TMsgForm::arrange(QLabel *image)
{
    const QFontMetrics font = fontMetrics();
    // The average width of the 52 letters, in whole pixels. With a width of 7 and a font height of
    // 16, across(50) is 87.5, rounded to 88, and down(14) is 28.
    const int characterWidth = font.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const auto across = [&](int units) { return qRound(units * characterWidth / 4.0); };
    const auto down = [&](int units) { return qRound(units * font.height() / 8.0); };
    const QSize margin(across(8), down(8));

    QSize buttonSize(across(50), down(14));
    // All buttons share the width of the widest caption plus 35 pixels, if that exceeds the
    // minimum. TextShowMnemonic keeps the & marks out of the measurement.
    for (const QPushButton *button : m_buttons)
        buttonSize.setWidth(qMax(buttonSize.width(), font.size(Qt::TextShowMnemonic, button->text()).width() + 35));
    const int buttonStep = buttonSize.width() + across(4);
    // The gap after the last button is taken off again: two buttons of 88 with gaps of 7 need 2 *
    // 95 - 7 = 183. Without buttons this would be negative, hence the lower bound of 0.
    const int buttonsWidth = qMax(0, int(m_buttons.size()) * buttonStep - across(4));

    // Lines wrap at half the screen's width; the height of 0 does not limit the measured text.
    const QRect textRoom(0, 0, screen()->geometry().width() / 2, 0);
    const QSize text = font.boundingRect(textRoom, Qt::TextWordWrap | Qt::TextExpandTabs, m_message->text()).size();
    const int textLeft = image ? iconSide + across(10) : 0;
    const QSize body(textLeft + text.width(), qMax(text.height(), image ? iconSide : 0));
    setFixedSize(qMax(body.width(), buttonsWidth) + 2 * margin.width(),
                 body.height() + down(10) + buttonSize.height() + 2 * margin.height());

    // Mirrors the position in right-to-left layouts: in a dialog 300 wide, an icon 32 wide at 14
    // lands at 254. This reads rect(), so the size must be fixed first.
    const auto place = [this](QWidget *widget, QPoint at, QSize size) {
        widget->setGeometry(QStyle::visualRect(layoutDirection(), rect(), {at, size}));
    };
    if (image)
        place(image, {margin.width(), margin.height()}, {iconSide, iconSide});
    // A pixel more than measured, or rounding may break the longest line once more.
    place(m_message, {margin.width() + textLeft, margin.height()}, text + QSize(1, 0));
    QPoint next((width() - buttonsWidth) / 2, body.height() + margin.height() + down(10));
    for (QPushButton *button : m_buttons) {
        place(button, next, buttonSize);
        next.rx() += buttonStep;
    }
}

// Goes to done() with the chosen result, since QDialog's own reject() would report its Rejected
// code instead.
void TMsgForm::reject()
{
    done(int(m_cancelResult));
}

bool TMsgForm::event(QEvent *event)
{
    // Returning true marks the tooltip event as handled, so QDialog does not see it.
    return (event->type() == QEvent::ToolTip && !ShowHint) || QDialog::event(event);
}

void TMsgForm::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must match exactly, so Ctrl+Shift+C goes to QDialog. Copying may throw, and an
    // exception must not leave a Qt event handler, hence guarded().
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier)
        guarded([this] { copyToClipboard(); });
    else
        QDialog::keyPressEvent(event);
}

void TMsgForm::mousePressEvent(QMouseEvent *event)
{
    // The pointer's offset from the dialog's corner, kept for the whole drag. Pressed at (500,
    // 300) on a dialog at (460, 280) it is (40, 20), so moving to (510, 305) puts the dialog at
    // (470, 285).
    m_grip = event->globalPosition().toPoint() - pos();
}

void TMsgForm::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_grip);
}

void TMsgForm::showHelp() const
{
    // MsgDlgOptions leaves the file empty by default, so a Help button does nothing until a caller
    // names one.
    if (HelpContext != -1 && !HelpFile.isEmpty())
        openWithDesktop(HelpFile);
}

void TMsgForm::copyToClipboard() const
{
    QApplication::beep();
    QString captions;
    for (const QPushButton *button : m_buttons)
        captions += button->text().remove('&') + "   ";
    const QString divider(27, '-');
    // The empty last entry makes join() end the text with a line break.
    const QString text =
        QStringList{divider, windowTitle(), divider, m_message->text(), divider, captions, divider, ""}.join("\r\n");

    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(text);
    // The text just set contains dividers and cannot be empty, so reading back nothing means that
    // the clipboard did not take it.
    if (clipboard->text().isEmpty())
        throw Error("无法打开剪切板");
}

std::unique_ptr<TMsgForm> BuildMessageDialog(const QString &message, MsgDlgType type, MsgDlgButtons buttons,
                                             bool showHint)
{
    auto dialog = std::make_unique<TMsgForm>(message, type, buttons);
    dialog->ShowHint = showHint;
    return dialog;
}

ModalResult MessageDialog(const QString &message, const QString &caption, MsgDlgType type, MsgDlgButtons buttons,
                          const MsgDlgOptions &options)
{
    const auto dialog = BuildMessageDialog(message, type, buttons, options.showHint);
    dialog->HelpContext = options.helpContext;
    dialog->HelpFile = options.helpFile;
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    // An edge that is not given keeps the screen-centred value from the constructor: left = 100
    // alone changes only x. Without an active window, centring on the main form also falls back to
    // the screen.
    if (options.left >= 0 || options.top >= 0)
        dialog->move(options.left >= 0 ? options.left : dialog->x(), options.top >= 0 ? options.top : dialog->y());
    else if (options.position == MsgDlgOptions::Position::MainFormCenter && mainForm())
        centre(*dialog, mainForm()->geometry());
    return ModalResult(execModal(*dialog));
}

ModalResult InfoDialog(const QString &message, const QString &caption)
{
    return MessageDialog(message, caption, MsgDlgType::Information, MsgDlgButton::OK);
}

ModalResult ErrorDialog(const QString &message, const QString &caption)
{
    return MessageDialog(message, caption, MsgDlgType::Error, MsgDlgButton::OK);
}

bool ConfirmDialog(const QString &message, const QString &caption)
{
    // Esc and closing yield No here, because addButtons() picks it as the cancel result, so both
    // count as a refusal.
    return MessageDialog(message, caption, MsgDlgType::Information, MsgDlgButton::Yes | MsgDlgButton::No)
           == ModalResult::Yes;
}

} // namespace quvex

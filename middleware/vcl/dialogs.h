#pragma once

#include <QDialog>

#include <memory>

class QLabel;

/// The middleware's own message dialogs, used by the update check and the update program. Every other message of the
/// client goes through platform/ui/messages.h.
namespace quvex {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

/// In the order in which they stand, from left to right.
enum class MsgDlgButton {
    Yes = 1 << 0,
    No = 1 << 1,
    OK = 1 << 2,
    Cancel = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    NoToAll = 1 << 8,
    YesToAll = 1 << 9,
    Help = 1 << 10,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

enum class ModalResult { None, OK, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll };

/// Can be dragged by its whole surface, and copies itself as text on Ctrl+C. Its result is a ModalResult.
class TMsgForm : public QDialog
{
public:
    TMsgForm(const QString &message, MsgDlgType type, MsgDlgButtons buttons);

    QLabel *DlgMessage() const { return m_message; }

    bool ShowHint = true;
    int HelpContext = 0; ///< -1 silences the Help button.
    QString HelpFile;

    /// Esc and the title bar's button: the result of the cancel button.
    void reject() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void addButtons(MsgDlgButtons buttons);
    void arrange(QLabel *image);
    void showHelp() const;
    void copyToClipboard() const;

    QLabel *m_message;
    QList<QPushButton *> m_buttons;
    ModalResult m_cancelResult = ModalResult::Cancel;
    QPoint m_grip;
};

struct MsgDlgOptions
{
    enum class Position { ScreenCenter, MainFormCenter };

    bool showHint = true;
    int helpContext = 0;
    QString helpFile = {};
    Position position = Position::MainFormCenter; ///< Counts only while `left` and `top` are both negative.
    int left = -1;
    int top = -1;
};

/// Laid out and centred on the screen, not yet shown.
std::unique_ptr<TMsgForm> BuildMessageDialog(const QString &message, MsgDlgType type, MsgDlgButtons buttons,
                                             bool showHint = true);

/// An empty caption keeps that of the type, here and below.
ModalResult MessageDialog(const QString &message, const QString &caption, MsgDlgType type, MsgDlgButtons buttons,
                          const MsgDlgOptions &options = {});
ModalResult InfoDialog(const QString &message, const QString &caption = {});
ModalResult ErrorDialog(const QString &message, const QString &caption = {});
/// True exactly when 是 was chosen.
bool ConfirmDialog(const QString &message, const QString &caption = {});

} // namespace quvex

#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace quvex {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };

struct Message
{
    QString text;
    QString caption = "提示";
    MessageIcon icon = MessageIcon::Information;
    QList<Answer> buttons = {Answer::Ok}; ///< Esc gives the last one.
    Answer defaultButton = Answer::Ok;
};

Answer messageBox(const Message &message);

void showInfo(const QString &text, const QString &caption = "提示");
void showWarning(const QString &text, const QString &caption = "警告");
void showError(const QString &text, const QString &caption = "错误");

/// A question with 确定 and 取消.
bool confirm(const QString &text, const QString &caption = "提示", Answer defaultButton = Answer::Ok);
/// A question with 是 and 否.
bool askYesNo(const QString &text, const QString &caption = "提示", Answer defaultButton = Answer::Yes);

/// A refusal says what is wrong, moves the focus there and ends the running handler with `Abort`.
[[noreturn]] void refuse(const Message &message, QWidget *focus = nullptr);
[[noreturn]] void refuseWithInfo(const QString &text, QWidget *focus = nullptr, const QString &caption = "提示");
[[noreturn]] void refuseWithWarning(const QString &text, QWidget *focus = nullptr, const QString &caption = "警告");
[[noreturn]] void refuseWithError(const QString &text, QWidget *focus = nullptr, const QString &caption = "错误");

/// Shows a long text (a failed statement, a notice) in a read-only window that scrolls.
void ShowInformation(const QString &text, const QString &caption = "提示信息");

} // namespace quvex

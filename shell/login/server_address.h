#pragma once

#include <QString>

class QWidget;

namespace quvex {

inline constexpr auto ServerUnreachable = "连接服务器应用程序失败，请联系系统管理员 ...";

/// Four numbers joined by points, or a host name of three parts.
bool isServerAddress(const QString &text);

/// Shows the dialog "IP地址设置". False when the user leaves it and the program still knows no server.
bool askForServerAddress(QWidget *owner);

} // namespace quvex

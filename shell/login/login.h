#pragma once

class QWidget;

namespace quvex {

/// Shows the login dialog, asking first for the server's address when the ini file has none.
/// True when somebody signed in; the session then holds who.
bool showLogin(QWidget *owner);

} // namespace quvex

#pragma once

#include <QString>

namespace quvex::server {

struct FirstPassword
{
    QString text;
    bool isRandom = false; ///< Nobody knows it yet.
};

/// The password of the user "admin" of a new installation: from the environment variable QUVEX_ADMIN_PASSWORD, else
/// from a prompt when there is a terminal, else random.
FirstPassword chooseFirstPassword();

} // namespace quvex::server

#pragma once

#include "platform/data/parameters.h"

#include <QHash>
#include <QString>

#include <memory>

namespace quvex {

class TRFConnection;

/// The data module: owner of the client's one connection. The entry makes it before any window and keeps it to the
/// end; it takes address, port, account set and key from the ini file in `session().appPath`.
class TDM
{
public:
    TDM();
    ~TDM();
    Q_DISABLE_COPY_MOVE(TDM)

    TRFConnection &RFConnection() const { return *m_connection; }

    /// A stored procedure's parameters, without values. The server is asked once, which halves every later call.
    Parameters procedureParameters(const QString &procedure);

    /// Why the last attempt to connect failed, in the user's words. The login shows and clears it.
    QString ConnectError;

private:
    std::unique_ptr<TRFConnection> m_connection;
    QHash<QString, Parameters> m_procedures;
};

/// The data module in use.
TDM &DM();

/// The user's words for a connection's message "#10060: …"; an unknown message comes back unchanged.
QString connectErrorText(const QString &message);

} // namespace quvex

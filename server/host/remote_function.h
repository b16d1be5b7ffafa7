#pragma once

#include "server/host/host.h"

#include <span>

namespace quvex::server {

/// One call, as a remote function sees it.
struct Request
{
    Host &host;
    const rpc::Record &parameters;
    const std::shared_ptr<const Peer> &peer;
    /// Empty unless the caller takes the reply in parts.
    const Host::ReplyParts &parts;

    const rpc::Value &operator[](QAnyStringView name) const { return parameters[name]; }
    QString text(QAnyStringView name) const { return parameters[name].toText(); }
    /// A session of the account set that the call names, which has the time of one statement for all the call runs.
    AccountSet::Lease database() const { return host.accountSet(text("ConnectionDefName")).callSession(); }
};

struct RemoteFunction
{
    enum Access { WithToken, WithoutToken };

    QLatin1String name;
    rpc::Value (*run)(const Request &request);
    Access access = WithToken;
};

/// The reply to a bad token, and to nothing else.
inline const rpc::Value TokenExpired = false;

std::span<const RemoteFunction> connectionFunctions();
std::span<const RemoteFunction> dataFunctions();
std::span<const RemoteFunction> fileFunctions();

/// A record whose members are named "0", "1", …
template <class List>
rpc::Record numbered(const List &values)
{
    rpc::Record record;
    for (const auto &value : values)
        record.set(QString::number(record.size()), value);
    return record;
}

} // namespace quvex::server

#pragma once

#include "middleware/system/snowflake.h"
#include "platform/rpc/codec.h"
#include "server/host/call_memory.h"
#include "server/host/file_area.h"
#include "server/host/sessions.h"
#include "server/host/traffic.h"
#include "server/installation/account_set.h"

#include <list>

namespace quvex::server {

/// An installation at work: all that the remote functions work on. Thread-safe.
class Host
{
public:
    explicit Host(const Installation &installation);

    const Settings settings;
    const FileArea files;
    Sessions sessions;
    Traffic traffic;
    TSnowflakeIdWorker ids;
    CallMemory callMemory;
    std::list<AccountSet> accountSets;

    /// The largest message of a call: the largest upload and room for the rest.
    qint64 largestCall() const;

    /// Throws when there is none of that name.
    AccountSet &accountSet(const QString &name);

    /// Receives parts of a reply while the function runs, for a caller that takes them. Throws to stop the function.
    using ReplyParts = std::function<void(QByteArray part)>;

    /// Runs a remote function. A failure comes back as an exception value, a bad token as a bare Boolean. What it
    /// decodes and answers is counted against the thread's MemoryBudget; CallMemory::Exhausted passes when there is no
    /// room, since the call then has written nothing.
    rpc::Value answer(const rpc::Call &call, const std::shared_ptr<const Peer> &peer, const ReplyParts &parts = {});
};

} // namespace quvex::server

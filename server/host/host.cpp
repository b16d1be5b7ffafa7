#include "server/host/host.h"

#include "server/host/remote_function.h"

namespace quvex::server {

namespace {

/// What a call may hold beside the largest upload.
constexpr qint64 RoomForStatements = 16 * rpc::Megabyte;
/// What the calls in flight may take together, unless four of the largest need more.
constexpr qint64 LeastCallMemory = 256 * rpc::Megabyte;
constexpr int LargestCallsAtOnce = 4;

qint64 largestCallOf(const Settings &settings)
{
    return settings.uploadLimitMb * rpc::Megabyte + RoomForStatements;
}

const RemoteFunction &functionNamed(const QString &name)
{
    for (const auto functions : {dataFunctions(), connectionFunctions(), fileFunctions()}) {
        if (const auto found = std::ranges::find(functions, name, [](auto &function) { return function.name; });
            found != functions.end())
            return *found;
    }
    throw Error(QString("服务器没有远程函数 %1").arg(name));
}

} // namespace

Host::Host(const Installation &installation)
    : settings(installation.readSettings()), files(installation.fileArea()), sessions(settings.tokenIdleTime),
      callMemory(qMax(LeastCallMemory, LargestCallsAtOnce * largestCallOf(settings)))
{
    ids.WorkerID = 0; // Clients make ids as worker 1.
    for (const QString &name : installation.accountSetNames())
        accountSets.emplace_back(installation, name, settings);
    if (accountSets.empty())
        throw Error(installation.dataDirectory() + " holds no account set");
}

qint64 Host::largestCall() const
{
    return largestCallOf(settings);
}

AccountSet &Host::accountSet(const QString &name)
{
    for (AccountSet &accountSet : accountSets) {
        if (accountSet.name().compare(name, Qt::CaseInsensitive) == 0)
            return accountSet;
    }
    throw Error(QString("账套 %1 不存在，请检查 ...").arg(name));
}

rpc::Value Host::answer(const rpc::Call &call, const std::shared_ptr<const Peer> &peer, const ReplyParts &parts)
{
    try {
        const RemoteFunction &function = functionNamed(call.function);
        if (function.access == RemoteFunction::WithToken
            && !sessions.use(call.parameters["Token"].toText(), call.function))
            return TokenExpired;
        return function.run({*this, call.parameters, peer, parts});
    } catch (const CallMemory::TooLarge &) {
        // Nothing is written before all that a call sends is read, and a result is read in its transaction.
        return rpc::Exception{QString("本次调用的数据或结果过大，超出了服务器为一次调用留出的 %1 MB 内存，没有执行，"
                                      "请缩小范围后再试 ...")
                                  .arg(callMemory.limit() / rpc::Megabyte)};
    } catch (const CallMemory::Exhausted &) {
        throw; // Refused as busy: the others take the rest.
    } catch (const tsql::SqlError &error) {
        if (error.number() != tsql::SqlError::Overflow)
            return rpc::Exception{error.message()};
        // No window can foresee every product and sum of what was typed. Where it overflowed means nothing to a clerk.
        qWarning("%s: %s", qUtf8Printable(call.function), qUtf8Printable(error.message()));
        return rpc::Exception{"数值过大，超出了允许的范围，请检查 ..."};
    } catch (const Error &error) {
        return rpc::Exception{error.message()};
    } catch (const std::exception &error) {
        qWarning("%s failed unexpectedly: %s", qUtf8Printable(call.function), error.what());
        return rpc::Exception{QString("服务器内部错误：") + error.what()};
    }
}

} // namespace quvex::server

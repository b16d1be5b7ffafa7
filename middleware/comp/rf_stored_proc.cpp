#include "middleware/comp/rf_stored_proc.h"

#include "middleware/comp/rf_connection.h"
#include "platform/core/errors.h"

namespace quvex {

bool TRFStoredProc::checkName()
{
    if (StoredProcName.isEmpty())
        throw DatabaseError(objectName() + ".StoredProcName 不能为空");
    return ensureLink();
}

rpc::Record TRFStoredProc::procedureRecord() const
{
    return {{"PackageName", PackageName}, {"StoredProcName", StoredProcName}, {"Overload", overload}};
}

void TRFStoredProc::Prepare()
{
    SetPrepared(false);
    if (!checkName())
        return;
    if (const rpc::Value reply = callPrepare("PrepareStoredProc", procedureRecord()); reply.isException())
        throw DatabaseError(reply.toText());
}

void TRFStoredProc::Execute()
{
    if (!checkName())
        return;
    if (BeforeExecute)
        BeforeExecute();
    callExecute("ExecStoredProc", procedureRecord());
}

void TRFStoredProc::OpenProc()
{
    if (!checkName())
        return;
    Close();
    callOpen("OpenStoredProc", procedureRecord());
}

void TRFStoredProc::selectProcedure(const QString &name)
{
    bool hasOverload = false;
    overload = name.section(';', 1).toInt(&hasOverload);
    const QString selected = hasOverload ? name.section(';', 0, 0) : name;
    if (selected != std::exchange(StoredProcName, selected))
        Params.clear();
}

void TRFStoredProc::setUpCall(const QString &name, const QVariantList &values, const QList<FieldType> &types,
                              bool isFunction)
{
    Close();
    if (!name.isEmpty())
        selectProcedure(name);
    const bool asksServer = FetchOptions.FetchMeta;
    if (!asksServer && Params.empty()) {
        BindByNumber = true;
        if (isFunction)
            Params.push_back({.name = "Result", .paramType = ptResult});
        Params.resize(Params.size() + size_t(values.size()));
    }
    applyPositionsAndTypes(types);
    if (asksServer && (isFunction || !values.isEmpty()))
        Prepare();

    auto parameter = Params.begin();
    for (const QVariant &value : values) {
        if (parameter != Params.end() && parameter->paramType == ptResult)
            ++parameter;
        if (parameter == Params.end())
            throwDatabaseError(*this, "参数值多于存储过程 " + StoredProcName + " 的参数");
        (parameter++)->value = value;
    }
    if (!asksServer)
        Prepare();
}

QVariant TRFStoredProc::returnValue() const
{
    // The name is found with and without its "@", so UnifyParams makes no difference here.
    for (const QString name : {"@RETURN_VALUE", "Result"}) {
        if (const Parameter *parameter = Params.find(name))
            return parameter->value;
    }
    return {};
}

void TRFStoredProc::ExecProc(const QString &name, const QVariantList &values, const QList<FieldType> &types)
{
    setUpCall(name, values, types, false);
    Execute();
}

QVariant TRFStoredProc::ExecFunc(const QString &name, const QVariantList &values, const QList<FieldType> &types)
{
    setUpCall(name, values, types, true);
    Execute();
    return returnValue();
}

QVariant TRFStoredProc::OpenFunc(const QString &name, const QVariantList &values, const QList<FieldType> &types)
{
    setUpCall(name, values, types, true);
    OpenProc();
    return returnValue();
}

} // namespace quvex

#pragma once

#include "middleware/comp/rf_custom_dataset.h"

namespace quvex {

/// Calls a stored procedure: name it, Prepare(), set the inputs with ParamByName(), Execute(), read the outputs.
class TRFStoredProc : public TRFCustomDataSet
{
public:
    explicit TRFStoredProc(QObject *owner = nullptr) : TRFCustomDataSet(owner) {}

    QString PackageName;
    QString StoredProcName;
    int overload = 0;
    std::function<void()> BeforeExecute;

    /// Replaces Params by the procedure's own list; values already set by name stay.
    void Prepare() override;
    void Execute();
    /// Runs the procedure and loads the rows that it selects.
    void OpenProc();
    void Open() override { OpenProc(); }

    /// In one step, with the values in the order of the parameters. The name may end in ";" and an overload number;
    /// empty, it stands for StoredProcName.
    void ExecProc(const QString &name = {}, const QVariantList &values = {}, const QList<FieldType> &types = {});
    /// These two return the procedure's return value.
    QVariant ExecFunc(const QString &name = {}, const QVariantList &values = {}, const QList<FieldType> &types = {});
    QVariant OpenFunc(const QString &name = {}, const QVariantList &values = {}, const QList<FieldType> &types = {});

private:
    bool checkName();
    rpc::Record procedureRecord() const;
    void selectProcedure(const QString &name);
    void setUpCall(const QString &name, const QVariantList &values, const QList<FieldType> &types, bool isFunction);
    QVariant returnValue() const;
};

} // namespace quvex

#pragma once

#include "middleware/comp/rf_custom_dataset.h"

namespace quvex {

/// Opens a query or executes a statement on the server.
///
///     dataSet.SetSQL("SELECT * FROM BS_Bank_List WHERE Id = :Id");
///     dataSet.ParamByName("Id").value = id;
///     dataSet.Open();
class TRFDataSet : public TRFCustomDataSet
{
public:
    explicit TRFDataSet(QObject *owner = nullptr) : TRFCustomDataSet(owner) {}

    /// Open() opens the memory table with what it holds, and makes no call.
    bool OfflineMode = false;
    /// The server names the key fields, which become UpdateOptions.KeyFields.
    bool AutoFetchKeyFields = false;
    /// The table named in the statement becomes UpdateOptions.UpdateTableName.
    bool AutoFetchUpdateTableName = true;
    TPagingOptions PagingOptions;
    /// The query that reads one row again, and its parameters. When empty, it is made from table and key fields.
    QString FetchRowSQL;
    Parameters FetchRowParams;

    QString SQL() const { return m_sql; }
    /// Closes the dataset. A new text gets new parameters, one for each ":name".
    void SetSQL(const QString &sql);
    /// The same with the parameters that the caller has made for the text, which is then not searched for them.
    void SetSQL(const QString &sql, Parameters parameters);

    void Open() override;
    void Open(const QString &sql);
    /// With a value, and perhaps a type, for each parameter in order. An empty text stands for SQL().
    void Open(const QString &sql, const QVariantList &values, const QList<FieldType> &types = {});
    void Refresh() { Open(); }
    void Prepare() override;

    void Execute(bool withTransaction = true) { ExecSQL(QString(), withTransaction); }
    /// Runs `sql` (SQL() when empty) with Params, without storing it. Returns the number of rows changed, or -1.
    int ExecSQL(const QString &sql, bool withTransaction = true);
    int ExecSQL(const QString &sql, const QVariantList &values, bool withTransaction);
    int ExecSQL(const QString &sql, const QVariantList &values, const QList<FieldType> &types, bool withTransaction);
    /// Runs SQL() with the option DirectExecute.
    int ExecSQLDirect(bool withTransaction, bool direct);

    /// The rows of all pages.
    int RowCount() const { return m_rowCount; }
    int PageCount() const { return m_pageCount; }
    void FirstPage() { openPage(0); }
    void LastPage() { openPage(qMax(0, m_pageCount - 1)); }
    void NextPage();
    void PriorPage();
    qint64 RecordsetSize() const override;

    /// Reads the current row again, or removes it when the server has it no more. Does nothing while changes are
    /// pending. Neither this nor RefreshNewRow() does anything without rows, logs a change, or runs an editing event.
    void RefreshRow();
    /// Appends the row that FetchRowSQL reads, and makes it current.
    void RefreshNewRow();

private:
    friend class TRFConnection;

    void readReplyDetails(const rpc::Value &record) override;
    void requireText(const QString &sql) const;
    rpc::Record queryRecord();
    void assignValues(const QString &sql, const QVariantList &values, const QList<FieldType> &types);
    void openPage(int index);
    QString rowSql() const;
    void fetchRow(const std::function<void(const DataRow &own, NamedValues fetched)> &take);

    QString m_sql;
    QString m_parsedSql;
    size_t m_parsedParamCount = 0;
    int m_rowCount = 0;
    int m_pageCount = 0;
};

/// The name behind the first FROM; empty when there is none.
QString tableNameIn(const QString &sql);

} // namespace quvex

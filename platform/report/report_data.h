#pragma once

#include <QMap>
#include <QVariant>

#include <functional>
#include <memory>

namespace quvex {
class DataRow;
class MemoryTable;
} // namespace quvex

namespace quvex::report {

struct Function
{
    QString name;
    int argumentCount = 0; ///< Negative for any number.
    std::function<QVariant(const QVariantList &)> call;
    QString declaration; ///< These three are what the designer shows of it.
    QString description;
    QString category;
};

/// Everything that a window hands to a template. Templates match all names without regard to case.
struct ReportData
{
    struct Dataset
    {
        QString name;
        std::shared_ptr<const MemoryTable> rows;
    };

    /// Takes a copy of the table's visible rows, in its order, in place of an earlier dataset of that name.
    /// The first dataset is the one that a template reads when it names none.
    void setDataset(const QString &name, const MemoryTable &table);
    /// A dataset of this one row.
    void setDataset(const QString &name, const DataRow &row);

    QList<Dataset> datasets;
    /// Values, never expressions: a quote or a bracket in a text is printed as it is.
    QVariantMap variables;
    QList<Function> functions;
    /// Pages, bands and objects by name, and check boxes by name. Names that the template lacks are ignored.
    QMap<QString, bool> visible;
    QMap<QString, bool> checked;
};

} // namespace quvex::report

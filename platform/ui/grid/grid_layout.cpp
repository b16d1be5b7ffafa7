// A DataGrid's layout as JSON, for whoever keeps it from one day to the next.

#include "platform/ui/grid/data_grid_p.h"

namespace quvex {

QByteArray DataGrid::saveLayout() const
{
    QJsonArray columns;
    for (const ColumnPtr &column : d->columns) {
        if (!column->selector)
            columns.append(QJsonObject{{"name", column->name}, {"width", column->width}, {"visible", column->visible}});
    }
    QJsonArray sorting;
    for (const GridRows::SortColumn &sorted : std::as_const(d->rows.sorting))
        sorting.append(QJsonObject{{"name", sorted.name}, {"descending", sorted.descending}});
    QJsonObject filters;
    for (const auto &[name, texts] : d->rows.filters.asKeyValueRange())
        filters.insert(name, QJsonArray::fromStringList(texts.values()));
    const QJsonObject layout{{"columns", columns},
                             {"userSized", d->userSized},
                             {"sorting", sorting},
                             {"groups", QJsonArray::fromStringList(d->rows.groups)},
                             {"filters", filters}};
    return QJsonDocument(layout).toJson(QJsonDocument::Compact);
}

static void restoreColumns(ColumnList &columns, const QJsonArray &stored)
{
    constexpr int widestColumn = 4000;
    ColumnList named;
    for (const QJsonValue entry : stored) {
        const ColumnPtr column = columns.find(entry["name"].toString());
        if (!column || column->selector || named.indexOf(column) >= 0)
            continue;
        named.push_back(column);
        column->width = std::clamp(entry["width"].toInt(), 0, widestColumn);
        if (!column->internal && !column->shownByProgram)
            column->visible = entry["visible"].toBool(true);
    }
    auto next = named.begin();
    for (ColumnPtr &place : columns) {
        if (named.indexOf(place) >= 0)
            place = *next++;
    }
}

bool DataGrid::restoreLayout(const QByteArray &layout)
{
    const QJsonObject stored = QJsonDocument::fromJson(layout).object();
    if (!stored["columns"].isArray())
        return false;
    d->userLayout = layout;
    d->userSized = stored["userSized"].toBool();
    restoreColumns(d->columns, stored["columns"].toArray());
    d->invalidate(Private::Columns | Private::Widths);

    // What the user may not change, a stored layout may not change either.
    if (d->features.testFlag(Sorting)) {
        d->rows.sorting.clear();
        for (const QJsonValue entry : stored["sorting"].toArray())
            d->rows.sorting.append({entry["name"].toString(), entry["descending"].toBool()});
    }
    if (d->features.testFlag(Grouping))
        d->rows.groups = stored["groups"].toVariant().toStringList();
    if (d->features.testFlag(Filtering)) {
        d->rows.filters.clear();
        const QJsonObject filters = stored["filters"].toObject();
        for (const QString &name : filters.keys()) {
            const QStringList texts = filters[name].toVariant().toStringList();
            if (hasColumn(name))
                d->rows.filters.insert(name, {texts.begin(), texts.end()});
        }
    }
    d->viewChanged();
    return true;
}

void DataGrid::forgetLayout()
{
    d->userLayout.clear();
}

} // namespace quvex

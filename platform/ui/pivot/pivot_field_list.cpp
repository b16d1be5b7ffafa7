/*
 * Shows the fields of a pivot grid in five lists, one for each area, and lets the user move and
 * filter them. The lists keep no fields of their own: a gesture becomes a call to the shared grid,
 * which rebuilds its table and emits fieldsChanged, and at that signal every list fills itself
 * anew from the grid. Moves are put off to the event loop, because the refill deletes the items
 * that a list is still working with. The lists hold a plain pointer to the grid, so it must
 * outlive their use.
 */
#include "platform/ui/pivot/pivot_field_list.h"

#include "platform/ui/grid/check_list_popup.h"
#include "platform/ui/guard.h"
#include "platform/ui/pivot/pivot_grid.h"
#include "platform/ui/skin.h"

#include <QCollator>
#include <QGridLayout>
#include <QListWidget>

namespace quvex {

namespace {
struct AreaInfo
{
    PivotArea area;
    const char *name;
    const char *title;
};
// The waiting fields must come first: PivotFieldList gives entry 0 the full width and lays out the
// rest in pairs.
constexpr AreaInfo areas[] = {{PivotArea::None, "availableFields", "可选字段"},
                              {PivotArea::Filter, "filterArea", "筛选区域"},
                              {PivotArea::Columns, "columnArea", "列区域"},
                              {PivotArea::Rows, "rowArea", "行区域"},
                              {PivotArea::Data, "dataArea", "数据区域"}};

// No item gives an empty name, which as `beforeField` means the end of the area.
QString fieldOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

class AreaList : public QListWidget
{
public:
    AreaList(PivotGrid *pivot, const AreaInfo &info) : m_pivot(pivot), m_area(info.area)
    {
        setObjectName(info.name);
        setDragDropMode(DragDrop);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the size hints ignored, the stretch factors of the layout share out the space,
        // whatever the lists contain.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        connect(pivot, &PivotGrid::fieldsChanged, this, &AreaList::showFields);
        // Activating a field that is in an area opens its filter. A waiting one joins Data if its
        // column is numeric, and Rows if it is not or if the table lacks it.
        connect(this, &QListWidget::itemActivated, this, [this](const QListWidgetItem *item) {
            const QString field = fieldOf(item);
            const MemoryTable &source = m_pivot->source();
            if (m_area != PivotArea::None)
                showFilter(field);
            else
                move(field,
                     source.hasField(field) && isNumeric(source.field(field).type) ? PivotArea::Data : PivotArea::Rows);
        });
        showFields();
    }

protected:
    void dropEvent(QDropEvent *event) override
    {
        const auto *from = dynamic_cast<AreaList *>(event->source());
        if (!from)
            return;
        // Half a row further down, the item under the point is the one below the nearest gap. With
        // rows 20 high, a drop at y 25 looks at 35 and goes before row 1; a drop at 35 looks at 45
        // and goes before row 2. Below the last row there is no item, so the field goes to the
        // end. An empty list reports -1 as its row height, hence the max.
        const QPoint nearestGap = event->position().toPoint() + QPoint(0, std::max(0, sizeHintForRow(0)) / 2);
        move(fieldOf(from->currentItem()), m_area, fieldOf(itemAt(nearestGap)));
        // As a copy, so that the other list removes nothing: all lists are filled anew.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The base class is not called, so its drag state is reset here.
        setState(NoState);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        const QString field = fieldOf(currentItem());
        if (field.isEmpty())
            return;
        // popup() returns at once, so the actions hold copies of what they need and the menu
        // deletes itself when it closes.
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const AreaInfo &info : areas) {
            if (info.area != m_area)
                menu->addAction(QString("移到") + info.title, this, [=, this] { move(field, info.area); });
        }
        if (m_area != PivotArea::None) {
            menu->addSeparator();
            menu->addAction("筛选 ...", this, [=, this] { showFilter(field); });
        }
        menu->popup(event->globalPos());
    }

private:
    void showFields()
    {
        PivotFields fields = m_pivot->fields();
        fields.removeIf([this](const PivotField &field) { return field.area != m_area; });
        // Only the waiting fields are sorted; in the other lists the order is the grid's, since it
        // decides the nesting.
        if (m_area == PivotArea::None)
            std::ranges::sort(fields, QCollator(QLocale(QLocale::Chinese, QLocale::China)), &PivotField::caption);
        clear();
        for (const PivotField &field : std::as_const(fields)) {
            auto *item = new QListWidgetItem(field.caption, this);
            item->setData(Qt::UserRole, field.field);
            if (!field.excluded.isEmpty()) {
                item->setText(field.caption + " (已筛选)");
                item->setForeground(currentSkin().accent);
            }
        }
    }

    /// Later, because the list that was clicked or dragged from is about to be filled anew.
    void move(const QString &field, PivotArea area, const QString &beforeField = {})
    {
        // All is captured by copy, as the caller has returned when the timer fires. With the list
        // as context, the call is dropped if the list is destroyed first.
        QTimer::singleShot(0, this, [=, this] { guarded([&] { m_pivot->moveField(field, area, beforeField); }); });
    }

    void showFilter(const QString &field)
    {
        const QStringList values = pivotValues(m_pivot->source(), field);
        const QSet<QString> excluded = std::ranges::find(m_pivot->fields(), field, &PivotField::field)->excluded;
        QList<CheckListItem> items;
        for (const QString &value : values)
            items.append({value, !excluded.contains(value.toCaseFolded())});
        showCheckListPopup(this, visualItemRect(currentItem()), items, true, [=, this](const QList<int> &ticked) {
            QStringList unticked;
            for (int index = 0; index < values.size(); ++index) {
                // The search needs `ticked` in ascending order. Of four values with 0 and 2
                // ticked, values 1 and 3 are excluded.
                if (!std::ranges::binary_search(ticked, index))
                    unticked.append(values[index]);
            }
            m_pivot->excludeValues(field, unticked);
        });
    }

    PivotGrid *m_pivot;
    PivotArea m_area;
};
} // namespace

PivotFieldList::PivotFieldList(PivotGrid *pivot, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel("将字段拖到下方区域；双击区域中的字段可筛选"), 0, 0, 1, 2);
    layout->addWidget(new AreaList(pivot, areas[0]), 1, 0, 1, 2);
    layout->setRowStretch(1, 2);
    for (int index = 0; const AreaInfo &info : std::span(areas).subspan(1)) {
        // A title and its list take two rows: indexes 0 and 1 give row 2, indexes 2 and 3 give row
        // 4, so the lists stand in rows 3 and 5.
        const int row = 2 + index / 2 * 2;
        layout->addWidget(new QLabel(info.title), row, index % 2);
        layout->addWidget(new AreaList(pivot, info), row + 1, index % 2);
        layout->setRowStretch(row + 1, 1);
        layout->setColumnStretch(index++ % 2, 1);
    }
}

} // namespace quvex

#include "platform/ui/grid/check_list_popup.h"

#include "platform/data/memory_table.h"
#include "platform/ui/buttons.h"
#include "platform/ui/drop_down.h"
#include "platform/ui/grid/data_grid.h"

namespace quvex {

namespace {
class CheckListPopup : public QFrame
{
public:
    CheckListPopup(QWidget *owner, const QList<CheckListItem> &items, bool searchNarrows,
                   std::function<void(const QList<int> &)> accepted)
        : QFrame(owner, Qt::Popup), m_searchNarrows(searchNarrows), m_accepted(std::move(accepted))
    {
        setObjectName("checkListPopup");
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::StyledPanel);
        std::vector columns{DataColumn(FieldType::Boolean), DataColumn(FieldType::Text)};
        for (const CheckListItem &item : items) {
            columns[0].append(item.ticked);
            columns[1].append(item.text.isEmpty() ? "(空白)" : item.text);
        }
        m_items.load({{"Ticked", FieldType::Boolean}, {"Text", FieldType::Text}}, std::move(columns));

        m_list = new DataGrid("checkList", &m_items, {col("Ticked", "").tick(), col("Text", "全选")});
        m_list->setSelection(DataGrid::Selection::Row);
        m_list->fixRowOrder();
        m_list->disable(DataGrid::ColumnMoving | DataGrid::ColumnChooser);
        m_list->showFindPanel();

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget((new Button("确定", [this] { accept(); }))->primary());
        buttons->addWidget(new Button("取消", [this] { close(); }));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(m_list);
        layout->addLayout(buttons);
        resize(260, 360);
        m_list->findChild<QLineEdit *>("findBox")->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            accept();
        else
            QFrame::keyPressEvent(event);
    }

private:
    void accept()
    {
        QList<int> ticked;
        for (const DataRow &row : m_searchNarrows ? m_list->shownRows() : m_items.rows()) {
            if (row.flag("Ticked"))
                ticked.append(row.index());
        }
        close();
        m_accepted(ticked);
    }

    MemoryTable m_items;
    DataGrid *m_list;
    bool m_searchNarrows;
    std::function<void(const QList<int> &)> m_accepted;
};
} // namespace

void showCheckListPopup(QWidget *owner, const QRect &under, const QList<CheckListItem> &items, bool searchNarrows,
                        std::function<void(const QList<int> &)> accepted)
{
    auto *popup = new CheckListPopup(owner, items, searchNarrows, std::move(accepted));
    popup->setGeometry(dropDownPlace(popup->size(), owner, under));
    popup->show();
}

} // namespace quvex

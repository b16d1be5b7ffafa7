#pragma once

#include <QList>
#include <QString>

#include <functional>

class QRect;
class QWidget;

namespace quvex {

struct CheckListItem
{
    QString text;
    bool ticked = false;
};

/// Opens a list of check boxes with a search box, which serves as a column's filter and as the column chooser.
/// On "确定", `accepted` gets the positions of the items that are ticked. With `searchNarrows`, items that the search
/// hides count as not ticked.
void showCheckListPopup(QWidget *owner, const QRect &under, const QList<CheckListItem> &items, bool searchNarrows,
                        std::function<void(const QList<int> &)> accepted);

} // namespace quvex

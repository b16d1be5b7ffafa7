/*
 * Fills drop-down lists from queries and switches the controls of a container on or off.
 */
#include "shell/helpers/controls.h"

#include "platform/ui/choice_editors.h"
#include "shell/helpers/sql.h"

namespace quvex {

void FillComboFromSql(Combo *combo, const Sql &sql, bool force, bool addEmptyFirst)
{
    // The query runs before setItems() is called, so an exception from it leaves the list
    // untouched.
    if (force || combo->count() == 0)
        combo->setItems(itemsOf(sql, addEmptyFirst)());
}

std::function<QStringList()> itemsOf(const Sql &sql, bool addEmptyFirst)
{
    // The query is copied into the function and runs anew at each call.
    return [=] { return QStringList(addEmptyFirst ? 1 : 0, QString()) + queryTexts(sql); };
}

void SetChildControlsEnabled(QWidget *container, bool enabled)
{
    // Deeper controls follow their parents.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

} // namespace quvex

/*
 * Gets a window to show rows, pressing its query button if its visible grids are empty, and counts
 * them.
 */
#include "benchmarks/default_rows.h"

#include "platform/ui/grid/data_grid.h"

namespace quvex::bench {
namespace {

int shownRows(const QWidget *window)
{
    int rows = 0;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (auto *grid = dynamic_cast<DataGrid *>(child); grid && grid->isVisible())
            rows += test::GridDriver(grid).rowCount();
    }
    return rows;
}

QAbstractButton *queryButton(const QWidget *window)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Spaces are removed first, so a caption spaced out as "查 询" matches too.
        if (button->isVisible() && button->isEnabled() && button->text().remove(u' ').startsWith("查询"))
            return button;
    }
    return nullptr;
}

} // namespace

int showDefaultRows(test::Window &window)
{
    test::settle();
    if (QAbstractButton *button = queryButton(window.widget()); button && shownRows(window.widget()) == 0)
        button->click();
    // The click may have set off more work, which has to settle before the rows are counted.
    test::settle();
    window.widget()->repaint();
    return shownRows(window.widget());
}

} // namespace quvex::bench

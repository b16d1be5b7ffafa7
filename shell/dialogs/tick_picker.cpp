/*
 * Lays out a grid with a tick column, optional filters and two buttons, and gives back the ticked
 * rows. offer() must come before pick(), since it stores the query, builds the content and runs
 * the first search; each later search asks for the query again and so sees the current filters.
 */
#include "shell/dialogs/tick_picker.h"

#include "platform/core/errors.h"

namespace quvex {

namespace {

constexpr char tickField[] = "Flag";

} // namespace

TickPicker::TickPicker(QWidget *owner, const QString &name, const QString &caption) : Form(owner, name, caption)
{
    setDesignedSize(960, 540);
}

void TickPicker::offer(const Offer &offer)
{
    m_query = offer.query;
    grid->addColumn(col(tickField, "选择").tick());
    for (const GridColumn &column : offer.columns)
        grid->addColumn(column);
    grid->sumOnlyTicked(tickField);

    // The warning and the check are copied into the handler, which runs after offer() has
    // returned.
    Button *ok = okButton(offer.okName, offer.okCaption, [this, warning = offer.nothingTicked, check = offer.check] {
        // A value still being typed must reach the dataset before the ticked rows are read.
        if (!grid->commitEdit())
            throw Abort();
        const std::vector<DataRow> rows = ticked();
        if (rows.empty() && !warning.isEmpty())
            refuseWithWarning(warning, grid);
        if (check)
            check(rows);
    });

    Column content;
    if (!offer.filters.children.empty()) {
        content.add(Flow(offer.filters).add(button(offer.queryName, "查 询(&Q)", [this] { search(); })));
        // Enter in a filter means "search", not "confirm".
        for (Editor *filter : editorsIn(offer.filters)) {
            // A filter that brings its own Enter handler keeps it.
            if (!filter->hasHandler(Editor::Event::Enter))
                filter->addHandler(Editor::Event::Enter, [this] { search(); });
        }
    }
    setContent(content.add(grid).add(Row{offer.footer, Stretch{}, ok, cancelButton("btnClose", offer.cancelCaption)}));
    search();
}

void TickPicker::search()
{
    const auto batch = dsList.batchUpdate();
    dsList.open(m_query());
    if (!dsList.hasField(tickField))
        dsList.addField({.name = tickField, .type = FieldType::Boolean, .calculated = true});
}

std::vector<DataRow> TickPicker::pick()
{
    return showModal() ? ticked() : std::vector<DataRow>();
}

std::vector<DataRow> TickPicker::ticked() const
{
    return dsList.ticked(tickField);
}

} // namespace quvex

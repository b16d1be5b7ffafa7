/*
 * Turns a template and its data into the pages of a document. A `<page>` whose condition holds is
 * first read into a list of bands and tables, which are then printed in order through one
 * PageFlow. The Scope, with its cursors and page numbers, is shared by the whole run. If an
 * expression read the total number of pages and there is more than one, the run is repeated with
 * the true number.
 */
#include "platform/report/layout/layout.h"

#include "platform/report/layout/functions.h"
#include "platform/report/layout/table_printer.h"

namespace quvex::report {

namespace {

/// A band that is printed once, in its turn among the tables.
struct Band
{
    Element element;
    bool newPage;
};
using Section = std::variant<Band, Table>;

/// The height of the bands that follow a table on its sheet.
double heightOfFollowing(std::span<const Section> sections, double width)
{
    double height = 0;
    for (const Section &section : sections) {
        const Band *band = std::get_if<Band>(&section);
        // A table, or a band that begins its own sheet, ends the run, since neither has to share
        // the sheet.
        if (!band || band->newPage)
            break;
        height += band->element.layOut(width).height;
    }
    return height;
}

void printBand(const Band &band, PageFlow &flow)
{
    // Measured before any sheet is opened or ended, so a band without height leaves the flow
    // untouched.
    const double height = band.element.layOut(flow.width()).height;
    if (height <= 0)
        return;
    if (band.newPage)
        flow.endSheet();
    flow.keepTogether(height);
    flow.beginSheet();
    // Laid out again, because beginSheet() may just have raised the page number that the band
    // shows.
    flow.put(band.element.layOut(flow.width()));
}

void printPage(const Node &page, Surroundings around, Document &document)
{
    // Stands before the flow and the sections are built, so that bare names in headers, footers,
    // bands and tables are looked for in the page's dataset first.
    const Scope::Within within(around.scope, page.get("data"), page.line);
    around.style = around.style.with(withClassAttributes(page, around.source.root));
    PageFlow flow(page, around, document);

    std::vector<Section> sections;
    for (const Node &child : page.children) {
        if (child.tag == "table")
            sections.emplace_back(Table(child, around));
        else if (child.tag == "band" || child.tag == "summary")
            sections.emplace_back(Band{Element(child, around), child.flag("newPage")});
    }
    // Printing starts when the list is complete, so a table can be told how much room the bands
    // after it need.
    for (size_t index = 0; index < sections.size(); ++index) {
        if (const Table *table = std::get_if<Table>(&sections[index]))
            printTable(*table, flow, heightOfFollowing(std::span(sections).subspan(index + 1), flow.width()));
        else
            printBand(std::get<Band>(sections[index]), flow);
    }
    flow.finish();
}

Document printPages(const Template &source, Scope &scope)
{
    const Surroundings around{source, scope, Style().with(withClassAttributes(source.root, source.root))};
    Document document;
    for (const Node &page : source.root.children) {
        if (page.tag != "page")
            continue;
        const Expression condition = around.condition(page);
        if (!condition || isTrue(condition()))
            printPage(page, around, document);
    }
    // Reached when the conditions left out each page: one blank sheet in the size of the first
    // `<page>`, which the template must have.
    if (document.pages.empty())
        document.pages.push_back({.size = Paper::of(*source.root.child("page")).size});
    return document;
}

} // namespace

Document layOutReport(const Template &source, const ReportData &data, MissingNames missing)
{
    try {
        Scope scope(data, missing == MissingNames::AreErrors ? Scope::Mode::Strict : Scope::Mode::Lenient);
        // One page is assumed at first, which spares a short report the second run.
        scope.totalPages = 1;
        Document document = printPages(source, scope);
        // The number of pages is known only now.
        scope.totalPages = int(document.pages.size());
        // Expressions read totalPages when they are called, so a report of 3 pages is laid out
        // once with 1 and again with 3.
        if (scope.totalPagesRead && scope.totalPages > 1)
            document = printPages(source, scope);
        return document;
    } catch (const TemplateError &error) {
        // Without a file name there is nothing to add, so the error goes on as it is.
        if (source.path.isEmpty())
            throw;
        throw Error(QString("【%1】%2").arg(QFileInfo(source.path).fileName(), error.message()));
    }
}

} // namespace quvex::report

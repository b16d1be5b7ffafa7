/*
 * Works out the sheet of a `<page>` from its attributes, and can write it back in a form that of()
 * reads again. The size is either a known name or two sides such as "100x150".
 */
#include "platform/report/layout/paper.h"

#include "platform/report/layout/style.h"

namespace quvex::report {

namespace {

constexpr double SmallestPrintable = 5;

QSizeF sizeOf(const Node &page)
{
    const QString name = page.get("paper", "A4");
    for (const auto &[known, size] : Paper::namedSizes()) {
        if (known == name)
            return size;
    }
    // "100x150" becomes "100 150", so that numbersOf() can read it. A missing side counts as 0,
    // which the size check in of() then refuses.
    const Node spaced{.attributes = {{"paper", QString(name).replace('x', ' ')}}, .line = page.line};
    const QList<double> sides = numbersOf(spaced, "paper");
    return {sides.value(0), sides.value(1)};
}

} // namespace

Paper Paper::of(const Node &page)
{
    const QList<double> given = numbersOf(page, "margins");
    // Missing margins follow those given: "15" means 15 all round, and "15 20" means 15 left and
    // right, 20 above and below.
    const double left = given.value(0, 10);
    const double top = given.value(1, left);
    Paper paper{sizeOf(page), {left, top, given.value(2, left), given.value(3, top)}};
    paper.columnCount = std::clamp(int(page.number("columns", 1)), 1, 20);
    // Turned before the check below, so the margins apply to the sheet as it lies.
    if (page.flag("landscape"))
        paper.size.transpose();
    if (paper.printable().width() < SmallestPrintable || paper.printable().height() < SmallestPrintable)
        throw TemplateError(page, "纸张太小或页边距太大");
    return paper;
}

void Paper::writeTo(Node &page) const
{
    // The size is written as it lies, A4 landscape as "297x210"; a remaining flag would turn it
    // once more when read.
    page.remove("landscape");
    page.set("paper", QString("%1x%2").arg(size.width()).arg(size.height()));
    page.set("margins",
             QString("%1 %2 %3 %4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom()));
}

const QList<std::pair<QString, QSizeF>> &Paper::namedSizes()
{
    static const QList<std::pair<QString, QSizeF>> sizes{
        {"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}, {"B5", {176, 250}}};
    return sizes;
}

} // namespace quvex::report

/*
 * Turns a composition, whose element columns vary, into a table with fixed columns that a report
 * template can name. Whatever follows the leading columns counts as an element, so no element is
 * named in the code.
 */
#include "delivery/certificates/composition.h"

namespace quvex::delivery {

namespace {

// SteelCode, 硬度 and SteelId stand before the elements. A further leading column in the procedure's
// result would be taken for an element unless this number changes too.
constexpr int LeadingColumns = 3;
constexpr int ElementsPerRow = 20;

} // namespace

QStringList elementsOf(const MemoryTable &composition)
{
    QStringList elements;
    for (const Field &field : composition.fields().mid(LeadingColumns))
        elements << field.name;
    return elements;
}

void tabulateComposition(const MemoryTable &composition, MemoryTable &table)
{
    Fields fields = {{"SteelCode"}, {"Hardness"}};
    for (int place = 1; place <= ElementsPerRow; ++place)
        fields << Field{"Title" + QString::number(place)} << Field{"Text" + QString::number(place)};
    table.create(fields);

    const QStringList elements = elementsOf(composition);
    for (const DataRow &steel : composition) {
        const NamedValues named = {{"SteelCode", steel.text("SteelCode")}, {"Hardness", steel.text("硬度")}};
        DataRow row = table.append(named);
        for (int index = 0; index < elements.size(); ++index) {
            // With 23 elements, index 20 starts a second row that fills Title1 to Title3. Exactly
            // 20 stay in one row, and index 0 uses the row already appended.
            if (index > 0 && index % ElementsPerRow == 0)
                row = table.append(named);
            const QString place = QString::number(index % ElementsPerRow + 1);
            row.set({{"Title" + place, elements[index]}, {"Text" + place, steel.text(elements[index])}});
        }
    }
}

} // namespace quvex::delivery

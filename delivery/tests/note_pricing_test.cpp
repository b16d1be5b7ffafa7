/*
 * Compares the amounts that the database works out for a note with those of reprice(), which
 * recalculates the same lines in the program. The lines are read once, their stored amounts are
 * kept as text, and the rows are then recalculated in place. Tests that run through several
 * deliveries delete each note again, so that its pieces can go onto the next.
 */
#include "delivery/note/note_rules.h"
#include "delivery/note/note_store.h"
#include "delivery/tests/note_fixture.h"

namespace quvex::test {
namespace {

using namespace delivery;

using NotePricing = NoteStory;

QStringList amountsOf(const Rows &lines)
{
    // Labelled with line and field, a failed comparison names the amount that differs.
    QStringList amounts;
    for (const DataRow &line : lines) {
        for (const char *field : {"MAmt", "PAmt", "HAmt", "LineAmt", "MergeAmt"})
            amounts << QString("line %1 %2 %3").arg(line.text("SortNo"), field, line.text(field));
    }
    return amounts;
}

// The units and net weights give 2 x 2 x 3 x 2 x 2 = 48 lines. The first 24 stand alone; the
// others pair up by integer division, 25 and 26 as T13, with equal units but net weights of 0 and
// 8.25. Two lines of 10.75 kg share a MergeWeight of 21.5.
TEST_F(NotePricing, TheEditorAndTheServerAgreeOnEveryAmount)
{
    // Every combination of units, alone and weighed in pairs, with prices and weights that land on halves.
    const qint64 noteId = clerk
                              .value(known + R"(
        INSERT INTO DV_Delivery_Head (DeliveryNo, CustId) VALUES ('DT-1', @Cust);
        DECLARE @Note BIGINT = SCOPE_IDENTITY();
        WITH Cases AS (
            SELECT ROW_NUMBER() OVER (ORDER BY Batch.IsMerge, M.Unit, P.Unit, H.Unit, Net.Kg) AS N,
                   Batch.IsMerge, M.Unit AS MUnit, P.Unit AS PUnit, H.Unit AS HUnit, Net.Kg
            FROM (VALUES (0), (1)) Batch (IsMerge)
            CROSS JOIN (VALUES ('Kg'), ('件')) M (Unit)
            CROSS JOIN (VALUES ('Kg'), ('件'), ('平方')) P (Unit)
            CROSS JOIN (VALUES ('Kg'), ('件')) H (Unit)
            CROSS JOIN (VALUES (0), (8.25)) Net (Kg))
        INSERT INTO DV_Delivery_Line (
            HeadId, SortNo, LineId, Qty, Weight, LLWeight, NetWeight, PArea,
            MPrice, MUnit, PPrice, PUnit, HPrice, HUnit,
            OtherAmt, IsMerge, MergeTag, MergeWeight)
        SELECT @Note, N, 1, 3, 10.75, 9.125 + N, Kg, 0.1225 * N, 12.3, MUnit, 2.5 + N * 0.14, PUnit, 4.1, HUnit,
               N % 3 * 10.25, IsMerge, IIF(IsMerge = 1, CONCAT('T', (N + 1) / 2), ''), IsMerge * 21.5
        FROM Cases;
        SELECT @Note)")
                              .toLongLong();

    const QStringList bases{"理论", "实重", "毛重", "净理论", "按合同"};
    for (const int digits : {0, 1, 2}) {
        for (int basis = 0; basis < bases.size(); ++basis) {
            // The offset of 2 gives processing and heat treatment different bases in each round,
            // and lets each of the five serve for both: basis 3 pairs 净理论 with 理论.
            const PriceTerms terms{digits, bases[basis], bases[(basis + 2) % bases.size()]};
            execute(R"(
                UPDATE BS_Customer_List SET MoneyDigit = :digits, PWtType = :processing, HWtType = :heat
                WHERE CustNumber = 'T001';
                EXEC Sp_Delivery_Price :id)",
                    {{"digits", digits},
                     {"processing", terms.processingWeight},
                     {"heat", terms.heatWeight},
                     {"id", noteId}});

            // Qualified, because the fixture's own query() would hide it.
            const Rows lines = quvex::query(noteLines(noteId));
            ASSERT_EQ(lines.size(), 48);
            const QStringList stored = amountsOf(lines);
            // These amounts are spoilt on all lines before the first is recalculated, so one that
            // reprice() fails to write cannot pass as correct.
            for (const DataRow &line : lines)
                line.set({{"MAmt", -1}, {"PAmt", -1}, {"HAmt", -1}, {"LineAmt", -1}});
            for (const DataRow &line : lines)
                reprice(line, terms);
            ASSERT_EQ(amountsOf(lines), stored) << digits << " digits, basis " << basis;
        }
    }
}

TEST_F(NotePricing, ANewNoteChargesTheWeightOfItsWeightType)
{
    complete(3); // 30 kg in theory, 27 without allowances, 30.9 on the scale
    // 77.7 kg for 7 pieces are 11.1 each, so the 毛重 of 3 pieces is 33.3.
    clerk.sql(known + R"(
        INSERT INTO OE_KL_Complete (QuoId, LineId, Qty, Weight)
        SELECT HeadId, Id, 7, 77.7 FROM OP_Quotation_Line WHERE HeadId = @Quo AND LineNo = 1)");
    // LineAmt adds the fees of 60: 300 + 60 + 150 + 60 = 570. In the fourth case the material
    // keeps the 30.9 kg of the scale, while processing and heat treatment follow the customer's 理论
    // of 30 kg.
    const struct
    {
        const char *line, *customer, *expected;
    } cases[] = {{"理论", "按合同", "30.000|300.00|60.00|150.00|570.00"},
                 {"理论", "净理论", "27.000|270.00|54.00|135.00|519.00"},
                 {"实重", "按合同", "30.900|309.00|61.80|154.50|585.30"},
                 {"实重", "理论", "30.900|309.00|60.00|150.00|579.00"},
                 {"毛重", "毛重", "33.300|333.00|66.60|166.50|626.10"}};
    for (const auto &test : cases) {
        clerk.sql(known
                  + QString(R"(
            UPDATE OP_Quotation_Line SET WtType = '%1' WHERE HeadId = @Quo;
            UPDATE BS_Customer_List SET MWtType = '%2', PWtType = '%2', HWtType = '%2' WHERE Id = @Cust)")
                        .arg(test.line, test.customer));
        const DataRow note = queryRow(noteList({"H.DeliveryNo = :no", {{"no", deliver()}}}));
        EXPECT_EQ(
            clerk.sql("SELECT Weight, MAmt, PAmt, HAmt, LineAmt FROM DV_Delivery_Line WHERE SortNo = 1 AND HeadId = "
                      + note.text("Id")),
            test.expected);

        const Rows lines = quvex::query(noteLines(note.id()));
        const QStringList stored = amountsOf(lines);
        for (const DataRow &line : lines)
            reprice(line, PriceTerms::of(note));
        EXPECT_EQ(amountsOf(lines), stored);
        // Frees the 3 pieces for the next case; a refusal ends the test, since deliver() would
        // find nothing more to take.
        ASSERT_FALSE(deleteNote(note).refused());
    }
}

// 7 pieces at 17.556 come to 122.892, hence 122.89; a price rounded to 17.56 would give 122.92. At
// 2.55 a metre, 7.14 m cost 18.207, which is 2.601 for each of 7 pieces.
TEST_F(NotePricing, AMachiningPriceKeepsItsDecimalsOnTheNote)
{
    // A price that two rules make up, and one per metre that the note turns into one per piece.
    const struct
    {
        const char *price, *unit, *area, *expected;
    } cases[] = {{"17.556", "件", "0", "17.5560|件|122.89"}, {"2.55", "米", "7.14", "2.6010|件|18.21"}};
    complete(7);
    for (const auto &test : cases) {
        clerk.sql(known
                  + QString("UPDATE OP_Quotation_Line SET PPrice = %1, PUnit = '%2', PArea = %3 "
                            "WHERE HeadId = @Quo AND LineNo = 1")
                        .arg(test.price, test.unit, test.area));
        const DataRow note = queryRow(noteList({"H.DeliveryNo = :no", {{"no", deliver()}}}));
        EXPECT_EQ(clerk.sql("SELECT PPrice, PUnit, PAmt FROM DV_Delivery_Line WHERE SortNo = 1 AND HeadId = "
                            + note.text("Id")),
                  test.expected);
        ASSERT_FALSE(deleteNote(note).refused());
    }
}

TEST(NoteRules, TheFirstOrderNumberHoldsForTheRestOfItsContract)
{
    MemoryTable lines({{"QuoNumber", FieldType::Text, 20}, {"CustPo", FieldType::Text, 30}});
    for (const auto &[contract, po] :
         {std::pair{"A", ""}, {"A", "PO1"}, {"B", "PO2"}, {"A", "PO3"}, {"B", ""}, {"A", ""}})
        lines.append({{"QuoNumber", contract}, {"CustPo", po}});
    carryOverCustomerPo(lines);
    // Contract A has the first number in the list: PO1 replaces PO3 and fills the last line, but
    // not the empty one above it. B stays as it was, its empty line included.
    EXPECT_EQ(lines.columnValues("CustPo"), (QVariantList{"", "PO1", "PO2", "PO1", "", "PO1"}));
}

} // namespace
} // namespace quvex::test

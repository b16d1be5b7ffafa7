/*
 * Round-trips and byte comparisons for the dataset, delta, value, parameter and option streams,
 * along with the finder of parameter markers in SQL. A typical test writes values, reads them back
 * and compares the result. Where the layout itself matters, the written bytes are compared with a
 * literal or with a second writer fed the same cells. Cut or malformed input must raise Error, and
 * some tests then check what the target still holds. The tests share only the constants at the
 * top, so their order does not matter.
 */
#include "platform/data/dataset_stream.h"
#include "platform/data/options.h"
#include "platform/data/parameters.h"
#include "platform/data/value_stream.h"
#include "tests/support/printers.h"

#include <QStringDecoder>

#include <limits>

using namespace quvex;

namespace {

// The 250 ms show whether a stream keeps milliseconds, which asText would drop.
const QDateTime Noon(QDate(2026, 3, 1), QTime(12, 30, 15, 250));
// Among the samples are a quote beside a non-ASCII character, an empty text that must not turn
// into NULL, an integer too long for a double, and bytes with a zero inside, whose length is given
// because the literal alone would end there. The positions matter: the first test refers to
// -12.345 as 3 and to the boolean as 5.
const QVariantList Samples{"O'Neil 钢", "", Noon, -12.345, 0.0, true, 558568047640711170LL, QByteArray("a\0b", 3), {}};

TEST(DatasetStream, CarriesEveryTypeAndLearnsUnknownOnes)
{
    // With the type left Unknown, the writer has to take it from the cells; the boolean field
    // alone is declared.
    Fields fields(Samples.size(), {"F", FieldType::Unknown});
    fields[5].type = FieldType::Boolean;
    DatasetWriter writer(fields);
    for (const QVariant &sample : Samples)
        writer.add(sample);
    // The second row is NULL but for field 3, where an integer meets a field already known as real
    // from -12.345 and must come back as 2.0.
    for (qsizetype i = 0; i < Samples.size(); ++i)
        i == 3 ? writer.addInteger(2) : writer.addNull();

    MemoryTable table;
    readDataset(table, writer.finish());
    MemoryTable copy;
    readDataset(copy, writeDataset(table));
    ASSERT_EQ(copy.rowCount(), 2);
    for (int i = 0; i < Samples.size(); ++i) {
        EXPECT_EQ(copy.value(i), Samples[i]) << i;
        EXPECT_EQ(copy.value(i).typeId(), Samples[i].typeId()) << i;
        EXPECT_EQ(copy.row(1).value(i), i == 3 ? QVariant(2.0) : QVariant()) << i;
    }
}

// addCell takes a cell straight from a table column, while add takes the variant read from it. One
// writer of each kind gets the same cells, and the streams must agree to the byte.
TEST(DatasetStream, ACellOfATableIsWrittenAsItsValue)
{
    const std::pair<FieldType, QVariant> cells[] = {
        {FieldType::Text, "O'Neil 钢"},
        {FieldType::Text, ""},
        {FieldType::DateTime, Noon},
        {FieldType::Date, Noon.date()},
        {FieldType::Float, -12.345},
        {FieldType::Currency, 1.25},
        {FieldType::Decimal, 3.5},
        {FieldType::Boolean, true},
        {FieldType::Integer, -7},
        {FieldType::LargeInt, 558568047640711170LL},
        {FieldType::Blob, QByteArray("a\0b", 3)},
    };
    Fields fields;
    for (const auto &[type, value] : cells)
        fields << Field{"F", type};
    MemoryTable table(fields);
    NamedValues values;
    // All fields are declared with the same name, so the values are named by what the table itself
    // calls its fields.
    for (int i = 0; i < fields.size(); ++i)
        values.emplace_back(table.field(i).name, cells[i].second);
    table.append(values);
    // A row without values, so that NULL is compared for each type too.
    table.append(NamedValues{});

    DatasetWriter byValue(fields), byCell(fields);
    for (const RowId id : table.rowIds()) {
        for (int field = 0; field < table.fieldCount(); ++field) {
            byValue.add(table.column(field).value(id));
            byCell.addCell(table.column(field), id);
        }
    }
    EXPECT_EQ(byCell.finish(), byValue.finish());
}

// Fills one writer by single calls and the other through the RowCells that beginRow gives and
// endRow takes back.
TEST(DatasetStream, ARowWrittenAtOnceIsWrittenAsCellByCell)
{
    // The first field learns its type from its cells; a stream taken in pieces keeps what the header says. The
    // last field has texts of every length that a short copy takes another way for.
    const Fields fields{{"A", FieldType::Unknown}, {"B", FieldType::Text}, {"C"}, {"D"}, {"E"}, {"F"}};
    // 450 bytes: three characters of three bytes each, fifty times.
    const QByteArray longText = QByteArray("模具钢").repeated(50);
    const QByteArray digits = "0123456789abcdefghij";
    for (const bool taken : {false, true}) {
        DatasetWriter byCell(fields), byRow(fields);
        QByteArray cellStream, rowStream;
        // 21 rows, from 0 to 20, so the last field runs through all lengths from the empty text to
        // the whole of `digits`.
        for (int row = 0; row <= digits.size(); ++row) {
            // Row 1 has the smallest 64-bit integer, the others small multiples of 300.
            const qint64 number = row == 1 ? std::numeric_limits<qint64>::min() : row * 300;
            // Generic because the writer and its RowCells offer the same add calls; one body for
            // both keeps their cells equal.
            const auto write = [&](auto &to) {
                to.addInteger(number);
                // Rows 0, 3, 6 hold an empty text, rows 1, 4, 7 the long one, and rows 2, 5, 8
                // NULL.
                row % 3 == 2 ? to.addNull() : to.addUtf8(row % 3 == 0 ? QByteArray() : longText);
                to.addReal(-12.5 * row);
                // Midnight, as many whole days before 1970-01-01 as the row number says.
                to.addWallClock(-86'400'000LL * row);
                to.addBlob(QByteArray("a\0b", 3));
                to.addUtf8(digits.first(row));
            };
            write(byCell);
            // The room asked for is an upper bound: CellRoom for each of the six cells, then 450 +
            // 3 + row bytes for the texts and the blob. Rows whose second cell is empty or NULL
            // use less, and the sizes must still match after endRow.
            DatasetWriter::RowCells cells = byRow.beginRow(6 * DatasetWriter::CellRoom + longText.size() + 3 + row);
            write(cells);
            byRow.endRow(cells);
            EXPECT_EQ(byRow.size(), byCell.size());
            // The first two rows are taken out early and the rest comes from finish, so the
            // comparison at the end has to join the pieces.
            if (taken && row == 1) {
                cellStream += byCell.take();
                rowStream += byRow.take();
            }
        }
        EXPECT_EQ(byRow.rowCount(), digits.size() + 1);
        EXPECT_EQ(rowStream + byRow.finish(), cellStream + byCell.finish()) << taken;
    }
}

// Stored text must match Qt's own decoder even for malformed bytes, down to the number and place
// of the replacement characters. 253 plain bytes and one character of three make exactly 256, so
// that sequence ends right on the border between the two ways.
TEST(DatasetStream, DecodesTextAsQtDoes)
{
    // A stored text keeps even a byte order mark at its start.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Plain text, every length of sequence, and what is malformed: overlong forms, lone surrogates, cut sequences,
    // stray continuation bytes, bytes that never occur, and a byte order mark at the start and later. Long texts take
    // another way than short ones, on either side of 256 bytes.
    const QList<QByteArray> texts{"",
                                  "P20 φ300",
                                  "模具钢 SKD11",
                                  "\xef\xbb\xbf钢",
                                  "a\xef\xbb\xbf!",
                                  "😀 4 bytes",
                                  "\xc0\xaf",
                                  "\xe0\x80\xaf",
                                  "x\xed\xa0\x80y",
                                  "\xed\x9f\xbf",
                                  "\xee\x80\x80",
                                  "cut \xe9\x92",
                                  "cut \xc3",
                                  "\x80 stray",
                                  "\xff\xfe",
                                  "\xf4\x90\x80\x80",
                                  "\xef\xbf\xbf\xef\xbf\xbe",
                                  QByteArray("a\0b", 3),
                                  "\xc2\x80\xdf\xbf\xe0\xa0\x80",
                                  QByteArray(255, 'x'),
                                  QByteArray(256, 'x'),
                                  QByteArray(253, 'x') + "钢",
                                  QByteArray("模具钢").repeated(100),
                                  QByteArray("模具钢").repeated(100) + "\xed\xa0\x80 cut \xe9\x92"};
    MemoryTable table({{"Text"}});
    DatasetWriter writer(table.fields());
    // One row per text, in order, so that row i below belongs to texts[i].
    for (const QByteArray &text : texts)
        writer.addUtf8(text);
    readDataset(table, writer.finish());
    ASSERT_EQ(table.rowCount(), texts.size());
    // A mismatch is reported in hex, since malformed bytes would not print legibly.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(table.column(0).textView(i), QString(decoder.decode(texts[i]))) << texts[i].toHex().toStdString();
}

// Reading is all or nothing: a proper prefix raises Error, from the empty one to the one that
// lacks just the last byte. The same table serves all attempts, so a change left by one of them
// would carry over to the check at the end.
TEST(DatasetStream, ACutStreamLeavesTheTableAlone)
{
    MemoryTable table({{"Name"}, {"Qty", FieldType::Integer}});
    table.append({{"Name", "P20"}, {"Qty", 300}});
    const QByteArray stream = writeDataset(table);
    for (qsizetype length = 0; length < stream.size(); ++length)
        EXPECT_THROW(readDataset(table, stream.first(length)), Error) << length;
    EXPECT_EQ(table.text("Name"), "P20");
}

// -1 lies one millisecond before midnight and must become 23:59:59.999 of the day before 1970.
// Milliseconds in 64 bits span about 292 million years either way, so the years at the two ends
// must lie beyond 290 million; a product that wrapped around would land elsewhere.
TEST(DatasetStream, AMomentBeforeMidnightOrAtTheEndsOfTheRangeIsReadWithoutOverflow)
{
    const QList<qint64> moments{-1, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    DatasetWriter writer({{"When", FieldType::DateTime}});
    for (const qint64 moment : moments)
        writer.addWallClock(moment);
    MemoryTable table;
    readDataset(table, writer.finish());
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.row(0).value("When").toDateTime(), QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999)));
    EXPECT_LT(table.row(1).value("When").toDateTime().date().year(), -290'000'000);
    EXPECT_GT(table.row(2).value("When").toDateTime().date().year(), 290'000'000);
}

// Tick is calculated and not stored, so only Name travels. Row "a" is appended before cached
// updates are on and is no change itself; its edit to "b" and the later row "c" are the two
// changes.
TEST(DeltaStream, CarriesOldAndNewValuesOfStoredFields)
{
    MemoryTable table({{.name = "Tick", .calculated = true}, {"Name"}});
    table.append({{"Name", "a"}});
    table.setCachedUpdates(true);
    table.set("Name", "b");
    table.append({{"Name", "c"}});

    const Delta delta = readDelta(writeDelta(deltaOf(table)));
    ASSERT_EQ(delta.fields.size(), 1);
    ASSERT_EQ(delta.changes.size(), 2);
    // The joined list must be the value before the edit, then the one after it.
    EXPECT_EQ(delta.changes[0].oldValues + delta.changes[0].newValues, (QVariantList{"a", "b"}));
    EXPECT_EQ(delta.changes[1].kind, RowChange::Inserted);
    EXPECT_EQ(delta.changes[1].oldValues + delta.changes[1].newValues, QVariantList{"c"});
}

// Pins the encoding chosen for each value and reads it back. The integers step through the four
// widths: 100 fits 8 bits, 1000 needs 16, 100000 needs 32 and 2^32 needs 64. The texts step
// through the choices of writeText: plain ASCII, two characters whose six UTF-8 bytes exceed four
// of UTF-16, the empty text, and a mix whose five UTF-8 bytes are fewer than six.
TEST(ValueStream, WritesTheAgreedBytes)
{
    const std::pair<QVariant, const char *> cases[] = {
        {100, "0264"},
        {1000, "03e803"},
        {100000, "04a0860100"},
        {1LL << 32, "130000000001000000"},
        {"@OrgId", "0606404f72674964"},
        {"现金", "1202000000b073d191"},
        {"", "1200000000"},
        {"ab钢", "14050000006162e992a2"},
        {1.5, "0500000000000000c0ff3f"},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), "11000000000000f4bf"},
    };
    for (const auto &[value, hex] : cases) {
        ValueWriter writer;
        writer.writeValue(value);
        // The first four bytes are the signature that the constructor writes.
        EXPECT_EQ(writer.bytes().mid(4).toHex(), hex);
        EXPECT_EQ(ValueReader(writer.bytes()).readValue(), value);
    }
    // A list does not convert to text, and infinity is not finite, so writeValue refuses both.
    EXPECT_THROW(ValueWriter().writeValue(QVariantList{1}), Error);
    EXPECT_THROW(ValueWriter().writeValue(qInf()), Error);

    // The longest short text, and the shortest long one.
    for (const auto &[text, head] : {std::pair{QString(255, 'a'), "06ff"}, {QString(256, 'a'), "0c00010000"}}) {
        // A short text has one byte for its length, so 255 is its limit; 256 characters take a
        // 32-bit length.
        ValueWriter writer;
        writer.writeText(text);
        EXPECT_EQ(writer.bytes().mid(4).toHex(), head + QByteArray(text.size(), 'a').toHex());
        EXPECT_EQ(ValueReader(writer.bytes()).readText(), text);
    }
    // A short text of another writer may be GBK.
    EXPECT_EQ(ValueReader(QByteArray::fromHex("54504630"
                                              "0603b8d641"))
                  .readText(),
              "钢A");
    // The length says 1, but no byte follows.
    EXPECT_THROW(ValueReader(QByteArray::fromHex("54504630"
                                                 "0601"))
                     .readText(),
                 Error);
    // A text where an integer is expected is an error, not a conversion.
    EXPECT_THROW(ValueReader(QByteArray::fromHex("54504630"
                                                 "060161"))
                     .readInteger(),
                 Error);
    EXPECT_EQ(ValueReader(QByteArray::fromHex("54504630"
                                              "03e803"))
                  .readInteger(),
              1000);
}

// The same list is read into repeatedly, which shows what different input does to it: an empty
// stream leaves it as it was, a wrong signature empties it, and a cut stream keeps the parameters
// read in full before the cut.
TEST(ParameterStream, RoundTrip)
{
    EXPECT_EQ(WriteParamsToStream({}), QByteArray("TPF0\1\0", 6));

    // One parameter with a list of values in place of a single one, one output blob without a
    // value, then one parameter per sample.
    Parameters sent{{.name = "Many", .arrayValues = {1, "b", {}}}, {"@Blob", {}, FieldType::Blob, ptOutput, 8}};
    for (const QVariant &sample : Samples)
        sent.push_back({"P", sample});
    Parameters received;
    ReadParamsFromStream(received, WriteParamsToStream(sent));
    ReadParamsFromStream(received, {});
    ASSERT_EQ(received.size(), sent.size());
    EXPECT_EQ(received[0].arrayValues, sent[0].arrayValues);
    // The lookup finds "@Blob" without its prefix and in another case. Its missing value comes
    // back as empty bytes, not as NULL.
    EXPECT_EQ(received.byName("blob").value, QByteArray());
    EXPECT_TRUE(received[1].isOutput());
    EXPECT_EQ(received[1].size, 8);
    // The first two were checked above; from index 2 on the parameters carry the samples.
    for (size_t i = 2; i < sent.size(); ++i)
        EXPECT_EQ(received[i].value, sent[i].value);

    EXPECT_THROW(ReadParamsFromStream(received, "TPF1"), Error);
    EXPECT_TRUE(received.empty());
    EXPECT_THROW(ReadParamsFromStream(received, WriteParamsToStream(sent).chopped(2)), Error);
    EXPECT_EQ(received.size(), sent.size() - 1);
}

TEST(ParameterStream, CarriesCurrencyAsTenThousandthsAndDecimalsAsText)
{
    // The value comes last, after the name and the empty type name.
    const auto valueBytes = [](const Parameter &parameter) {
        // The type name is an empty text, ten hex digits long, so the value starts right behind
        // its last occurrence. The two digits cut from the end are the one byte that follows the
        // value.
        const QByteArray stream = WriteParamsToStream({parameter}).toHex();
        return stream.mid(stream.lastIndexOf("1200000000") + 10).chopped(2);
    };
    // -12.3456 times 10,000 is -123456, stored in eight bytes with the lowest first.
    const Parameter amount{"@Amt", -12.3456, FieldType::Currency};
    EXPECT_EQ(valueBytes(amount), "10c01dfeffffffffff");
    // An integer is scaled alike: 7 becomes 70,000.
    EXPECT_EQ(valueBytes({"@Amt", 7, FieldType::Currency}), "10"
                                                            "7011010000000000");
    EXPECT_EQ(valueBytes({"@Qty", 2.5, FieldType::Decimal}), "06"
                                                             "03" + QByteArray("2.5").toHex());
    // 1e15 is finite but makes 1e19 units, more than a signed 64-bit number holds. Infinity and
    // NaN are stopped earlier, by requireFinite.
    for (const QVariant &wrong : {QVariant(1e15), QVariant(qInf()), QVariant(qQNaN())})
        EXPECT_THROW(WriteParamsToStream({{"@Amt", wrong, FieldType::Currency}}), Error);
    EXPECT_THROW(WriteParamsToStream({{"@Qty", qInf(), FieldType::Decimal}}), Error);

    // "@Note" has text in a Decimal parameter, which is not numeric and passes unchanged. "@Rate"
    // is 0.1 + 0.2, whose last bits a text of 15 digits would lose but an extended float keeps.
    const Parameters sent{amount,
                          {"@Price", 1234567.8912, FieldType::Decimal},
                          {"@Qty", 3, FieldType::Decimal},
                          {"@Note", "未填", FieldType::Decimal},
                          {.name = "@Many", .dataType = FieldType::Currency, .arrayValues = {0.5, 1.25}},
                          {"@Rate", 0.1 + 0.2, FieldType::Float}};
    Parameters received;
    ReadParamsFromStream(received, WriteParamsToStream(sent));
    ASSERT_EQ(received.size(), sent.size());
    EXPECT_EQ(received[0].dataType, FieldType::Currency);
    EXPECT_EQ(received[0].value, QVariant(-12.3456));
    EXPECT_EQ(received[1].dataType, FieldType::Decimal);
    // A decimal arrives as text; the reader does not turn it back into a number.
    EXPECT_EQ(received[1].value, QVariant("1234567.8912"));
    EXPECT_EQ(received[2].value, QVariant("3"));
    EXPECT_EQ(received[3].value, QVariant("未填"));
    EXPECT_EQ(received[4].arrayValues, (QVariantList{0.5, 1.25}));
    EXPECT_EQ(received[5].value, QVariant(0.1 + 0.2));
    // Writing what was read gives the same bytes, although the decimals are text by now: a number
    // and its text both end in writeText.
    EXPECT_EQ(WriteParamsToStream(received), WriteParamsToStream(sent));
}

// The apostrophe of "it's" stands in a comment and must not open a literal, or the markers after
// it would be swallowed. The doubled quote in the last literal must not close it, or the ":no"
// behind it would count.
TEST(ParameterMarkers, SkipQuotesAndComments)
{
    QStringList names;
    const QString sql = "SELECT '12:30', [a:b], x::y, :Id -- it's :no\n /* :no */ + :\"a b\", 'it''s :no', :名_1)";
    // The name comes without colon and quotes, while offset and length cover the marker as it is
    // written.
    for (const ParameterMarker &marker : parameterMarkers(sql))
        names << marker.name + "=" + sql.mid(marker.offset, marker.length);
    EXPECT_EQ(names.join(' '), "Id=:Id a b=:\"a b\" 名_1=:名_1");
}

// A property at its default leaves no entry: of the two paging options only PageSize, which is 20,
// shows up in the first stream.
TEST(OptionStream, HoldsWhatDiffersFromTheDefaults)
{
    // The length is spelled out because the expected bytes contain zeros.
    EXPECT_EQ((TPagingOptions{0, 20}.SaveToStream()),
              QByteArray("TPF0\x12TPersistentStorage\0\x13SaveObject.PageSize\2\x14\0\0", 48));

    TUpdateOptions read;
    // Reading starts from default options and has to restore all three that were changed.
    TPersistentStorage::read(read, TPersistentStorage::write(TUpdateOptions{"表", "Id", TUpdateOptions::upWhereAll}));
    EXPECT_EQ(read.UpdateTableName + read.KeyFields, "表Id");
    EXPECT_EQ(read.UpdateMode, TUpdateOptions::upWhereAll);

    // Without differences there remain the signature, the class name and the closing zeros.
    const QByteArray atDefaults = TPersistentStorage::write(TFetchOptions{});
    EXPECT_EQ(atDefaults, QByteArray("TPF0\x12TPersistentStorage\0\0\0", 26));
    TFetchOptions fetch;
    TPersistentStorage::read(fetch, TPersistentStorage::write(TFetchOptions{.RecsMax = 5}));
    EXPECT_EQ(fetch.RecsMax, 5);
    // Written again after changed options went through, to show that they did not alter the
    // defaults compared against.
    EXPECT_EQ(TPersistentStorage::write(TFetchOptions{}), atDefaults);
}

} // namespace

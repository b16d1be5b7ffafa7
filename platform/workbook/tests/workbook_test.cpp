/*
 * Checks reading, writing and importing of workbooks against independent Python libraries, so that
 * a mistake shared by our reader and writer cannot hide. Each test works in a temporary folder of
 * its own: a script makes a file there and our code reads or edits it, or our code writes one and
 * a script prints what it finds. The expected values are compared as text.
 */
#include "platform/core/errors.h"
#include "platform/workbook/sheet_import.h"
#include "platform/workbook/workbook_writer.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quvex {
namespace {

/// Other people's libraries make the files that we read, and read the files that we write.
class Workbook : public testing::Test
{
protected:
    // Runs the script inside the test's folder, so scripts and tests name the same files. Any
    // output on the error channel fails the test, which also catches a script that ends in an
    // exception.
    std::string python(const QString &script)
    {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // UTF-8 mode keeps the Chinese names and texts intact whatever the locale of the machine.
        process.start("/usr/bin/python3", {"-X", "utf8", "-c", "import datetime, openpyxl, xlwt, zipfile\n" + script});
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.readAllStandardError().toStdString(), "");
        return process.readAllStandardOutput().trimmed().toStdString();
    }

    // Joins cells with "|" and rows with line breaks, so an empty row in a sheet of four columns
    // appears as "|||".
    std::string texts(const QString &name) const
    {
        const Sheet sheet = readFirstSheet(folder.filePath(name));
        QStringList rows;
        for (int row = 0; row < sheet.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < sheet.columnCount(); ++column)
                cells << sheet.text(row, column);
            rows << cells.join('|');
        }
        return rows.join('\n').toStdString();
    }

    // A missing file gives empty bytes, so it too can be compared before and after.
    QByteArray bytes(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Makes a workbook whose first sheet has the rows that a Python expression gives as XML.
    void makeWithRows(const QString &name, const QString &rows)
    {
        // Copies a valid workbook part by part and replaces only the sheet's XML, so whatever the
        // reader objects to lies in the rows. It leaves plain.xlsx in the folder, which a later
        // script may use.
        python(QString(R"(
openpyxl.Workbook().save('plain.xlsx')
with zipfile.ZipFile('plain.xlsx') as old, zipfile.ZipFile('%1', 'w', zipfile.ZIP_DEFLATED) as new:
    for part in old.namelist():
        sheet = '<x:worksheet xmlns:x="urn:sheet"><x:sheetData>' + (%2) + '</x:sheetData></x:worksheet>'
        new.writestr(part, sheet if part.endswith('sheet1.xml') else old.read(part)))")
                   .arg(name, rows));
    }

    QTemporaryDir folder;
};

TEST_F(Workbook, WrittenValuesKeepTheirTypesWidthsAndFormats)
{
    WorkbookWriter writer(folder.filePath("导出.xlsx"));
    writer.setColumnWidth(0, 30);
    writer.write(0, 0, "客户 <A&B>", writer.addStyle({.bold = true}));
    // Text that looks like a formula or a number must stay text; "s" in the expected output is the
    // type of a string cell.
    writer.write(0, 1, "=1+1");
    writer.write(0, 2, "007");
    writer.write(1, 0, 1234.5, writer.addStyle({.numberFormat = "#,##0.00"}));
    writer.write(1, 1, QDateTime({2026, 3, 9}, {8, 30}));
    writer.write(1, 2, {});
    // Cells go to a draft elsewhere, so the target appears only with save().
    EXPECT_FALSE(QFile::exists(folder.filePath("导出.xlsx")));
    writer.save();

    EXPECT_EQ(
        python(R"(
s = openpyxl.load_workbook('导出.xlsx').active
print(list(s.values), s['B1'].data_type, s['A1'].font.b, s['A2'].number_format, int(s.column_dimensions['A'].width)))"),
        "[('客户 <A&B>', '=1+1', '007'), (1234.5, datetime.datetime(2026, 3, 9, 8, 30), None)] s True #,##0.00 30");
    // The parent of this path is a file and not a folder, so the result cannot be put there.
    EXPECT_THROW(WorkbookWriter(folder.filePath("导出.xlsx/a.xlsx")).save(), Error);
}

TEST_F(Workbook, ManyRowsKeepTheirOrderAndStylesAddedOnTheWay)
{
    // Four cells in each row make 24000, which is more than five batches of 4096.
    constexpr int rows = 6000; // cells of several batches
    WorkbookWriter writer(folder.filePath("多.xlsx"));
    const auto money = writer.addStyle({.numberFormat = "#,##0.00"});
    for (int row = 0; row < rows; ++row) {
        const bool late = row >= rows / 2;
        // The bold style is new only at row 3000, in the middle of a batch; the later calls find
        // the equal style and get the same handle.
        writer.write(row, 0, QString("行%1").arg(row),
                     late ? writer.addStyle({.bold = true}) : WorkbookWriter::Style{});
        writer.write(row, 1, row * 1.5, money);
        writer.write(row, 2, QDate(2026, 1, 1).addDays(row % 365));
        writer.write(row, 3, row % 2 == 0 ? QVariant(true) : QVariant());
        if (row == 4000)
            writer.setRowHeight(row, 30);
    }
    // 1 << 20 is 1048576, the first row index refused. It is refused before the cell is queued, so
    // the writer can still be saved.
    EXPECT_THROW(writer.write(1 << 20, 0, "x"), Error) << "past the last row of a sheet";
    writer.save();

    // Rows count from 1 here: A3000 is row 2999, the last that is not bold. Row 4001 is odd, hence
    // no Boolean, and 4001 % 365 = 351 days after New Year is 18 December.
    EXPECT_EQ(python(R"(
s = openpyxl.load_workbook('多.xlsx').active
rows = list(s.values)
print(len(rows), rows[0], rows[4001], s['A3000'].font.b, s['A3001'].font.b, s['B6000'].number_format,
      s.row_dimensions[4001].height, all(r[0] == f'行{i}' and r[1] == i * 1.5 for i, r in enumerate(rows))))"),
              "6000 ('行0', 0, datetime.datetime(2026, 1, 1, 0, 0), True) ('行4001', 6001.5, datetime.datetime(2026, "
              "12, 18, 0, 0), None) False True #,##0.00 30.0 True");

    WorkbookWriter backwards(folder.filePath("乱.xlsx"));
    for (int row = 0; row < rows; ++row)
        backwards.write(row, 0, row);
    // The late cell only joins the waiting batch, and the library refuses it when save() settles,
    // so both calls belong in the block.
    EXPECT_THROW(
        {
            backwards.write(0, 1, "too late");
            backwards.save();
        },
        Error)
        << "a row before the one at hand is refused, not lost";
    EXPECT_FALSE(QFile::exists(folder.filePath("乱.xlsx")));
}

// The rows cover a leading space, gaps, an empty row, binary noise and numbers that would tempt a
// writer to use an exponent. F9 has a format but no value, so the sheet must still end at its
// fourth row and column. The second sheet is the active one, yet the first must be read.
TEST_F(Workbook, BothFormatsAreReadAsTexts)
{
    python(R"(
rows = [['钢种', ' 件数', None, '日期'], [], ['P20', 20.0, 0.1 + 0.2, datetime.date(2026, 1, 5)], [1e15, -12.75, 1e-5]]
book = openpyxl.Workbook()
old = xlwt.Workbook()
sheet = old.add_sheet('一')
for r, row in enumerate(rows):
    book.active.append(row)
    for c, value in enumerate(row):
        sheet.write(r, c, value, xlwt.easyxf(num_format_str='M/D/YY' if isinstance(value, datetime.date) else 'general'))
book.active['F9'].number_format = '0.00'
book.create_sheet('二')['A1'] = '别的'
book.active = 1
book.save('new.xlsx')
old.save('old.xls'))");

    const std::string expected = "钢种| 件数||日期\n|||\nP20|20|0.3|2026-01-05\n1000000000000000|-12.75|0.00001|";
    EXPECT_EQ(texts("new.xlsx"), expected);
    EXPECT_EQ(texts("old.xls"), expected);
}

// The cells carry no addresses, so their place follows from their order. The number 6.0 loses its
// zero while the string 07 keeps it, the two runs of the inline text are joined, and its phonetic
// hint is left out. The edit then turns a formula into text without moving its neighbours.
TEST_F(Workbook, FormulasInlineTextsAndUnnumberedCellsAreReadAndEdited)
{
    makeWithRows("a.xlsx", R"('<x:row><x:c><x:f>2*3</x:f><x:v>6.0</x:v></x:c><x:c t="str"><x:f>A1</x:f><x:v>07</x:v>'
        '</x:c><x:c t="b"><x:v>1</x:v></x:c><x:c t="inlineStr"><x:is><x:r><x:t>精</x:t></x:r><x:r><x:t>料</x:t></x:r>'
        '<x:rPh><x:t>jing</x:t></x:rPh></x:is></x:c></x:row>')");
    EXPECT_EQ(texts("a.xlsx"), "6|07|True|精料");

    editFirstSheet(folder.filePath("a.xlsx"), {{.row = 0, .column = 1, .text = "改"}});
    EXPECT_EQ(texts("a.xlsx"), "6|改|True|精料");
}

TEST_F(Workbook, AnOldFileWithManyTextsHasThemAll)
{
    // Their table runs on over several records, and breaks a text between them.
    python(R"(
book = xlwt.Workbook()
s = book.add_sheet('一')
for r in range(3000):
    s.write(r, 0, '第%d行精料' % r if r % 2 else 'row %d' % r)
    s.write(r, 1, r * 0.25)
book.save('a.xls'))");
    const Sheet sheet = readFirstSheet(folder.filePath("a.xls"));
    ASSERT_EQ(sheet.rowCount(), 3000);
    // Gathering the wrong rows gives one message that lists them all. Quarters up to 749.75 are
    // exact and fit the six digits of QString::number().
    QStringList wrong;
    for (int row = 0; row < 3000; ++row) {
        const QString text = row % 2 ? QString("第%1行精料").arg(row) : QString("row %1").arg(row);
        if (sheet.text(row, 0) != text || sheet.text(row, 1) != QString::number(row * 0.25))
            wrong << QString::number(row);
    }
    EXPECT_EQ(wrong.join(' '), "");
}

// The script swaps the eight result bytes of each formula record. In the second column they become
// the number 1200.5; elsewhere they become a marker, and the text follows in a record of its own.
// The second sheet also has a formula, which must not show up in the first.
TEST_F(Workbook, AnOldFileGivesTheStoredResultsOfItsFormulas)
{
    // The library computes nothing, so the results are put in as a spreadsheet program would store them.
    python(R"(
import struct
plain = xlwt.Cell.FormulaCell.get_biff_data
def computed(cell):
    record = plain(cell)
    if cell.colx == 1:
        return record[:10] + struct.pack('<d', 1200.5) + record[18:]
    return record[:10] + bytes(6) + bytes([255, 255]) + record[18:] + struct.pack('<HHHB', 0x207, 7, 2, 1) + '精料'.encode('utf-16le')
xlwt.Cell.FormulaCell.get_biff_data = computed
book = xlwt.Workbook()
s = book.add_sheet('一')
for column, value in enumerate([7, xlwt.Formula('A1*171.5'), xlwt.Formula('"x"'), True]):
    s.write(0, column, value)
book.add_sheet('二').write(5, 1, xlwt.Formula('1+1'))
book.save('a.xls'))");
    EXPECT_EQ(texts("a.xls"), "7|1200.5|精料|True");
}

TEST_F(Workbook, MessagesAreWrittenBackAndTheRestIsKept)
{
    python(R"(
book = openpyxl.Workbook()
s = book.active
for row in [['数量', '提示消息', '件数', '合计'], [1, '旧消息', 2, '=A2+C2'], [], [1, None, 'x']]:
    s.append(row)
s['A1'].font = s['B2'].font = openpyxl.styles.Font(bold=True)
s['C2'].number_format = '0.00'
book.create_sheet('说明')['A1'] = '保留'
book.save('a.xlsx'))");

    SheetImport import(folder.filePath("a.xlsx"));
    const auto quantity = import.column({"件数", "数量"});
    const auto message = import.column({"提示消息"});
    // Both headings exist, at 0 and 2, and the rightmost wins.
    EXPECT_EQ(quantity, 2);
    EXPECT_FALSE(import.column({"厚度"}));
    // Clearing first and noting a message later relies on the last text for a cell winning. Row 1
    // is good, so its old message goes and its style is reset; the empty row 2 and the "x" of row
    // 3 both convert to 0 and get the message.
    for (const int row : import.rows()) {
        import.setMessage(row, message, {});
        if (import.text(row, quantity).toInt() > 0)
            import.resetStyle(row, quantity);
        else
            import.setMessage(row, message, "件数<不正确>");
    }
    EXPECT_TRUE(import.writeBack().isEmpty());

    // The formula in D2, the bold fonts and the other sheet survive; C2 keeps its value but falls
    // back from 0.00 to General. B2 stays bold although its text was cleared.
    EXPECT_EQ(python(R"(
book = openpyxl.load_workbook('a.xlsx')
s = book.active
print([c.value for c in s['B']], s['D2'].value, s['C2'].value, s['C2'].number_format, s['A1'].font.b, s['B2'].font.b,
      book['说明']['A1'].value))"),
              "['提示消息', None, '件数<不正确>', '件数<不正确>'] =A2+C2 2 General True True 保留");
}

TEST_F(Workbook, MessagesForAnOldFileGoBesideItWithoutOverwritingAnything)
{
    python(R"(
book = xlwt.Workbook()
s = book.add_sheet('一')
s.write(0, 0, '件数'), s.write(0, 1, '消息'), s.write(1, 0, 3)
book.save('a.xls')
open('a.xlsx', 'w').write('mine'))");
    SheetImport import(folder.filePath("a.xls"));
    // Nothing is noted yet, so no copy is made.
    EXPECT_TRUE(import.writeBack().isEmpty());

    import.setMessage(1, import.column({"消息"}), "有误");
    // The name a.xlsx is taken by a file of the user's, which must keep its bytes.
    EXPECT_TRUE(import.writeBack().contains("a(2).xlsx"));
    EXPECT_EQ(texts("a(2).xlsx"), "件数|消息\n3|有误");
    EXPECT_EQ(bytes("a.xlsx"), "mine");
}

TEST_F(Workbook, DamagedFilesAreRefusedAndLeftAlone)
{
    // The spaces pack into a small file but unpack to 70 million characters, which the reader has
    // to refuse.
    makeWithRows("bomb.xlsx", "' ' * 70_000_000");
    makeWithRows("xml.xlsx", "'<x:row><x:c>'");
    makeWithRows("far.xlsx", R"('<x:row r="99999999"/>')");
    // The cut .xls keeps its opening signature, so it reaches the old reader, but its 108 bytes
    // are less than a header.
    python(R"(
open('text.xlsx', 'w').write('not a workbook')
open('cut.xlsx', 'wb').write(open('plain.xlsx', 'rb').read()[:900])
open('cut.xls', 'wb').write(bytes.fromhex('d0cf11e0a1b11ae1') + bytes(100))
zipfile.ZipFile('other.xlsx', 'w').writestr('a.txt', 'a'))");

    for (const char *name :
         {"bomb.xlsx", "xml.xlsx", "far.xlsx", "text.xlsx", "cut.xlsx", "cut.xls", "other.xlsx", "missing.xlsx"}) {
        SCOPED_TRACE(name);
        const QByteArray before = bytes(name);
        // The message has to name the file, so that a user with several knows which one is meant.
        EXPECT_THAT([&] { texts(name); }, testing::ThrowsMessage<Error>(testing::HasSubstr(name)));
        EXPECT_THROW(editFirstSheet(folder.filePath(name), {{.text = "x"}}), Error);
        EXPECT_EQ(bytes(name), before);
    }
}

TEST_F(Workbook, OldFilesWithDamagedFormatsAreRefusedThroughTheImport)
{
    // The import reads in its constructor, so the error must come from there.
    for (const QString name : {"format-crash-1.xls", "format-crash-segv.xls", "format-formatrecord.xls"}) {
        SCOPED_TRACE(name.toStdString());
        QFile::copy(":/damaged/" + name, folder.filePath(name));
        EXPECT_THAT([&] { SheetImport import(folder.filePath(name)); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("无法读取【" + name.toStdString() + "】")));
    }
}

} // namespace
} // namespace quvex

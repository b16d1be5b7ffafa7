#pragma once

#include "platform/ui/grid/data_grid.h"
#include "sales/contract/line_fields.h"
#include "shell/helpers/sql_text.h"
#include "tests/support/clerk.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>

namespace quvex::test {

/// One of the two contract editors, open on the demo company. Customer K0003 pays the general prices without tax.
class ContractEditorFixture : public testing::Test
{
protected:
    explicit ContractEditorFixture(const QString &menuCode) : editor(clerk.open(menuCode)) {}

    void beginContract(const QString &customer = "K0003") { editor.press("btnNew").pick("cbbCustNumber", customer); }

    void typeLine(const std::vector<std::pair<QString, QVariant>> &cells)
    {
        for (const auto &[column, value] : cells)
            lines.type(column, value);
    }

    void paste(int row, const QString &column, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        lines.click(row, column).press(QKeySequence::Paste);
    }

    void find(const QString &text) { editor.type("edtSearch", text).enter("edtSearch"); }

    /// The cells of these columns, separated by blanks.
    QString read(int row, const QString &columns) const
    {
        QStringList cells;
        for (const QString &column : columns.split(u' '))
            cells << lines.cell(row, column);
        return cells.join(u' ');
    }

    /// Runs a script in which "#" is the id of the contract shown.
    QString sql(QString script)
    {
        const QString number = editor.text("edtQuoNumber");
        return clerk.sql(
            script.replace(u'#', clerk.value("SELECT Id FROM OP_Quotation_Head WHERE QuoNumber = '" + number + "'")));
    }

    QString storedLines(const QString &columns)
    {
        return sql("SELECT " + columns + " FROM OP_Quotation_Line WHERE HeadId = # ORDER BY LineNo");
    }

    /// Makes the shown contract one that was booked and reopened, with a delivery date that has passed.
    void reopen()
    {
        sql("UPDATE OP_Quotation_Head SET ApproveStatus = '改单中', BookBy = '管理员', DeliveryDate = '2020-01-02' "
            "WHERE Id = #");
    }

    /// Has the workshop finish a piece of that line.
    void finishPiece(int lineNo)
    {
        sql(QString(R"(
            INSERT INTO OE_Order_Complete (QuoId, LineId, QuoNumber, CustId, Qty)
            SELECT H.Id, L.Id, H.QuoNumber, H.CustId, 1
            FROM OP_Quotation_Line L JOIN OP_Quotation_Head H ON H.Id = L.HeadId
            WHERE H.Id = # AND L.LineNo = %1)")
                .arg(lineNo));
    }

    /// The lines, written as a row set by `record`, carry what their named values would.
    void expectRowsAsValues(const sales::LineRecord &record)
    {
        const QStringList visible = lines->visibleColumnNames();
        const sales::ShownFields shown(visible.begin(), visible.end());
        const sales::LineRecord::Writer writer(record, *lines->table(), shown);
        RowSet rows(record.columns());
        std::vector<NamedValues> named;
        for (const DataRow &line : *lines->table()) {
            writer.write(rows.cells(), line);
            named.push_back(record.whole(line, shown));
        }
        ASSERT_GT(named.size(), 1) << "only rows of two or more travel as a row set";
        const Parameters written = insertRowsSql("T", std::move(rows)).statement().parameters;
        const Parameters expected = insertRowsSql("T", named).statement().parameters;
        ASSERT_EQ(written.size(), 1);
        ASSERT_EQ(expected.size(), 1);
        EXPECT_EQ(written[0].value.toByteArray(), expected[0].value.toByteArray());
    }

    QString scratchFile(const QString &name) const { return clerk.server.scratchDirectory() + "/" + name; }

    Clerk clerk;
    ScriptedDesktop &desktop = clerk.desktop;
    Window editor;
    GridDriver lines = editor.grid("tbLine");
    GridDriver list = editor.grid("cxGridListDBTableView1");
};

} // namespace quvex::test

/*
 * Supplies the report tests with a full template, matching records, a wrapper for template
 * fragments and a way to run other programs. DeliveryNote and deliveryLines belong together: the
 * fields, the dataset and the variable that the template names are the ones the function creates.
 * Expected sums and page counts in the tests follow from its formulas, so a change to a value here
 * means working them out again.
 */
#pragma once

#include "platform/data/memory_table.h"
#include "platform/report/layout/layout.h"
#include "tests/support/printers.h"

#include <QProcess>

namespace quvex::report {

/// The example of docs/reports.md.
inline constexpr char DeliveryNote[] = R"xml(
<report>
  <page name="Page1">
    <header>
      <use part="heading" company="[OrgName]" title="送 货 单" barcode="[DeliveryNo]"/>
      <row widths="3* 2*">
        客户名称：[CustName] | 送货单号：[DeliveryNo]
        送货地址：[CustAddress] | 送货日期：[DeliveryDate]
      </row>
    </header>
    <table above="1" group="QuoNumber" fill="page">
      <column title="序号" width="10" align="center">[Line]</column>
      <column title="钢种" width="22">[SteelCode]</column>
      <column title="规格(mm)" width="34">[Size]</column>
      <column title="件数" width="14" sum="1">[Qty]</column>
      <column title="重量(Kg)" width="22" sum="1">[Weight:0.00]</column>
      <column title="金额(元)" width="26" sum="1">[LineAmt:#,##0.00]</column>
      <column title="备注">[Remark]</column>
      <groupHead><row bold="1">合同编号：[QuoNumber]</row></groupHead>
    </table>
    <summary>
      <text class="terms">请于收货当日核对数量及规格；如有异议，请在七日内提出。</text>
      <row class="signature">制单：[$PrintBy] | 仓管： | 司机： | 客户签收：</row>
    </summary>
    <footer><use part="footer" text="白联：存根　红联：客户　黄联：回单"/></footer>
  </page>
</report>)xml";

/// Line n has n pieces of 1.1 kg and 10.1 元 each; every 25 lines belong to one contract.
inline ReportData deliveryLines(int count)
{
    // One dataset feeds both the page header and the table, so the data of the note's head is
    // repeated in each record.
    MemoryTable lines(Fields{{"OrgName"},
                             {"DeliveryNo"},
                             {"CustName"},
                             {"CustAddress"},
                             {"DeliveryDate", FieldType::Date},
                             {"QuoNumber"},
                             {"SteelCode"},
                             {"Size"},
                             {"Qty", FieldType::Integer},
                             {"Weight", FieldType::Float},
                             {"LineAmt", FieldType::Float},
                             {"Remark"}});
    // A count of 0 gives a table that has its fields but no records.
    for (int n = 1; n <= count; ++n) {
        lines.append(
            {{"OrgName", "东莞市示范模具钢材有限公司"},
             {"DeliveryNo", "D26030001"},
             {"CustName", "深圳市长虹五金制品厂"},
             {"CustAddress", "广东省深圳市龙岗区金龙路18号"},
             {"DeliveryDate", QDate(2026, 3, 9)},
             {"QuoNumber", QString("Q%1").arg(1 + (n - 1) / 25)},
             {"SteelCode", n % 2 ? "P20" : "NAK80"},
             {"Size", QString("%1*100*200").arg(n)},
             {"Qty", n},
             {"Weight", n * 1.1},
             {"LineAmt", n * 10.1},
             {"Remark", n == 3 ? "六面精磨，倒角C1，平行度0.02以内；客户急用，请随车附上材质证明和检验报告。" : ""}});
    }
    ReportData data{.variables = {{"PrintBy", "王芳"}}};
    // Templates may put this name before a field, as in [frxDBDataset1.Qty].
    data.setDataset("frxDBDataset1", lines);
    return data;
}

inline Template onePage(const QString &contents, const QString &attributes = {})
{
    // Both texts go in with one call of arg, so a "%1" inside the attributes or contents is not
    // taken for a place to fill. The contents follow <page> without a line break, which keeps
    // their line numbers starting at 1.
    return Template::parse(QString("<report><page %1>%2</page></report>").arg(attributes, contents).toUtf8());
}

/// What another program says about a file of ours.
inline std::string outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that is missing or takes longer than two minutes fails the test here under its
    // name, and the caller then goes on with whatever output there is.
    EXPECT_TRUE(process.waitForFinished(120'000)) << program;
    // Standard output only, without the line break at its end, so that callers can compare it
    // exactly.
    return process.readAllStandardOutput().trimmed().toStdString();
}

} // namespace quvex::report

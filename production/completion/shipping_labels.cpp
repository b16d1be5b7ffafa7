/*
 * Collects label records in a memory table that a print job then reads. The constructor fixes the
 * record's fields, addSingles builds on addBundle to append records, and handTo passes the table
 * on under the name of the report's data set.
 */
#include "production/completion/shipping_labels.h"

#include "shell/print/print_job.h"

namespace quvex::production {

ShippingLabels::ShippingLabels()
{
    using enum FieldType;
    Fields fields{{"CustNumber", Text, 20}, {"CustAliasName", Text, 20}, {"OrderNo", Text, 20}, {"LineNo", Integer},
                  {"SteelCode", Text, 20},  {"SalesType", Text, 20},     {"Size", Text, 30},    {"Qty", Integer},
                  {"Weight", Float},        {"MouldNo", Text, 50},       {"CustPo", Text, 30},  {"Chamfer", Text, 20},
                  {"CreateTime", DateTime}};
    // The attributes join the list before the table is created from it.
    for (int number = 1; number <= 7; ++number)
        fields.append({QString("Attribute%1").arg(number), Text, 50});
    FDMem.create(fields);
}

void ShippingLabels::addBundle(const DataRow &line, int pieces, double weight, const QDateTime &completed)
{
    // The values set here come after the copy and so prevail over fields of the same name in the
    // line. OrderNo has to be set, since the line calls it QuoNumber.
    FDMem.appendCopy(line).set(
        {{"OrderNo", line.text("QuoNumber")}, {"Qty", pieces}, {"Weight", weight}, {"CreateTime", completed}});
}

void ShippingLabels::addSingles(const DataRow &line, int pieces, const QDateTime &completed)
{
    // Three pieces of 2.5 give three records with Qty 1 and Weight 2.5, where addBundle(line, 3,
    // 7.5, ...) gives a single one. With no pieces nothing is added.
    for (int piece = 0; piece < pieces; ++piece)
        addBundle(line, 1, line.number("PieceWeight"), completed);
}

void ShippingLabels::handTo(PrintJob &job) const
{
    job.setDataset("frxDBDataset1", FDMem);
}

} // namespace quvex::production

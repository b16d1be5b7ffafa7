/*
 * Gathers all that a printed contract shows into one flat table. readContractHead() reads the
 * contract with its customer and contact, and its row is then given to fillContractRows(). That
 * puts each line with its fee items below it, then the fees of the whole contract, and finally
 * repeats the head, supplier and salesman details on every row. The parts meet by name: the
 * aliases in the queries are spelled like the names in reportFields(), so a field renamed in one
 * place must be renamed in the other.
 */
#include "sales/print/contract_data.h"

#include "sales/fees/fee_store.h"
#include "sales/lines/contract_line.h"
#include "shell/session/session.h"

namespace quvex::sales {

namespace {

/// The names by which the templates know the data. Price and BigAmt stay empty.
Fields reportFields()
{
    // Each text is split at single spaces. Where a list runs over several literals, the space
    // before the closing quote is needed, or the last name of one and the first of the next would
    // fuse into one field.
    const std::pair<FieldType, QString> groups[] = {
        {FieldType::Integer, "LineNo Qty"},
        {FieldType::Text,
         "SteelCode SteelDesc Production SalesType Size Size2 Size3 AddSize AddSize2 MouldNo Tolerance "
         "Hardness HotType Remark ProdRemark KLRemark MUnit PUnit HUnit "
         "Attribute1 Attribute2 Attribute3 Attribute4 Attribute5 Attribute6 Attribute7"},
        {FieldType::Float, "Thick ThickAdd Width WidthAdd Length LengthAdd Density NetWeight Weight Price "
                           "MPrice MAmt PPrice PAmt HPrice HAmt LineAmt"},
        {FieldType::Text, "Item ItemDesc OtherUnit"},
        {FieldType::Float, "OtherPrice OtherQty OtherAmt"},
        {FieldType::Text,
         "QuoNumber CustPo PaymentType DeliveryType HRemark CreateBy BigAmt "
         "OrgName OrgBank OrgAccount OrgTax OrgAddress OrgTel OrgFax Email "
         "SalesMan SalesMobile SalesTel SalesFax SalesEmail "
         "CustName CustBank CustAccount CustTax CustAddr Contact CustTel CustMobile CustFax CustEmail"},
        {FieldType::Date, "CreateDate ApproveDate DeliveryDate"},
        {FieldType::Boolean, "IsTax"},
    };
    Fields fields;
    for (const auto &[type, names] : groups) {
        for (const QString &name : names.split(' '))
            fields << Field{name, type};
    }
    return fields;
}

Rows readLines(qint64 quoId)
{
    // The size texts differ in what they add: Size and Size2 use the bare sizes, AddSize and
    // AddSize2 add the allowances, and Size3 adds ThickAdd2 and its fellows. With Thick 20 and
    // ThickAdd 2, Size is built from 20 and AddSize from 22. The left join keeps a line whose
    // steel is not in the list, with a null Density.
    return query(R"(
        SELECT L.Id, L.LineNo, L.SteelCode, L.SteelDesc, L.Production, L.SalesType, L.Qty, L.NetWeight, L.Weight,
               L.Thick, L.ThickAdd, L.Width, L.WidthAdd, L.Length, L.LengthAdd, S.Density,
               L.MPrice, L.MUnit, L.MAmt, L.PPrice, L.PUnit, L.PAmt, L.HotType, L.HPrice, L.HUnit, L.HAmt, L.LineAmt,
               L.MouldNo, L.Tolerance, L.Hardness, L.Remark, L.ProdRemark, L.KLRemark,
               L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 0, 0) AS Size,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size2,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick + L.ThickAdd2, L.Width + L.WidthAdd2,
                                 L.Length + L.LengthAdd2, 0, 0) AS Size3,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick + L.ThickAdd, L.Width + L.WidthAdd,
                                 L.Length + L.LengthAdd, 0, 0) AS AddSize,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick + L.ThickAdd, L.Width + L.WidthAdd,
                                 L.Length + L.LengthAdd, 1, 0) AS AddSize2
        FROM OP_Quotation_Line L
        LEFT JOIN BS_Steel_List S ON S.Id = L.SteelId
        WHERE L.HeadId = :id AND L.IsActive = 1
        ORDER BY L.LineNo)",
                 {{"id", quoId}});
}

/// By the Id of their line.
QHash<qint64, QList<DataRow>> readFeeItems(qint64 quoId)
{
    // One query fetches the items of the whole contract, which saves a query for each line. It
    // does not test IsActive, but items of inactive lines go unused, as fillContractRows() looks
    // up only the lines that readLines() returned.
    const Rows items = query(R"(
        SELECT I.LineId, 0 AS LineNo, L.Remark, I.Item, I.ItemDesc,
               I.Price AS OtherPrice, I.Qty AS OtherQty, I.Unit AS OtherUnit, I.Amt AS OtherAmt
        FROM OP_Quotation_Line L
        JOIN OP_Quotation_Line_Item I ON I.LineId = L.Id
        WHERE L.HeadId = :id
        ORDER BY I.Id)",
                             {{"id", quoId}});
    QHash<qint64, QList<DataRow>> itemsByLine;
    // Items are added in the order of the query, so those of each line stay sorted by Id.
    for (const DataRow &item : items)
        itemsByLine[item.id("LineId")] << item;
    return itemsByLine;
}

// A contract fee has no sizes, so its name takes the place of four of the size texts, and its Amt
// goes into LineAmt like the amount of an ordinary line. Size3 gets no value here.
NamedValues contractFeeValues(const DataRow &fee)
{
    const QString name = fee.text("Item");
    return fee.values({"Qty", "Weight", "Remark"}) + NamedValues{{"LineNo", FeeLineNo}, {"LineAmt", fee.value("Amt")},
                                                                 {"Size", name},        {"Size2", name},
                                                                 {"AddSize", name},     {"AddSize2", name}};
}

/// How to reach every employee whom the text names.
NamedValues salesmenContacts(const QString &salesMan)
{
    // The search runs from the employee to the text: a row matches when its EmpName occurs
    // anywhere in `names`, so several salesmen can be named in one text with any separator.
    const Rows employees =
        query("SELECT Mobile, Tel, Fax, Email FROM BS_Employee_List WHERE CHARINDEX(EmpName, :names) > 0 ORDER BY Id",
              {{"names", salesMan}});
    NamedValues contacts;
    for (const Field &field : employees->fields()) {
        QStringList texts;
        for (const DataRow &employee : employees)
            texts << employee.text(field.name);
        // Missing entries are removed before joining, so that two employees with the Tel values
        // "11" and "" give "11" and not "11;". The lists for Mobile and Tel can therefore differ
        // in length, and equal positions need not mean the same person.
        texts.removeAll(QString());
        contacts.emplace_back("Sales" + field.name, texts.join(';'));
    }
    return contacts;
}

NamedValues supplierDetails()
{
    // These details come from the session and not from the contract, so the phone, fax and email
    // printed are those of the user at work, whoever created the contract.
    const Session &me = session();
    return {{"OrgBank", me.bank},   {"OrgAccount", me.account}, {"OrgTax", me.taxCode}, {"OrgAddress", me.orgCAdd},
            {"OrgTel", me.userTel}, {"OrgFax", me.userFax},     {"Email", me.email}};
}

} // namespace

DataRow readContractHead(qint64 quoId)
{
    // The join gives one row for each contact with IsPo = 1, and the ordering puts the default
    // contact first. TOP 1 holds the address subquery to a single value, without which several
    // default addresses would make the query fail. The customer's Attribute columns are renamed to
    // Caption, and Remark to HRemark, because the lines have columns of the original names and the
    // head is copied onto their rows.
    return queryRow(R"(
        SELECT H.Id, H.CustId, H.QuoNumber, H.OrgName, H.CustName, H.CustPo, H.SalesMan, H.PaymentType, H.IsTax,
               H.DeliveryDate, H.DeliveryType, H.Remark AS HRemark, H.CreateBy,
               CAST(H.CreateTime AS DATE) AS CreateDate, CAST(H.ApproveTime AS DATE) AS ApproveDate,
               C.Bank AS CustBank, C.Account AS CustAccount, C.Tax AS CustTax,
               C.Attribute1 AS Caption1, C.Attribute2 AS Caption2, C.Attribute3 AS Caption3, C.Attribute4 AS Caption4,
               C.Attribute5 AS Caption5, C.Attribute6 AS Caption6, C.Attribute7 AS Caption7,
               (SELECT TOP 1 Province + City + County + Town + Detail FROM BS_Customer_Address
                WHERE HeadId = H.CustId AND IsDefault = 1 ORDER BY Id) AS CustAddr,
               P.Name AS Contact, P.Tel AS CustTel, P.Mobile AS CustMobile, P.Fax AS CustFax, P.Email AS CustEmail
        FROM OP_Quotation_Head H
        LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
        LEFT JOIN BS_Customer_Contacts P ON P.HeadId = H.CustId AND P.IsPo = 1
        WHERE H.Id = :id
        ORDER BY P.IsPoDefault DESC, P.Id)",
                    {{"id", quoId}});
}

// `head` must hold the Id and SalesMan that readContractHead() selects, as the lines, fees and
// contacts are all found through them.
void fillContractRows(MemoryTable &rows, const DataRow &head)
{
    rows.create(reportFields());
    const QHash<qint64, QList<DataRow>> feeItems = readFeeItems(head.id());
    for (const DataRow &line : readLines(head.id())) {
        rows.appendCopy(line);
        // A line without fee items gets an empty list from value(), so nothing is added below it.
        for (const DataRow &item : feeItems.value(line.id()))
            rows.appendCopy(item);
    }
    for (const DataRow &fee : readContractFees(head.id()))
        rows.append(contractFeeValues(fee));

    const NamedValues supplier = supplierDetails() + salesmenContacts(head.text("SalesMan"));
    // This has to come after the last append, since a row added later would lack the head and
    // supplier details.
    for (const DataRow &row : rows) {
        row.copyFrom(head);
        row.set(supplier);
    }
}

} // namespace quvex::sales

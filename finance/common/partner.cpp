/*
 * Finds customers and suppliers and builds the boxes and columns that show them. A PartnerKind
 * supplies the table, the column prefix and the caption word, so the same code serves both.
 */
#include "finance/common/partner.h"

#include "shell/helpers/sql.h"
#include "shell/session/lookups.h"

namespace quvex::finance {

const PartnerKind customers{"BS_Customer_List", "Cust", "客户", LookupCustomer};
const PartnerKind suppliers{"BS_Supplier_List", "Sup", "供应", LookupSup};

namespace {

// For customers and the column Id this reads CustNumber, CustName and CustAliasName from
// BS_Customer_List. Table and column become part of the SQL text, so they have to be fixed names;
// only the value is bound.
Partner partnerWhere(const PartnerKind &kind, const QString &column, const QVariant &value)
{
    const DataRow row = queryRow(QString("SELECT Id, %2Number, %2Name, %2AliasName FROM %1 WHERE %3 = :value")
                                     .arg(kind.table, kind.prefix, column),
                                 {{"value", value}});
    return {row.id(), row.text(kind.field("Number")), row.text(kind.field("Name")), row.text(kind.field("AliasName"))};
}

} // namespace

Partner partnerWithId(const PartnerKind &kind, qint64 id)
{
    return partnerWhere(kind, "Id", id);
}

Partner partnerWithNumber(const PartnerKind &kind, const QString &number)
{
    // An empty number means nobody, with id 0, and costs no query.
    return number.isEmpty() ? Partner() : partnerWhere(kind, kind.field("Number"), number);
}

Lookup *partnerBox(Form &form, const QString &name, const PartnerKind &kind, const Handler &onChange)
{
    Lookup *box = form.lookup(name, kind.word + "编码", kind.source())->onChange(onChange);
    // The box is emptied first, so that onChange already reads the empty value. The handler is
    // optional, hence the test.
    return box->onKey(Qt::Key_Backspace, [box, onChange] {
        box->setValue({});
        if (onChange)
            onChange();
    });
}

GridColumn numberColumn(const PartnerKind &kind)
{
    return col(kind.field("Number"), kind.word + "编码");
}

GridColumn nameColumn(const PartnerKind &kind)
{
    return col(kind.field("Name"), kind.word + "名称");
}

GridColumn aliasColumn(const PartnerKind &kind)
{
    return col(kind.field("AliasName"), kind.word + "简称");
}

} // namespace quvex::finance

#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/grid_column.h"

namespace quvex::finance {

/// Customers or suppliers: whoever is on the other side of a ledger.
struct PartnerKind
{
    QString table;
    QString prefix; ///< Of its columns: "Cust" for CustId, CustNumber, CustName and CustAliasName.
    QString word;   ///< What captions call it.
    LookupSource (*source)();

    QString field(const char *suffix) const { return prefix + suffix; }
};

extern const PartnerKind customers;
extern const PartnerKind suppliers;

struct Partner
{
    qint64 id = 0; ///< 0 for nobody.
    QString number;
    QString name;
    QString alias;
};

Partner partnerWithId(const PartnerKind &kind, qint64 id);
Partner partnerWithNumber(const PartnerKind &kind, const QString &number);

/// A box for a partner's number. Backspace empties it at one stroke, which counts as a change.
Lookup *partnerBox(Form &form, const QString &name, const PartnerKind &kind, const Handler &onChange = {});

/// The columns of a partner's number and name.
GridColumn numberColumn(const PartnerKind &kind);
GridColumn nameColumn(const PartnerKind &kind);
GridColumn aliasColumn(const PartnerKind &kind);

} // namespace quvex::finance

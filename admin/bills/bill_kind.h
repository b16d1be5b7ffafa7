#pragma once

#include <QString>

#include <span>

namespace quvex::admin {

/// One of the seven kinds of bills that go through approval.
struct BillKind
{
    /// What `GetNextBillNo` is asked for.
    struct Numbering
    {
        QString category;
        QString name;
        QString prefix;
        bool withOrgCode = true; ///< The organisation's code follows the prefix.
        bool withDay = false;
        bool withConnector = true;
    };

    QString formClass; ///< Of its entry window; flows are bound to this name.
    QString billType;  ///< What messages and notices call it.
    QString table;
    QString numberField;
    QString lineTable; ///< Its HeadId names the head.
    Numbering numbering;
    bool sharesTable = false; ///< With another kind; the prefix of the number tells them apart.

    QString formName() const { return formClass.mid(1); }
    /// The SQL condition that a row A of `table` is a bill of this kind.
    QString condition() const;
};

namespace bills {
extern const BillKind SalesContract;
extern const BillKind HeatContract;
extern const BillKind HandDelivery;
extern const BillKind Outsourcing;
extern const BillKind SteelReceipt;
extern const BillKind Defect;
extern const BillKind Purchase;
} // namespace bills

std::span<const BillKind *const> billKinds();
/// Null when the class is no bill-entry window.
const BillKind *billKindOfForm(const QString &formClass);
/// A kind that is stored in that table under that number column; throws Error when there is none. The names that a
/// running flow has stored reach a statement only through this.
const BillKind &billKindOfTable(const QString &table, const QString &numberField);

} // namespace quvex::admin

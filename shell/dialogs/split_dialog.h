#pragma once

#include "platform/ui/grid/grid_column.h"
#include "shell/helpers/sql.h"

class QWidget;

namespace quvex {

/// A document of which the user moves some lines, but not all, into a new one.
struct Split
{
    QString name; ///< Of the dialog: "Frm_Delivery_Split".
    QString caption;
    QString numberLabel;
    QString number;
    QString customer;
    /// Each has an Id.
    Sql lines;
    GridColumns columns;
    /// It is given @OrgId, @OrgCode, @EmpId, @EmpName and @LineIds ("31,34,") beside the `arguments`, and answers with
    /// @NewNo or a refusal, which keeps the dialog open.
    QString procedure;
    NamedValues arguments;
};

/// The new document's number; empty when the user leaves without a split.
QString ShowSplitDialog(QWidget *owner, const Split &split);

} // namespace quvex

#pragma once

#include "production/completion/completion_window.h"

namespace quvex::production {

/// Writes finished pieces off against their contract lines, and labels them where the contract asks for it.
class TFrm_Order_Complete : public CompletionWindow
{
public:
    explicit TFrm_Order_Complete(QWidget *owner);

private:
    Conditions filter() const override;
    void afterBooking(const std::vector<DataRow> &lines) override;
    void nameAttributes(const DataRow &line);

    Edit *edtMouldNo = edit("edtMouldNo", "模具编号");
    Check *chkLabel = check("chkLabel", "标签");
};

} // namespace quvex::production

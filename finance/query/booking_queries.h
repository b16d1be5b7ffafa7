/*
 * Declares the receipt, invoice and payment queries as thin classes over BookingQuery, which holds
 * the lists, the filter and the cancelling. The receipt query narrows the filter by salesman, and
 * the invoice query owns a print job.
 */
#pragma once

#include "finance/query/booking_query.h"
#include "shell/print/print_job.h"

namespace quvex::finance {

class TFrm_Account_Receipt_Qry : public BookingQuery
{
public:
    explicit TFrm_Account_Receipt_Qry(QWidget *owner);

private:
    Conditions filter() const override;

    Combo *cbbSalesMan = combo("cbbSalesMan", "销售员")->chars(10);
};

class TFrm_Account_Tax_Qry : public BookingQuery
{
public:
    explicit TFrm_Account_Tax_Qry(QWidget *owner);

private:
    /// The sheet on which the customer signs for the invoices.
    void printAcknowledgement();

    PrintJob m_job{"invoice"};
};

class TFrm_Payable_Receipt_Qry : public BookingQuery
{
public:
    explicit TFrm_Payable_Receipt_Qry(QWidget *owner);
};

} // namespace quvex::finance

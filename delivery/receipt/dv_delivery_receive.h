/*
 * Sets up the window's filters and commands in the member initialisers: a new customer or type
 * reruns the query at once, while the actions call the private handlers that receive, cancel or
 * adjust notes.
 */
#pragma once

#include "shell/base/query_window.h"
#include "shell/session/lookups.h"

namespace quvex::delivery {

/// Where the accounts office confirms that signed copies have come back, and adjusts what the customer disputed.
class TFrm_Delivery_Receive : public QueryWindow
{
public:
    explicit TFrm_Delivery_Receive(QWidget *owner);

private:
    // Both compare with the texts offered by cbbType2, so a renamed choice must be changed here
    // too; 全部 makes both false.
    bool listsReceived() const { return cbbType2->text() == "已收"; }
    bool listsOpen() const { return cbbType2->text() == "未收"; }
    Sql listedNotes() const;

    void receive();
    bool askDriverAndReceive(const std::vector<DataRow> &notes);
    void cancelReceipts();
    void adjust(const DataRow &note);
    void removeAdjustment();

    DateRange m_printed = dateRange("送货日期", 7);
    Lookup *cbbCust = lookup("cbbCust", "客户编码", LookupCustomer())->onChange(requery());
    Combo *cbbType2 = combo("cbbType2", "类型", {"全部", "已收", "未收"})
                          ->pickOnly()
                          ->initially("全部")
                          ->chars(6)
                          ->onChange(requery());
    Edit *edtDelivery = billNumberEdit("edtDelivery", "送货单号");
    Action *muDelete = action("muDelete", "取消收单", [this] { cancelReceipts(); });
    Action *N2 = action("N2", "添加调整项", withFocusedRow([this](const DataRow &note) { adjust(note); }));
    Action *N1 = action("N1", "删除调整项", [this] { removeAdjustment(); });

    // References, so the constructor has to bind both in its initialiser list.
    QueryList &m_notes;
    QueryList &m_lines;
};

} // namespace quvex::delivery

/*
 * Holds the fixed facts of each bill kind and finds the kind that belongs to a window class or to
 * a table. The definitions are plain constants with static storage, and billKinds() hands out
 * pointers to them, so two results can be compared by address. Both lookups walk that list in
 * order and take the first match, ignoring case. The strings also become part of SQL text, so they
 * must stay exact table and column names.
 */
#include "admin/bills/bill_kind.h"

#include "platform/core/errors.h"

#include <array>

namespace quvex::admin {

namespace bills {

const BillKind SalesContract{.formClass = "TFrm_Quotation_Input",
                             .billType = "报价合同",
                             .table = "OP_Quotation_Head",
                             .numberField = "QuoNumber",
                             .lineTable = "OP_Quotation_Line",
                             .numbering = {"销售类", "报价合同", "Q"},
                             .sharesTable = true};

// Shares head table, line table and billType with SalesContract; only the form class, the
// numbering name and the prefix differ. Defect uses the prefix Q too, but has a table of its own,
// so nothing clashes there.
const BillKind HeatContract{.formClass = "TFrm_Quotation_Hot_Input",
                            .billType = "报价合同",
                            .table = "OP_Quotation_Head",
                            .numberField = "QuoNumber",
                            .lineTable = "OP_Quotation_Line",
                            .numbering = {"销售类", "热处理合同", "R"},
                            .sharesTable = true};

const BillKind HandDelivery{.formClass = "TFrm_Delivery_Hand_Input",
                            .billType = "手工单",
                            .table = "DV_Delivery_Hand_Head",
                            .numberField = "BillNo",
                            .lineTable = "DV_Delivery_Hand_Line",
                            .numbering = {"货单类", "手工单", "H"}};

const BillKind Outsourcing{.formClass = "TFrm_Order_Out_Input",
                           .billType = "外发单",
                           .table = "AP_ExProd_Head",
                           .numberField = "BillNo",
                           .lineTable = "AP_ExProd_Line",
                           .numbering = {"采购类", "外发单", "F"}};

const BillKind SteelReceipt{
    .formClass = "TFrm_Steel_In",
    .billType = "钢材入库",
    .table = "IV_Steel_In_Head",
    .numberField = "BillNo",
    .lineTable = "IV_Steel_In_Line",
    .numbering = {.category = "库存类", .name = "钢材入库单", .prefix = "VI", .withOrgCode = false}};

const BillKind Defect{.formClass = "TFrm_Defective_Input",
                      .billType = "不良品录入",
                      .table = "QC_NG_Head",
                      .numberField = "BillNo",
                      .lineTable = "QC_NG_Line",
                      .numbering = {"品质类", "不良品单", "Q"}};

const BillKind Purchase{
    .formClass = "TFrm_Purchase_Input",
    .billType = "采购合同",
    .table = "Po_Purchase_Head",
    .numberField = "PoNumber",
    .lineTable = "Po_Purchase_Line",
    .numbering = {.category = "采购类", .name = "采购单号", .prefix = "PO", .withDay = true, .withConnector = false}};

} // namespace bills

QString BillKind::condition() const
{
    // For HeatContract this gives LEFT(A.QuoNumber, 1) = 'R'. One character is compared, so a kind
    // that shares its table needs a prefix of exactly one letter. The other kinds get a condition
    // that always holds, so a caller can join it with AND without a special case.
    return sharesTable ? QString("LEFT(A.%1, 1) = '%2'").arg(numberField, numbering.prefix) : "1 = 1";
}

std::span<const BillKind *const> billKinds()
{
    using namespace bills;
    // Static because the returned span only points into the array and must stay valid after the
    // call.
    static constexpr std::array all{&SalesContract, &HeatContract, &HandDelivery, &Outsourcing,
                                    &SteelReceipt,  &Defect,       &Purchase};
    return all;
}

const BillKind *billKindOfForm(const QString &formClass)
{
    for (const BillKind *kind : billKinds())
        if (kind->formClass.compare(formClass, Qt::CaseInsensitive) == 0)
            return kind;
    return nullptr;
}

const BillKind &billKindOfTable(const QString &table, const QString &numberField)
{
    // Both contract kinds match OP_Quotation_Head with QuoNumber, and SalesContract comes first,
    // so it is the answer for heat contracts too. Rely on the table and column names of the
    // result, not on its form class, numbering or condition().
    for (const BillKind *kind : billKinds())
        if (kind->table.compare(table, Qt::CaseInsensitive) == 0
            && kind->numberField.compare(numberField, Qt::CaseInsensitive) == 0)
            return *kind;
    throw Error(QString("审批流程指向未知的单据：%1.%2").arg(table, numberField));
}

} // namespace quvex::admin

// The sales contract as a whole. What happens in its line grid is in op_quotation_input_lines.cpp.

#include "sales/contract/op_quotation_input.h"

#include "platform/core/errors.h"
#include "platform/ui/icons.h"
#include "sales/booking/booking.h"
#include "sales/contract/contract_store.h"
#include "sales/dialogs/op_quotation_cancel_type.h"
#include "sales/fees/fee_store.h"
#include "sales/lines/line_checks.h"
#include "sales/print/contract_print.h"
#include "shell/helpers/texts.h"
#include "shell/session/server_files.h"
#include "shell/session/status.h"

namespace quvex::sales {

namespace state = admin::state;

namespace {

/// Approvers see the contract as a picture, also on their telephones.
void uploadPicture(qint64 contractId, const QString &number)
{
    const Busy busy("正在生成审核预览图 ...");
    const QString picture = ContractPrint().exportPicture(contractId);
    // An empty path means that no picture was made, and then no upload is tried. Either failure
    // refuses the submission. The name comes from the contract's number, so submitting the same
    // contract again uploads under the same name.
    if (picture.isEmpty() || !fileUpload(picture, "imgs\\quotation", number + ".jpg"))
        refuseWithError("审核预览图未上传成功，无法提交！", nullptr, "提示");
}

} // namespace

TFrm_Quotation_Input::TFrm_Quotation_Input(QWidget *owner)
    : ContractEditor(owner, {.kind = admin::bills::SalesContract,
                             .caption = "销售合同录入",
                             .daysToDelivery = 2,
                             .steelOrder = basedata::SteelOrder::MostUsedFirst,
                             .lines = salesLines(),
                             .feeCharge = Material})
{
    btnPreview->onClick([this] { ContractPrint().preview(billId()); });
    imgHint->setPixmap(icon("warning").pixmap(imgHint->size()));
    addCommands({btnPreview, btnBook});
    declareList();
    declareLines();
    publishFlowValues();
    start();
}

void TFrm_Quotation_Input::declareList()
{
    List list = contractList({col("CreateTime", "创建日期").date(), col("QuoNumber", "报价单号"),
                              col("CustAliasName", "客户简称"), col("ApproveStatus2", "状态")});
    // An empty or NULL BookBy leaves the plain status: an approved contract reads 已下单 once BookBy
    // is filled, and 已审核 before. updateControls tests this derived column, so a booked contract
    // does not enable btnBook again.
    list.columns += ", IIF(A.ApproveStatus = '已审核' AND A.BookBy <> '', '已下单', A.ApproveStatus) AS ApproveStatus2";
    list.statusField = "ApproveStatus2";
    list.alsoOpen = AwaitsBooking;
    list.search += " OR A.Id IN (SELECT HeadId FROM OP_Quotation_Line WHERE MouldNo LIKE :text)";
    setList(list);
}

void TFrm_Quotation_Input::publishFlowValues()
{
    // These are functions, not values: each reads the contract and customer of the moment when it
    // is called.
    publish("_单价范围", [this] { return hasPriceOutOfRange(billId()); });
    publish("_拓展审核", [this] { return unfilledAttributes(m_head.terms().id, billId()); });
    publish("_授信超额", [this] { return amountOverCredit(m_head.terms().id, billId()); });
    publish("_授信超期", [this] { return amountOverdue(m_head.terms().id); });
}

void TFrm_Quotation_Input::updateControls()
{
    const bool showsContract = mode() == Mode::Viewing && bill();
    btnPreview->setEnabled(showsContract);
    btnBook->setEnabled(showsContract && bill().text("ApproveStatus2") == state::Approved);
    muOther->setEnabled(mode() == Mode::Edit);
    muRefresh->setEnabled(isWriting());
    // Staged fees belong to the contract being written. Dropping them outside writing keeps them
    // from reaching the next contract that is opened for editing.
    if (!isWriting())
        m_unsavedFees.clear();
}

// The customer

void TFrm_Quotation_Input::customerChanged()
{
    imgHint->setToolTip(m_head.terms().note);
    imgHint->setVisible(!m_head.terms().note.isEmpty());
}

void TFrm_Quotation_Input::customerPicked(const DataRow &customer)
{
    m_head.edtRemark->setValue(customer.value("Remark"));
    // Raised even when no customer was picked, since the terms have changed either way; only the
    // sales types and the focus need a real row.
    m_calculator.ask(AllQuestions);
    if (customer) {
        LoadSalesTypes(customer.id());
        lineGrid()->focusColumn("SalesType");
    }
}

void TFrm_Quotation_Input::beginEdit()
{
    LoadSalesTypes(m_head.terms().id);
}

void TFrm_Quotation_Input::LoadSalesTypes(qint64 customerId)
{
    // A customer without sales types keeps the list already loaded, which starts as
    // salesTypesOf(0). The member is assigned in place because the grid's columns were given its
    // address.
    if (SalesTypes types = salesTypesOf(customerId); !types.isEmpty())
        m_salesTypes = std::move(types);
}

// Saving

void TFrm_Quotation_Input::checkInput()
{
    requireDeliveryDate();
    m_head.requireCustomer();
    m_head.requireCompany();
    if (!isCustomer(m_head.terms().id, m_head.cbbCustNumber->text()))
        refuseWithWarning("客户信息异常，请重选 ...", m_head.cbbCustNumber, "提示");
    requireSameCustomer();

    const LineContext context = lineContext();
    bool hasUnpricedLine = false;
    checkLines(
        [&](const admin::LineCheck &line) {
            checkSalesLine(line, m_steels, m_salesTypes, context);
            // The lines are all checked first and the clerk is asked once, however many of them
            // lack a price.
            hasUnpricedLine |= lacksMaterialPrice(line.line(), context);
        },
        isRealLine);
    if (hasUnpricedLine && !confirm("有单价为0的项，是否继续？", "提示", Answer::Cancel))
        throw Abort();

    // This check comes early, with a plain message. guardEdit repeats it within the batch, which
    // catches a save made elsewhere in between.
    if (mode() == Mode::Edit && !isCurrentVersion(billId(), bill().text("Guid")))
        refuseWithWarning(ChangedElsewhere, nullptr, "提示");
}

void TFrm_Quotation_Input::guardEdit(SqlBatch &batch) const
{
    requireCurrentVersion(batch, billId(), bill().text("Guid"));
}

NamedValues TFrm_Quotation_Input::headValues() const
{
    // A fresh Guid goes in with the head, so an editor still holding the earlier one fails its
    // version check.
    return ContractEditor::headValues() + NamedValues{{"Guid", NewGuidText()}};
}

void TFrm_Quotation_Input::writeLines(SqlBatch &batch, const Sql &headId, const Sql &number)
{
    ContractEditor::writeLines(batch, headId, number);
    // Order matters: the staged fees replace the stored ones before they are applied, and a
    // revised contract's status is derived last, after its lines and fees.
    replaceStagedFees(batch, m_unsavedFees);
    applyStagedFees(batch, number);
    if (isRevising())
        deriveStatus(batch, billId());
}

/// A contract that says anything at all is kept, as a cancelled one.
void TFrm_Quotation_Input::writeDeletion(SqlBatch &batch)
{
    if (lines().isEmpty())
        return ContractEditor::writeDeletion(batch);
    // Without a reason the deletion is given up, before cancelContract adds anything to the batch.
    const std::optional<CancelReason> reason = ShowCancelType(this);
    if (!reason)
        throw Abort();
    cancelContract(batch, billId(), *reason);
}

// Submitting and booking

void TFrm_Quotation_Input::beforeSubmitQuestion()
{
    // The contract's own fees count: one may be all that a contract charges.
    if (lines().isEmpty())
        refuseWithInfo("没有材料明细，不可保存！");
}

void TFrm_Quotation_Input::beforeSubmit()
{
    const ProcedureResult check = checkOrder(m_head.terms().id, billId());
    // Codes above WorstOrderDoubt stop the submission outright; a refusal at or below it is a
    // doubt that the clerk may accept.
    if (check.code() > WorstOrderDoubt)
        refuseWithError(check.message());
    if (check.refused() && !confirm(check.message()))
        throw Abort();

    numberSheetPages(billId());
    // Drafts skip this step; in any other state a failed refresh refuses the submission.
    if (billState() != state::Draft)
        refreshCertificate(billNumber()).orRefuse();
    // Last, so that a submission refused or given up above uploads no picture.
    uploadPicture(billId(), billNumber());
}

void TFrm_Quotation_Input::book()
{
    if (askAndBookContract(billId(), billNumber()))
        btnBook->setEnabled(false);
}

} // namespace quvex::sales

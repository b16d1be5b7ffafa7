/*
 * Turns a contract id into a preview on screen or a JPEG on disk. Both ways read the head first
 * and stop with an error when there is none. choose() then loads the report's rows and variables
 * into the print job and picks the template, and only if it succeeds does the job render anything.
 */
#include "sales/print/contract_print.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "sales/print/contract_data.h"
#include "shell/helpers/texts.h"

namespace quvex::sales {

namespace {

constexpr int AttributeCount = 7;

DataRow existingHead(qint64 quoId)
{
    const DataRow head = readContractHead(quoId);
    if (!head)
        throw Error("此合同状态已改变,请刷新重试...");
    return head;
}

} // namespace

void ContractPrint::preview(qint64 quoId, const std::function<void()> &afterPrint)
{
    const DataRow head = existingHead(quoId);
    if (choose(head, TemplateChoice::Pick::Ask, !afterPrint))
        m_job.preview({.exportName = head.text("QuoNumber"), .afterPrint = afterPrint});
}

QString ContractPrint::exportPicture(qint64 quoId)
{
    const DataRow head = existingHead(quoId);
    const QString fileName = head.text("QuoNumber") + ".jpg";
    // The number becomes a file name, so one that would not stay inside the folder is refused
    // before the remove below.
    if (!isBareFileName(fileName))
        throw Error("合同编号不正确：" + head.text("QuoNumber"));
    const QString path = TempFolderPath() + fileName;
    QFile::remove(path);
    if (!choose(head, TemplateChoice::Pick::Proposed, true))
        return {};
    m_job.exportJpeg(path);
    return path;
}

bool ContractPrint::choose(const DataRow &head, TemplateChoice::Pick pick, bool isPreview)
{
    MemoryTable rows;
    fillContractRows(rows, head);
    m_job.setDataset("frxDBRpt", rows);
    m_job.variables["isPreview"] = isPreview;
    for (int n = 1; n <= AttributeCount; ++n)
        m_job.variables[QString("Attribute%1").arg(n)] = head.text(QString("Caption%1").arg(n));

    // Fee items have LineNo 0 and are not counted, but the contract's own fees have 999 and are:
    // three lines, two fee items and one contract fee give a lineCount of 4.
    const auto isNoFeeItem = [](const DataRow &row) { return row.integer("LineNo") != 0; };
    return m_job.choose(
        {.customerId = head.id("CustId"), .lineCount = int(rows.rows(isNoFeeItem).size()), .pick = pick});
}

} // namespace quvex::sales

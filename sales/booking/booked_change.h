#pragma once

#include <QString>

class QObject;

namespace quvex {
class DataRow;
}

/// Reopening and deleting a booked contract, for the lists that offer it. `head` has the contract's Id, QuoNumber and
/// FlowId. The right of `control` is checked after the question, so make it with `->checksOwnRight()`; a refusal
/// disables it. Both return true when the contract has changed and the list should be read again.
namespace quvex::sales {

/// A withdrawn flow makes a plain draft of the contract, unless production already uses one of its lines.
enum class ApprovalFlow { Withdraw, Keep };

bool editBookedContract(QObject *control, const DataRow &head, ApprovalFlow flow = ApprovalFlow::Withdraw);
bool deleteBookedContract(QObject *control, const DataRow &head, const QString &success = "销售合同已删除成功！");

} // namespace quvex::sales

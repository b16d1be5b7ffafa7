#pragma once

#include <QStringList>

/// The values of a bill head's ApproveStatus.
namespace quvex::admin::state {

inline const QString Draft = QStringLiteral("制单");
inline const QString Submitted = QStringLiteral("待审核");
inline const QString InReview = QStringLiteral("审核中");
inline const QString Approved = QStringLiteral("已审核");
inline const QString Rejected = QStringLiteral("被驳回");
inline const QString Revising = QStringLiteral("改单中"); ///< A booked contract that was reopened for change.
inline const QString Cancelled = QStringLiteral("取消");

/// The states in which a bill may be edited and submitted.
inline const QStringList Editable = {Draft, Rejected, Revising};
inline const QStringList Deletable = {Draft, Rejected};
/// Those in which it waits for a decision.
inline const QStringList Waiting = {Submitted, InReview};
/// Those in which its flow may be ended without one.
inline const QStringList Withdrawable = {Submitted, InReview, Rejected};
/// Those that the entry windows list.
inline const QStringList Open = {Draft, Submitted, InReview, Rejected, Revising};

} // namespace quvex::admin::state

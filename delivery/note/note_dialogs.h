#pragma once

#include "delivery/note/note_store.h"

#include <optional>

class QWidget;

/// The dialogs of the list of notes. Except for the last, each makes its change itself, and stays open when the
/// server refuses it.
namespace quvex::delivery {

/// These three are true when the note was changed.
bool editContact(QWidget *owner, const DataRow &note);
bool editDriver(QWidget *owner, const DataRow &note);
bool correctMergedWeighings(QWidget *owner, const DataRow &note);

/// These two return the number of the resulting note; empty when the user leaves without one.
QString mergeNotesOf(QWidget *owner, qint64 customerId);
QString ShowDeliverySplit(QWidget *owner, const DataRow &note);

std::optional<FeeLine> askForFeeLine(QWidget *owner);

} // namespace quvex::delivery

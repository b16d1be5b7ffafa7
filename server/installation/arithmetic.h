#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace quvex::server {

/// Values by their upper-case names.
using Variables = QHash<QString, double>;

/// Works out an expression of decimal numbers, variables, + - * / and parentheses. Names ignore case. Nothing comes
/// back for any other text, an unknown name or a division by zero.
std::optional<double> evaluateArithmetic(const QString &expression, const Variables &variables);

/// Reads "A=1;B=2.5". An entry whose value is no number is left out.
Variables parseVariables(const QString &list);

} // namespace quvex::server

#pragma once

#include "platform/report/layout/scope.h"

namespace quvex::report {

/// Throws TemplateError, naming `line`, for bad syntax and for a name that `scope` does not have.
Expression compileExpression(const QString &source, Scope &scope, int line);

/// A text with expressions in brackets: "合计：[SUM(LineAmt):0.00] 元". "[[" is a bracket itself.
class TextPattern
{
public:
    /// For the expressions that have no format of their own.
    struct Defaults
    {
        QString format;
        bool blankZero = false;
    };
    struct Result
    {
        QString text;
        bool isNumber = false; ///< The text is one number and nothing else.
    };

    TextPattern() = default;
    TextPattern(const QString &source, Scope &scope, int line, const Defaults &defaults);

    Result evaluate() const;

    /// "[SUM(Qty):0]" for "[Qty:0] 件"; empty when the text has no expression.
    static QString sumOf(const QString &source);

private:
    struct Piece
    {
        Expression value;
        QString text; ///< The format when there is a value.
    };

    std::vector<Piece> m_pieces;
    bool m_blankZero = false;
};

} // namespace quvex::report

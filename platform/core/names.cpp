/*
 * Compares and folds names unit by unit with ASCII arithmetic, and hands the texts to Qt's Unicode
 * case rules as soon as a unit beyond ASCII turns up. Both functions must agree on what counts as
 * equal, so a change to the folding in one belongs in the other.
 */
#include "platform/core/names.h"

namespace quvex {

namespace {

constexpr char16_t asciiLower(char16_t unit)
{
    return unit >= 'A' && unit <= 'Z' ? char16_t(unit + ('a' - 'A')) : unit;
}

char16_t unitOf(QChar unit)
{
    return unit.unicode();
}

char16_t unitOf(char unit)
{
    return static_cast<unsigned char>(unit);
}

} // namespace

bool sameName(QStringView name, QAnyStringView other)
{
    // Folding keeps the number of characters, so what follows a difference of ASCII letters cannot make them equal.
    return other.visit([&](auto units) {
        const qsizetype common = qMin(name.size(), units.size());
        for (qsizetype i = 0; i < common; ++i) {
            const char16_t left = name[i].unicode();
            const char16_t right = unitOf(units.data()[i]);
            // The whole texts are compared anew, not just the rest: "é" is one unit in UTF-16 but
            // two bytes in UTF-8, so positions no longer match.
            if (left >= 0x80 || right >= 0x80)
                return QAnyStringView::compare(name, other, Qt::CaseInsensitive) == 0;
            if (asciiLower(left) != asciiLower(right))
                return false;
        }
        // One text may still be the start of the other: "ab" and "ABC" agree over two units and
        // differ here.
        return name.size() == units.size();
    });
}

QString foldedName(QStringView name)
{
    QString folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].unicode() >= 0x80)
            return name.toString().toCaseFolded();
        folded[i] = QChar(asciiLower(name[i].unicode()));
    }
    return folded;
}

} // namespace quvex

#pragma once

#include "platform/report/document.h"

#include <QFont>

namespace quvex::report {

/// A font measured once at a reference size and scaled from there, so that a text wraps at the same places on the
/// screen, in a picture and on paper.
class Typeface
{
public:
    static constexpr int ReferencePixels = 48;
    static constexpr double LineSpacing = 1.35; ///< This and the next in ems.
    static constexpr double Baseline = 1.055;

    static Typeface &of(const Look &look);

    /// At the reference size.
    QFont font() const;
    /// In ems.
    double width(QChar character);
    double width(QStringView text);

private:
    explicit Typeface(const Look &look);

    QString m_family;
    bool m_bold;
    bool m_italic;
    std::vector<float> m_widths;
};

/// Breaks the item's text into lines of the item's width and returns the height that the item then needs. With
/// `keepHeight` the text is made smaller until it fits the item's height.
double fitText(Item &item, bool keepHeight);

double lineHeight(const Item &item);

} // namespace quvex::report

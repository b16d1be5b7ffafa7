#pragma once

#include <QProxyStyle>

namespace quvex {

namespace metrics {
constexpr int controlHeight = 28;
constexpr int iconSize = 16;
constexpr int iconGap = 5;
constexpr int buttonPadding = 10;
constexpr int arrowWidth = 20;
} // namespace metrics

/// Set on a read-only line edit that the user changes in some other way than by typing.
inline constexpr char looksEditableProperty[] = "looksEditable";

/// Holds the focus policy of a field that has left the tab order while it is read-only, to be given back after.
inline constexpr char writableFocusProperty[] = "writableFocusPolicy";

/// The program's one style: Fusion's behaviour, drawn flat in the colours of the current skin.
class Style : public QProxyStyle
{
    Q_OBJECT

public:
    Style();

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    /// Also keeps read-only fields out of the tab order.
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override;

private:
    void drawButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
};

} // namespace quvex

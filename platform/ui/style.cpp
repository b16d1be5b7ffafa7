/*
 * Draws the widgets in the colours of the current skin and leaves to Fusion whatever it does not
 * handle. The virtual drawing methods pick a helper by element, and the helpers come down to a few
 * shapes: boxes, strokes, chevrons and plain fills. Skin colours are read at each paint, so a new
 * skin shows after a repaint, and pictures of boxes are stored under their colours. The size and
 * position methods must agree with the drawing, since both work from the same rectangles. Apart
 * from painting, polish() attaches an event filter that takes read-only inputs out of the Tab
 * order.
 */
#include "platform/ui/style.h"

#include "platform/ui/buttons.h"
#include "platform/ui/icons.h"
#include "platform/ui/kept_picture.h"
#include "platform/ui/skin.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

namespace quvex {

namespace {

/// A group's title stands inside its frame.
constexpr QPoint groupTitleInset(10, 5);

bool has(const QStyleOption *option, QStyle::StateFlag flag)
{
    return option->state.testFlag(flag);
}

// A disabled widget may still report the mouse over it, but must not react to it.
bool isHot(const QStyleOption *option)
{
    return has(option, QStyle::State_Enabled) && has(option, QStyle::State_MouseOver);
}

// A disabled default button counts as an ordinary one. The panel and the label both ask here, so
// that a white label never stands on the grey disabled panel.
bool isDefaultButton(const QStyleOption *option)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton) && has(option, QStyle::State_Enabled);
}

void drawSmoothBox(QPainter *painter, const QRectF &rect, const QColor &fill, const QColor &border, qreal radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border);
    painter->setBrush(fill);
    // A pen one pixel wide is centred on its path, so the path runs through the middle of the
    // pixels: on a box 10 wide from 0.5 to 9.5, which covers pixels 0 and 9 fully.
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

/// The frame of a grid or a page: a stroke along all of it costs far more than filling its four sides. The corners
/// keep the lighter shade that the stroke gives them.
void drawSquareFrame(QPainter *painter, const QRect &rect, const QColor &border)
{
    const int width = rect.width();
    const int height = rect.height();
    // The sides leave out the corners, which would otherwise be painted twice: a frame 10 wide
    // gets a top line of 8 pixels starting at 1.
    painter->fillRect(rect.left() + 1, rect.top(), width - 2, 1, border);
    painter->fillRect(rect.left() + 1, rect.bottom(), width - 2, 1, border);
    painter->fillRect(rect.left(), rect.top() + 1, 1, height - 2, border);
    painter->fillRect(rect.right(), rect.top() + 1, 1, height - 2, border);
    QColor corner = border;
    corner.setAlphaF(border.alphaF() * 0.75F);
    for (const QPoint point : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        painter->fillRect(point.x(), point.y(), 1, 1, corner);
}

// Draws a box from a kept picture where one can be had, since the same few boxes are painted over
// and over.
void drawBox(QPainter *painter, const QRect &rect, const QColor &fill, const QColor &border, qreal radius = 4)
{
    // The shortcut draws only the four sides, so it fits only square corners with nothing inside.
    // It also needs at least two pixels each way, or opposite sides would coincide, and a position
    // on whole pixels.
    if (radius == 0 && fill.alpha() == 0 && rect.width() > 1 && rect.height() > 1
        && landsOnWholePixels(*painter, rect.topLeft()))
        return drawSquareFrame(painter, rect, border);
    // The key has to name everything the drawing depends on besides the size, which is passed
    // separately. A new parameter of the box must be added here, or boxes would get each other's
    // pictures.
    const QString key = QString("box %1 %2 %3").arg(fill.rgba()).arg(border.rgba()).arg(radius);
    const QPixmap kept = keptPicture(*painter, rect.topLeft(), rect.size(), key, [&](QPainter &drawing) {
        // Drawn at the origin and not at the box's place, so that one picture serves boxes
        // anywhere.
        drawSmoothBox(&drawing, QRect(QPoint(), rect.size()), fill, border, radius);
    });
    // Without a picture the box is drawn directly, with the same result.
    if (kept.isNull())
        drawSmoothBox(painter, rect, fill, border, radius);
    else
        painter->drawPixmap(rect.topLeft(), kept);
}

void drawStroke(QPainter *painter, const QPolygonF &points, const QColor &color, qreal width)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(points);
    painter->restore();
}

void drawChevron(QPainter *painter, const QRectF &rect, Qt::ArrowType direction, const QColor &color)
{
    // The shape below points down. Positive angles turn clockwise on screen, where y grows
    // downwards, so 90 makes it point left and -90 right.
    const qreal angle = direction == Qt::UpArrow      ? 180
                        : direction == Qt::LeftArrow  ? 90
                        : direction == Qt::RightArrow ? -90
                                                      : 0;
    QTransform place;
    // The points are turned first and moved afterwards, so the shape rotates about its own centre,
    // which is the origin.
    place.translate(rect.center().x(), rect.center().y()).rotate(angle);
    drawStroke(painter, place.map(QPolygonF({{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}})), color, 1.3);
}

QColor arrowColor(const QStyleOption *option)
{
    return has(option, QStyle::State_Enabled) ? colors::muted : currentSkin().line.darker(110);
}

void drawBottomLine(QPainter *painter, const QRect &rect)
{
    // bottom() is the last pixel row inside the rectangle, so the line does not spill over into
    // the neighbour.
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, currentSkin().line);
}

/// The box of an editor.
void drawField(const QStyleOption *option, QPainter *painter, bool readOnly)
{
    const Skin &skin = currentSkin();
    const bool enabled = has(option, QStyle::State_Enabled);
    // Focus outranks the mouse: an editor that has both shows the full accent.
    const QColor border = enabled && has(option, QStyle::State_HasFocus) ? skin.accent
                          : isHot(option)                                ? skin.tint(0.6)
                                                                         : skin.line;
    // Read-only and disabled fields take the colour of the form; a read-only one still shows focus
    // and hover in its border.
    drawBox(painter, option->rect, enabled && !readOnly ? option->palette.base().color() : skin.window, border);
}

void drawButtonPanel(const QStyleOption *option, QPainter *painter, bool primary)
{
    const Skin &skin = currentSkin();
    const bool down = has(option, QStyle::State_Sunken) || has(option, QStyle::State_On);
    // The focus is marked only once the user has moved it by keyboard, so a mouse click leaves no
    // ring.
    const bool focused = has(option, QStyle::State_HasFocus) && has(option, QStyle::State_KeyboardFocusChange);
    // Tested first, so that a disabled primary button loses its accent as well.
    if (!has(option, QStyle::State_Enabled)) {
        drawBox(painter, option->rect, skin.window, skin.line.lighter(104));
    } else if (primary) {
        const QColor fill = down ? skin.accent.darker(118) : isHot(option) ? skin.tint(0.88) : skin.accent;
        drawBox(painter, option->rect, fill, fill);
        // An accent border would not show on an accent fill, so the focus is a white ring two
        // pixels inside.
        if (focused)
            drawBox(painter, option->rect.adjusted(2, 2, -2, -2), Qt::transparent, Qt::white, 2);
    } else {
        // A tint of 0 is plain white, the fill of a button at rest. Pressed outranks hover for the
        // fill, and focus or pressed outranks hover for the border.
        drawBox(painter, option->rect,
                skin.tint(down                       ? 0.2
                          : isHot(option) || focused ? 0.08
                                                     : 0),
                focused || down ? skin.accent
                : isHot(option) ? skin.tint(0.6)
                                : skin.line);
    }
}

void drawIndicator(const QStyleOption *option, QPainter *painter, bool round)
{
    constexpr int side = 14;
    const Skin &skin = currentSkin();
    const bool enabled = has(option, QStyle::State_Enabled);
    // A partly checked box is filled like a checked one and differs only in its sign.
    const bool marked = has(option, QStyle::State_On) || has(option, QStyle::State_NoChange);
    const QColor accent = enabled ? skin.accent : skin.tint(0.55);
    // The box keeps its 14 pixels and is centred in whatever room the option gives.
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, option->rect);
    // A radius of half the side, 7, turns the box into a circle for radio buttons.
    drawBox(painter, box,
            marked    ? accent
            : enabled ? QColor(Qt::white)
                      : skin.window,
            marked || isHot(option) ? accent : skin.line.darker(enabled ? 130 : 108), round ? side / 2.0 : 3);
    if (!marked)
        return;
    // The dot is what remains of 14 pixels after 4 on each side: 6 wide, with radius 3 again a
    // circle.
    if (round)
        drawBox(painter, box.adjusted(4, 4, -4, -4), Qt::white, Qt::white, 3);
    else if (has(option, QStyle::State_On))
        drawStroke(painter, QPolygonF({{3.5, 7.3}, {6, 9.8}, {10.5, 4.5}}).translated(box.topLeft()), Qt::white, 1.6);
    else
        drawStroke(painter, QPolygonF(QList<QPointF>{{4, 7}, {10, 7}}).translated(box.topLeft()), Qt::white, 1.6);
}

// Three cases: a framed edit gets the full field, one without a frame inside a combo or spin box
// gets nothing, and any other is filled plainly so that what lies beneath does not show through.
void drawLineEditPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (frame && frame->lineWidth > 0) {
        // An edit with this property is drawn as writable although its text cannot be typed.
        const bool looksEditable = widget && widget->property(looksEditableProperty).toBool();
        drawField(option, painter, has(option, QStyle::State_ReadOnly) && !looksEditable);
    } else if (!qobject_cast<const QComboBox *>(parent) && !qobject_cast<const QAbstractSpinBox *>(parent)) {
        painter->fillRect(option->rect, option->palette.base());
    }
}

void drawTab(const QStyleOption *option, QPainter *painter)
{
    const Skin &skin = currentSkin();
    const QRect rect = option->rect;
    if (has(option, QStyle::State_Selected)) {
        painter->fillRect(rect, Qt::white);
        // The accent line covers the last two pixel rows; the hover fill below stops short of
        // them.
        painter->fillRect(rect.left(), rect.bottom() - 1, rect.width(), 2, skin.accent);
    } else if (isHot(option)) {
        painter->fillRect(rect.adjusted(0, 0, 0, -2), skin.band);
    }
}

// SourceIn keeps the transparency of the picture and replaces its colour, so any icon becomes a
// white silhouette. Painting detaches the copy, so the caller's pixmap keeps its colours.
QPixmap whitened(QPixmap pixmap)
{
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), Qt::white);
    // The painter has to let go of the pixmap before it is returned.
    painter.end();
    return pixmap;
}

/// A field that the user cannot change is passed over by Tab, so that the keys go from one input to the next; a click
/// still reaches it, to select and copy. One that is changed in some other way than by typing (a list behind a
/// read-only text, a button at its end) keeps its stop, and so does the text inside a combo or spin box, whose stop is
/// the box's.
class ReadOnlyStops : public QObject
{
public:
    // One filter serves all widgets, because what must be remembered is stored on the widget
    // itself as a property.
    static ReadOnlyStops &instance()
    {
        static auto *stops = new ReadOnlyStops; // lives as long as the style's widgets may
        return *stops;
    }

    // Must admit only the classes that isReadOnly() can tell apart, since that method takes
    // whatever is left for a spin box.
    static bool concerns(const QWidget *widget)
    {
        if (qobject_cast<const QLineEdit *>(widget))
            return !qobject_cast<QComboBox *>(widget->parentWidget())
                   && !qobject_cast<QAbstractSpinBox *>(widget->parentWidget());
        return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
               || qobject_cast<const QAbstractSpinBox *>(widget);
    }

    // Brings the focus policy in line with the widget's present state and can be called any number
    // of times. The property exists only while the policy is changed: StrongFocus is kept as 11
    // while ClickFocus is in force, then put back and the property removed. A second call for a
    // read-only widget finds the property and does not overwrite 11 with ClickFocus.
    static void follow(QWidget *widget)
    {
        const char *const keptPolicy = writableFocusProperty;
        const QVariant kept = widget->property(keptPolicy);
        if (!isReadOnly(widget) || widget->property(looksEditableProperty).toBool() || !widget->actions().isEmpty()) {
            if (kept.isValid()) {
                widget->setFocusPolicy(Qt::FocusPolicy(kept.toInt()));
                widget->setProperty(keptPolicy, {});
            }
        } else if (!kept.isValid() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setProperty(keptPolicy, int(widget->focusPolicy()));
            widget->setFocusPolicy(Qt::ClickFocus);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends these events after the change, so follow() reads the new state. Setting
        // looksEditableProperty causes none of them; it takes effect at the next one or at
        // polish().
        const QEvent::Type type = event->type();
        if (type == QEvent::ReadOnlyChange || type == QEvent::ActionAdded || type == QEvent::ActionRemoved)
            follow(static_cast<QWidget *>(watched));
        // The event is only observed; the widget still has to receive it.
        return false;
    }

private:
    static bool isReadOnly(const QWidget *widget)
    {
        if (const auto *line = qobject_cast<const QLineEdit *>(widget))
            return line->isReadOnly();
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
            return plain->isReadOnly();
        if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
            return rich->isReadOnly();
        // Holds only for widgets that concerns() has accepted.
        return static_cast<const QAbstractSpinBox *>(widget)->isReadOnly();
    }
};

} // namespace

Style::Style() : QProxyStyle("Fusion") {}

// The widget may have been made read-only before it gets the style, so the policy is adjusted at
// once and not only at the next event. Polishing twice does no harm: Qt does not install the same
// filter a second time.
void Style::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (ReadOnlyStops::concerns(widget)) {
        widget->installEventFilter(&ReadOnlyStops::instance());
        ReadOnlyStops::follow(widget);
    }
}

void Style::unpolish(QWidget *widget)
{
    // Removing a filter that was never installed has no effect, so the kind of widget need not be
    // tested.
    widget->removeEventFilter(&ReadOnlyStops::instance());
    QProxyStyle::unpolish(widget);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const
{
    const Skin &skin = currentSkin();
    switch (element) {
    case PE_PanelButtonCommand:
        return drawButtonPanel(option, painter, isDefaultButton(option));
    case PE_PanelButtonTool:
        // A tool button without auto-raise looks like an ordinary button. One with it stays flat
        // until it is under the mouse, checked or pressed.
        if (!has(option, State_AutoRaise))
            drawButtonPanel(option, painter, false);
        else if (isHot(option) || has(option, State_On) || has(option, State_Sunken))
            drawBox(painter, option->rect, skin.tint(has(option, State_Sunken) ? 0.25 : 0.15), Qt::transparent);
        return;
    case PE_PanelLineEdit:
        return drawLineEditPanel(option, painter, widget);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        return drawIndicator(option, painter, false);
    case PE_IndicatorRadioButton:
        return drawIndicator(option, painter, true);
    case PE_Frame:
        // Only a plain text editor shows the focus in its frame; all other frames fall through to
        // the neutral line.
        if (widget && widget->inherits("QPlainTextEdit") && has(option, State_HasFocus))
            return drawBox(painter, option->rect, Qt::transparent, skin.accent, 0);
        [[fallthrough]];
    case PE_FrameTabWidget:
        return drawBox(painter, option->rect, Qt::transparent, skin.line, 0);
    case PE_FrameGroupBox:
        // The rounded corners rule out the shortcut for square frames, so this box comes from a
        // kept picture.
        return drawBox(painter, option->rect, Qt::transparent, skin.line, 6);
    case PE_FrameTabBarBase:
        return drawBottomLine(painter, option->rect);
    case PE_PanelMenu:
        return drawBox(painter, option->rect, Qt::white, skin.line, 0);
    // Nothing to draw: the box of a line edit is already complete with its panel, and status bar
    // items have no frame.
    case PE_FrameStatusBarItem:
    case PE_FrameLineEdit:
        return;
    case PE_FrameFocusRect:
        // Buttons show the focus in their border.
        if (has(option, State_KeyboardFocusChange) && !(widget && widget->inherits("QPushButton")))
            drawBox(painter, option->rect, Qt::transparent, skin.tint(0.6), 2);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void Style::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                        const QWidget *widget) const
{
    const Skin &skin = currentSkin();
    const QRect rect = option->rect;
    switch (element) {
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        // The empty area beside the last section does not react to the mouse and has no dividing
        // line, as there is nothing to click.
        painter->fillRect(rect, isHot(option) && element == CE_HeaderSection ? skin.tint(0.16) : skin.band);
        drawBottomLine(painter, rect);
        if (element == CE_HeaderSection)
            painter->fillRect(rect.right(), rect.top(), 1, rect.height(), skin.line);
        return;
    case CE_PushButtonLabel: {
        // The option is const, so a copy carries the changed palette to the base style, which
        // still lays out and draws the label.
        QStyleOptionButton label = *static_cast<const QStyleOptionButton *>(option);
        if (isDefaultButton(option))
            label.palette.setColor(QPalette::ButtonText, Qt::white);
        return QProxyStyle::drawControl(element, &label, painter, widget);
    }
    case CE_TabBarTabShape:
        return drawTab(option, painter);
    case CE_Splitter:
        // The splitter is invisible until the mouse is over it.
        if (isHot(option))
            drawBox(painter, rect.adjusted(2, 2, -2, -2), skin.tint(0.3), Qt::transparent, 2);
        return;
    case CE_MenuBarEmptyArea:
        return painter->fillRect(rect, skin.band);
    case CE_ToolBar:
        painter->fillRect(rect, option->palette.window());
        return drawBottomLine(painter, rect);
    case CE_MenuBarItem:
        painter->fillRect(rect, skin.band);
        if (has(option, State_Selected) && has(option, State_Enabled))
            drawBox(painter, rect.adjusted(1, 2, -1, -2), skin.tint(0.25), Qt::transparent);
        // Calls past Fusion to the common style, which draws only the text; Fusion would paint its
        // own background over the one laid here.
        return QCommonStyle::drawControl(element, option, painter, widget);
    case CE_MenuItem: {
        // Our disabled text is dark, for editors; a menu item that cannot be used has to look it.
        QStyleOptionMenuItem item = *static_cast<const QStyleOptionMenuItem *>(option);
        item.palette.setColor(QPalette::Disabled, QPalette::Text,
                              item.palette.color(QPalette::Disabled, QPalette::ButtonText));
        return QProxyStyle::drawControl(element, &item, painter, widget);
    }
    case CE_ProgressBarGroove:
        return drawBox(painter, rect, Qt::white, skin.line);
    case CE_ProgressBarContents: {
        QStyleOptionProgressBar bar = *static_cast<const QStyleOptionProgressBar *>(option);
        // The palette's Highlight is the pale tint of selected rows, 0.2, too close to the white
        // groove for a progress bar.
        bar.palette.setColor(QPalette::Highlight, skin.tint(0.55));
        return QProxyStyle::drawControl(element, &bar, painter, widget);
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                               const QWidget *widget) const
{
    // Centres a chevron in the rectangle that subControlRect() gives, so the arrow stands where a
    // click is taken for it.
    const auto arrow = [&](SubControl part, Qt::ArrowType direction) {
        drawChevron(painter, subControlRect(control, option, part, widget), direction, arrowColor(option));
    };
    // Only the program's own Button is drawn here, and the test is what allows the cast in
    // drawButton(). Other tool buttons go to the base style, which comes back to drawPrimitive()
    // for their panel.
    if (control == CC_ToolButton && qobject_cast<const Button *>(widget)) {
        drawButton(option, painter, widget);
    } else if (control == CC_ComboBox) {
        drawField(option, painter, false);
        arrow(SC_ComboBoxArrow, Qt::DownArrow);
    } else if (control == CC_SpinBox) {
        drawField(option, painter, false);
        arrow(SC_SpinBoxUp, Qt::UpArrow);
        arrow(SC_SpinBoxDown, Qt::DownArrow);
    } else if (control == CC_ScrollBar) {
        drawScrollBar(option, painter, widget);
    } else if (const auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option)) {
        // Title bars are drawn in the palette's Highlight, which is pale here, so they get the
        // full accent in a copy.
        QStyleOptionTitleBar accented = *title;
        accented.palette.setColor(QPalette::Highlight, currentSkin().accent);
        QProxyStyle::drawComplexControl(control, &accented, painter, widget);
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

// Draws panel, menu arrow, icon and text itself, with icon and text centred together as one block.
// `widget` must be a Button.
void Style::drawButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = static_cast<const Button *>(widget);
    const bool enabled = has(option, State_Enabled);
    const bool filled = enabled && button->isPrimary();
    const QColor ink = filled ? QColor(Qt::white) : option->palette.buttonText().color();
    drawButtonPanel(option, painter, filled);

    QRect face = option->rect;
    if (button->menu()) {
        // The arrow takes its strip from the right end, so the text is centred in what remains and
        // not in the whole button.
        face.setRight(face.right() - metrics::arrowWidth);
        const QRect arrow(face.right(), face.top(), metrics::arrowWidth, face.height());
        // With this mode the arrow is a click target of its own, and a line sets it apart.
        if (button->popupMode() == QToolButton::MenuButtonPopup)
            painter->fillRect(arrow.left(), arrow.top() + 6, 1, arrow.height() - 12, currentSkin().line);
        drawChevron(painter, arrow, Qt::DownArrow, filled ? ink : arrowColor(option));
    }

    const int textWidth = option->fontMetrics.size(Qt::TextShowMnemonic, button->text()).width();
    // The gap counts only when there is both an icon and a text.
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + (textWidth ? metrics::iconGap : 0);
    // In a face 100 wide, a text of 40 and an icon of 20 including its gap start at (100 - 60) / 2
    // = 20, and the text follows at 40.
    face.setLeft(face.left() + (face.width() - textWidth - iconWidth) / 2);
    if (iconWidth > 0) {
        const QPixmap picture = button->icon().pixmap(button->iconSize(), widget->devicePixelRatio(),
                                                      enabled ? QIcon::Normal : QIcon::Disabled);
        // The icon's own colours would be lost on the accent fill, so it turns white like the
        // text.
        drawItemPixmap(painter, face, Qt::AlignLeft | Qt::AlignVCenter, filled ? whitened(picture) : picture);
    }
    painter->setPen(ink);
    // The same mnemonic flag as in the measurement above, or the ampersand would be counted but
    // not drawn and the text would sit off centre.
    painter->drawText(face.adjusted(iconWidth, 0, 0, 0), Qt::AlignVCenter | Qt::TextShowMnemonic, button->text());
}

void Style::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const Skin &skin = currentSkin();
    const auto part = [&](SubControl which) { return subControlRect(CC_ScrollBar, option, which, widget); };
    const bool horizontal = has(option, State_Horizontal);
    // The mouse must be over the slider itself; elsewhere on the bar it does not darken.
    const bool active = isHot(option) && option->activeSubControls.testFlag(SC_ScrollBarSlider);
    const QColor slider = skin.line.darker(active ? 135 : 108);
    painter->fillRect(option->rect, skin.window);
    // The slider is narrower than its click area by 3 pixels on each side.
    drawBox(painter, part(SC_ScrollBarSlider).adjusted(3, 3, -3, -3), slider, slider, 3.5);
    drawChevron(painter, part(SC_ScrollBarSubLine), horizontal ? Qt::LeftArrow : Qt::UpArrow, arrowColor(option));
    drawChevron(painter, part(SC_ScrollBarAddLine), horizontal ? Qt::RightArrow : Qt::DownArrow, arrowColor(option));
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_SmallIconSize:
    case PM_ToolBarIconSize:
    case PM_ButtonIconSize:
        return metrics::iconSize;
    case PM_MenuButtonIndicator:
        // For a Button this must be the width that drawButton() cuts off for the arrow.
        return qobject_cast<const Button *>(widget) ? metrics::arrowWidth : 12;
    case PM_MessageBoxIconSize:
        return 36;
    case PM_MenuVMargin:
        return 4;
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_TabBarTabVSpace:
        return 9;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const
{
    switch (hint) {
    case SH_DialogButtonLayout:
        // Fixes the order of dialog buttons, which would otherwise follow the platform.
        return QDialogButtonBox::WinLayout;
    case SH_Table_GridLineColor:
        // Qt expects this colour as an integer, hence the cast.
        return int(currentSkin().band.darker(102).rgb());
    // All off. Among them, combo lists open below the box and not over it, and items are activated
    // by a double click or Enter; the pivot field lists rely on the latter.
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ComboBox_Popup:
    case SH_EtchDisabledText:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
}

// Starts from Fusion's size and mostly sets lower limits: expandedTo() with width 0 leaves the
// width alone and raises only a height that is too small. An item 18 high becomes 23, one of 30
// stays 30.
QSize Style::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                              const QWidget *widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    switch (type) {
    case CT_PushButton:
    case CT_LineEdit:
    case CT_ComboBox:
    case CT_SpinBox:
        return size.expandedTo({0, metrics::controlHeight});
    case CT_GroupBox:
        // subControlRect() moves the title to the right by this much, so a box as narrow as its
        // title needs the extra room.
        return size + QSize(groupTitleInset.x(), 0);
    case CT_MenuBarItem:
        return size + QSize(6, 4);
    case CT_MenuItem: {
        const auto *item = static_cast<const QStyleOptionMenuItem *>(option);
        // Separators keep their own size, or they would take up as much room as an entry.
        return item->menuItemType == QStyleOptionMenuItem::Separator ? size : size.expandedTo({0, 26}) + QSize(12, 0);
    }
    case CT_ItemViewItem:
        return size.expandedTo({0, 23});
    default:
        return size;
    }
}

QRect Style::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // Framed edits get 3 pixels of room on either side of the text. Those without a frame, such as
    // the ones inside a combo box, stay as they are.
    return element == SE_LineEditContents && frame && frame->lineWidth > 0 ? rect.adjusted(3, 0, -3, 0) : rect;
}

QRect Style::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                            const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    // Title and check box move by the same offset, so they keep their distance, and a click on the
    // check box is still found where it is drawn.
    if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox))
        return rect.translated(groupTitleInset);
    if (control == CC_ComboBox && part == SC_ComboBoxEditField)
        return rect.adjusted(2, 0, 0, 0);
    return rect;
}

// Replaces the icons of message boxes, close buttons and arrows with the program's own; the rest
// come from Fusion.
QIcon Style::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    switch (which) {
    case SP_MessageBoxInformation:
        return icon("info");
    case SP_MessageBoxWarning:
        return icon("warning");
    case SP_MessageBoxCritical:
        return icon("error");
    case SP_MessageBoxQuestion:
        return icon("help");
    case SP_TabCloseButton:
    case SP_DialogCloseButton:
    case SP_LineEditClearButton:
        return icon("close");
    case SP_ArrowLeft:
        return icon("chevron-left");
    case SP_ArrowRight:
        return icon("chevron-right");
    default:
        return QProxyStyle::standardIcon(which, option, widget);
    }
}

} // namespace quvex

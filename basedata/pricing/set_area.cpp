/*
 * Asks the user for a size formula beside a drawing that shows which letter goes with which size.
 * ShowSetArea puts the given formula into the dialog, runs it modally and hands back the edited
 * text only if it was accepted. The drawing is a separate widget, so newSizeSketch can also give
 * it to callers that need no dialog.
 */
#include "basedata/pricing/set_area.h"

#include "platform/ui/form.h"
#include "platform/ui/skin.h"

#include <QPainter>
#include <QPainterPath>

namespace quvex::basedata {

namespace {

/// A block and a round bar, with the letters of their sizes.
class SizeSketch : public QWidget
{
public:
    // The drawing uses absolute pixels, with the bar's far end at about x = 428, so this size and
    // the coordinates below must change together.
    SizeSketch() { setFixedSize(440, 150); }

private:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1.2));
        drawBlock(painter);
        drawBar(painter);
    }

    static void drawBlock(QPainter &painter)
    {
        const QRect front(50, 68, 110, 46);
        // Moves a front corner right and up: (50, 68) becomes (96, 28). The top and side faces
        // both reuse front edges, so the three faces meet without gaps.
        const QPoint depth(46, -40);
        const QPolygon top{front.topLeft(), front.topLeft() + depth, front.topRight() + depth, front.topRight()};
        const QPolygon side{front.topRight(), front.topRight() + depth, front.bottomRight() + depth,
                            front.bottomRight()};
        shade(painter, 50)
            .drawPolygon(QPolygon{front.topLeft(), front.topRight(), front.bottomRight(), front.bottomLeft()});
        shade(painter, 22).drawPolygon(top);
        shade(painter, 85).drawPolygon(side);
        painter.drawText(8, 96, "厚 T");
        painter.drawText(88, 134, "长 L");
        painter.drawText(190, 110, "宽 W");
    }

    static void drawBar(QPainter &painter)
    {
        const QRect face(292, 42, 36, 72);
        const QRect rear = face.translated(100, 0);
        // The outline runs from the top of the near end to the far end, round its right half, then
        // back along the bottom and up the right half of the near end. It leaves out the near
        // ellipse, whose translucent fill would otherwise darken over the body.
        QPainterPath body;
        body.arcMoveTo(face, 90);
        body.arcTo(rear, 90, -180);
        body.arcTo(face, 270, 180);
        shade(painter, 50).drawPath(body);
        shade(painter, 22).drawEllipse(face);
        painter.drawText(246, 83, "直径 T");
        painter.drawText(346, 134, "长 L");
    }

    static QPainter &shade(QPainter &painter, int opacity)
    {
        // The opacity is an alpha out of 255. Only the brush changes, so the outline pen stays as
        // paintEvent set it.
        QColor color = currentSkin().accent;
        color.setAlpha(opacity);
        painter.setBrush(color);
        return painter;
    }
};

class TFrmSetArea : public Form
{
public:
    TFrmSetArea() : Form(nullptr, "FrmSetArea", "计算公式设置")
    {
        Button *btnOK = okButton("btnOK", "确 定(&O)", [this] {
            if (edtExp->isBlank())
                refuseWithWarning("面积表达式不能为空，请检查 ...", edtExp, "提示");
        });
        setContent(
            Column{new SizeSketch, FieldGrid{edtExp}, Row{Stretch{}, btnOK, cancelButton("btnClose", "关 闭(&X)")}});
    }

    Edit *const edtExp = edit("edtExp", "面积表达式")
                             ->accepts("()*+-./0123456789ILPTWilptw")
                             ->upperCase()
                             ->placeholder("例如 W*L*2、PI*T*L");
};

} // namespace

QWidget *newSizeSketch()
{
    return new SizeSketch;
}

std::optional<QString> ShowSetArea(const QString &expression)
{
    TFrmSetArea dialog;
    dialog.edtExp->setText(expression.toUpper());
    // An empty optional means that the dialog was cancelled, which callers must keep apart from a
    // returned text.
    return dialog.showModal() ? std::optional(dialog.edtExp->text()) : std::nullopt;
}

} // namespace quvex::basedata

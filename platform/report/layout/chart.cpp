/*
 * Draws bar and pie charts as coloured shapes and small texts. `compileChart` compiles the title,
 * label and value expressions within the chart's data set and returns a function that runs at
 * layout. That function has `collect` add up the rows by label and hands the series to a
 * `ChartPainter`, which fills the `Drawing`. The title has to be painted first, because it takes
 * its strip from the area that the plot then uses.
 */
#include "platform/data/value.h"
#include "platform/report/layout/contents.h"
#include "platform/report/layout/formatting.h"

namespace quvex::report {

namespace {

struct Point
{
    QString label;
    double value = 0;
};
using Series = QList<Point>;

/// One point for each label, in the order of the rows. With more than `top`, the largest, and the rest as one.
Series collect(Cursor &cursor, const Expression &label, const Expression &value, int top)
{
    Series series;
    // Maps each label to its index in `series`, so that a repeated label adds to its first point
    // and the order of the rows is kept.
    QHash<QString, qsizetype> places;
    const RowId current = cursor.at.row;
    for (const RowId row : cursor.at.range) {
        // The expressions read the row that the cursor points to, so moving it is what makes them
        // give this row's label and value. The earlier row is put back after the loop for the
        // other users of the cursor.
        cursor.at.row = row;
        const QString name = asText(label());
        if (!places.contains(name)) {
            places.insert(name, series.size());
            series.append({name});
        }
        series[places[name]].value += asNumber(value());
    }
    cursor.at.row = current;

    if (series.size() > top) {
        std::ranges::stable_sort(series, std::greater(), &Point::value);
        // With a `top` of 3, the values 9, 5, 4, 2, 1 become 9, 5, 7: the smaller ones are added
        // to the third, which then stands for the rest. `top` must be at least 1; `compileChart`
        // ensures 2.
        while (series.size() > top)
            series[top - 1].value += series.takeLast().value;
        series.last().label = "其他";
    }
    return series;
}

// Keeps references to the drawing and the look, so it must not outlive them. The drawing needs its
// size beforehand, because the area is taken from it once.
class ChartPainter
{
public:
    ChartPainter(Drawing &drawing, const Look &look, const QString &format)
        : m_drawing(drawing), m_look(look), m_format(format), m_area({}, drawing.size)
    {
    }

    void title(const QString &text)
    {
        Look bold = m_look;
        bold.bold = true;
        m_drawing.texts.push_back(caption(text, {0, 0, m_area.width(), 1.5 * TextHeight}, bold, Qt::AlignHCenter));
        m_area.setTop(1.5 * TextHeight);
    }

    // The series must not be empty: the extremes are taken from it and the slot is divided by its
    // size.
    void bars(const Series &series)
    {
        const QRectF plot = m_area.adjusted(0, TextHeight, 0, -2 * TextHeight);
        const auto [lowest, highest] = std::ranges::minmax(series, {}, &Point::value);
        const double top = std::max(0.0, highest.value);
        // The range always includes zero. The values 30 and -10 on a plot 40 mm high give 1 mm per
        // unit and an axis 30 mm below the top. The tiny minimum avoids a division by zero when
        // all values are 0; the axis then lies at the bottom.
        const double scale = plot.height() / std::max(1e-9, top - std::min(0.0, lowest.value));
        const double axis = top > 0 || lowest.value < 0 ? plot.top() + top * scale : plot.bottom();
        const double slot = plot.width() / double(series.size());
        // Five points on 100 mm get slots of 20 mm and bars of 12; wide slots stop at bars of 16
        // mm.
        const double barWidth = std::min(slot * 0.6, 16.0);
        double left = plot.left();
        for (const Point &point : series) {
            // A positive value gives a negative height, which `normalized` turns into a bar
            // standing on the axis. A negative value hangs below it, with its figure above the
            // axis.
            const QRectF bar = QRectF(left + (slot - barWidth) / 2, axis, barWidth, -point.value * scale).normalized();
            fill(bar, color(0));
            text(formatValue(point.value, m_format), {left, bar.top() - TextHeight, slot, TextHeight},
                 Qt::AlignHCenter);
            text(point.label, {left + 0.3, plot.bottom(), slot - 0.6, 2 * TextHeight}, Qt::AlignHCenter);
            left += slot;
        }
        fill({plot.left(), axis, plot.width(), 0.2}, m_look.lineColor);
    }

    void pie(Series series)
    {
        // Zero and negative values can have no slice. If nothing is left, the loop below does not
        // run and the total of 0 is never a divisor.
        series.removeIf([](const Point &point) { return point.value <= 0; });
        double total = 0;
        for (const Point &point : series)
            total += point.value;
        // An area of 60 x 40 mm gives a disc of 28 mm, from 1 to 29 in the left half; the legend
        // starts at 33.
        const double diameter = std::min(m_area.height(), m_area.width() * 0.5) - 2;
        const QRectF disc(m_area.width() * 0.5 - diameter - 1, m_area.center().y() - diameter / 2, diameter, diameter);
        // Legend rows shrink to fit the height: ten points on 40 mm get 4 mm each instead of 5.5.
        const double rowHeight = std::min(TextHeight + 1, m_area.height() / std::max<double>(1, double(series.size())));
        QPointF legend(disc.right() + 4, m_area.center().y() - rowHeight * double(series.size()) / 2);
        // Qt measures angles counterclockwise from three o'clock, so 90 is the top and the
        // negative sweep runs clockwise. A share of a quarter ends at 0, where the next slice
        // begins.
        double angle = 90;
        for (int index = 0; index < series.size(); ++index) {
            const double share = series[index].value / total;
            QPainterPath slice(disc.center());
            slice.arcTo(disc, angle, -360 * share);
            m_drawing.shapes.push_back({slice, color(index)});
            fill({legend + QPointF(0, rowHeight * 0.25), QSizeF(2.5, rowHeight * 0.5)}, color(index));
            text(series[index].label + "  " + formatValue(100 * share, "0.0%"),
                 {legend + QPointF(4, 0), QSizeF(m_area.right() - legend.x() - 4, rowHeight)}, Qt::AlignLeft);
            angle -= 360 * share;
            legend.ry() += rowHeight;
        }
    }

private:
    static constexpr double TextHeight = 4.5;

    static QColor color(int index)
    {
        static constexpr QRgb Colors[] = {0x3b6ea5, 0xe1903a, 0x5a9e6f, 0xc4534f, 0x8570b0,
                                          0x4aa5b5, 0xd4b84a, 0x9a7458, 0xd68bb0, 0x8c939b};
        // The colours repeat after ten, which is also the default limit of points for a pie.
        return Colors[size_t(index) % std::size(Colors)];
    }

    void fill(const QRectF &rect, const QColor &color)
    {
        m_drawing.shapes.push_back({.color = color});
        m_drawing.shapes.back().path.addRect(rect);
    }

    void text(const QString &text, const QRectF &rect, Qt::Alignment alignment)
    {
        m_drawing.texts.push_back(caption(text, rect, m_look, alignment));
    }

    Drawing &m_drawing;
    const Look &m_look;
    QString m_format;
    QRectF m_area;
};

} // namespace

Content compileChart(const Node &element, const Surroundings &around)
{
    const QString type = element.get("type", "bar");
    if (type != "bar" && type != "pie")
        throw TemplateError(element, QString("不支持图表类型“%1”").arg(type));
    const bool isPie = type == "pie";
    const int top = std::max(2, int(element.number("top", isPie ? 10 : 31)));
    const QString format = element.get("format", "#,##0.##");
    const bool designing = around.scope.isDesigning();

    // Opens the chart's data set until the function returns. The cursor and the expressions below
    // must be taken while it is open, or they would belong to the surrounding data.
    const Scope::Within within(around.scope, element.get("data"), element.line);
    // A pointer, because a reference would make the lambda copy the cursor itself and miss the
    // rows set at layout. The cursor has to outlive the returned function.
    Cursor *cursor = &around.scope.innermost();
    const TextPattern title(element.text, around.scope, element.line, {});
    const Expression label = compileExpression(element.get("label"), around.scope, element.line);
    const Expression value = compileExpression(element.get("value"), around.scope, element.line);

    return [=](Item &item) {
        Drawing drawing{.size = roomForDrawing(item, 60)};
        ChartPainter painter(drawing, *item.look, format);
        item.text = title.evaluate().text;
        if (!item.text.isEmpty())
            painter.title(item.text);
        const Series series = designing ? Series{{"甲", 5}, {"乙", 3}, {"丙", 2}} : collect(*cursor, label, value, top);
        // `pie` copes with an empty series itself, `bars` does not; without rows a bar chart shows
        // at most its title.
        if (isPie)
            painter.pie(series);
        else if (!series.isEmpty())
            painter.bars(series);
        item.drawing = std::make_shared<Drawing>(std::move(drawing));
    };
}

} // namespace quvex::report

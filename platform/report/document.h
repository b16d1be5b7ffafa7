#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

/// A report that has been laid out: pages of items at fixed places, ready to be shown, printed or exported.
/// All lengths are millimetres.
namespace quvex::report {

constexpr double MillimetresPerInch = 25.4;
constexpr double MillimetresPerPoint = MillimetresPerInch / 72;

struct Look
{
    QString font = "黑体";
    double size = 9; ///< In points.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor background; ///< Invalid for none.
    /// Without a horizontal flag, numbers go to the right and all else to the left.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Edges border;
    double lineWidth = 0.15;
    QColor lineColor = QColor(0x40, 0x40, 0x40);
    QSizeF padding{0.5, 0.6};

    QRectF inside(const QRectF &rect) const
    {
        return rect.adjusted(padding.width(), padding.height(), -padding.width(), -padding.height());
    }
};

struct Drawing;

struct Item
{
    QRectF rect;
    std::shared_ptr<const Look> look;
    QString text;
    QString lines;    ///< The text with a line feed wherever it wraps.
    double scale = 1; ///< Below 1 for a text that was made smaller to fit.
    bool isNumber = false;
    std::shared_ptr<const Drawing> drawing;
    int node = 0; ///< The element of the template that made it.

    Qt::Alignment alignment() const;
    /// Where a content of this size stands inside the item.
    QRectF placeOf(QSizeF content) const;
};

/// A picture, barcode, check box or chart, in coordinates of its own.
struct Drawing
{
    struct Shape
    {
        QPainterPath path;
        QColor color;
    };

    QSizeF size;
    QImage image;
    std::vector<Shape> shapes;
    std::vector<Item> texts;
};

struct Page
{
    QSizeF size;
    std::vector<Item> items;
    QStringList groups; ///< Those that begin on this page, for the outline.

    /// A line for each row of texts, with a tab between neighbours.
    QString text() const;
};

struct Document
{
    std::vector<Page> pages;

    QString text() const;

    /// A prepared report can be kept in a file and shown again without its data. Both throw Error.
    void save(const QString &path) const;
    static Document load(const QString &path);
};

} // namespace quvex::report

/*
 * Stores laid-out pages in a binary file, reads them back, and works out where a content stands in
 * its item and what plain text the pages hold. `save` and `load` send the pages through one
 * `Archive` template, whose field lists set the layout of the file. While reading, bad data only
 * marks the stream as corrupt; `load` looks at that status at the end and throws once for all
 * causes.
 */
#include "platform/report/document.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QDataStream>

namespace quvex::report {

namespace {

constexpr QByteArrayView FileSignature = "QUVEX prepared report 1\n";

/// Writing and reading walk the same description of each type, so that they cannot disagree.
template <bool Reading>
class Archive
{
public:
    // A fixed stream version keeps the encoding of the Qt types the same under later Qt releases,
    // so that saved files stay readable.
    explicit Archive(QDataStream &stream) : m_stream(stream) { stream.setVersion(QDataStream::Qt_6_4); }

    // The values are handled from left to right, so the order of the arguments is the order in the
    // file. Adding, removing or moving one makes existing files unreadable.
    template <class... Values>
    void operator()(Values &...values)
    {
        (transfer(values), ...);
    }

private:
    void transfer(Page &page) { (*this)(page.size, page.items, page.groups); }
    void transfer(Drawing::Shape &shape) { (*this)(shape.path, shape.color); }
    // `node` is not stored, so an item that was loaded has 0 there.
    void transfer(Item &item)
    {
        (*this)(item.rect, item.look, item.text, item.lines, item.scale, item.isNumber, item.drawing);
        // `alignment` and `placeOf` use the look without asking whether there is one, so an item
        // without it makes the file invalid.
        if (!item.look)
            m_stream.setStatus(QDataStream::ReadCorruptData);
    }
    void transfer(Look &look)
    {
        (*this)(look.font, look.size, look.bold, look.italic, look.underline, look.color, look.background,
                look.alignment, look.border, look.lineWidth, look.lineColor, look.padding);
    }
    void transfer(Drawing &drawing)
    {
        // A drawing holds items and an item can hold a drawing, so a damaged file could nest them
        // until the stack is full. One level is accepted; a drawing inside a drawing ends the
        // reading.
        if (std::exchange(m_inDrawing, true))
            return m_stream.setStatus(QDataStream::ReadCorruptData);
        (*this)(drawing.size, drawing.image, drawing.shapes, drawing.texts);
        m_inDrawing = false;
    }

    // Stored as a flag and, if set, the value. A look shared by many items is written with each of
    // them, and after loading each item has its own copy.
    template <class T>
    void transfer(std::shared_ptr<const T> &pointer)
    {
        bool present = bool(pointer);
        transfer(present);
        if (!present)
            return;
        T value = pointer ? *pointer : T();
        transfer(value);
        if constexpr (Reading)
            pointer = std::make_shared<const T>(std::move(value));
    }

    template <class T>
    void transfer(std::vector<T> &values)
    {
        auto count = quint32(values.size());
        transfer(count);
        // Elements are added one by one instead of resizing to `count`, so a damaged count ends at
        // the first failed read and does not claim memory for billions of elements.
        for (quint32 index = 0; index < count && m_stream.status() == QDataStream::Ok; ++index)
            transfer(Reading ? values.emplace_back() : values[index]);
    }

    // Takes the types that QDataStream handles itself. For the report's own types, pointers and
    // vectors the overloads above are the better match.
    template <class T>
    void transfer(T &value)
    {
        if constexpr (Reading)
            m_stream >> value;
        else
            m_stream << value;
    }

    QDataStream &m_stream;
    bool m_inDrawing = false;
};

} // namespace

// A horizontal flag in the look wins. Without one, a number goes right, a drawing goes to the
// centre and a text goes left.
Qt::Alignment Item::alignment() const
{
    if (look->alignment & Qt::AlignHorizontal_Mask)
        return look->alignment;
    return look->alignment | (isNumber ? Qt::AlignRight : drawing ? Qt::AlignHCenter : Qt::AlignLeft);
}

QRectF Item::placeOf(QSizeF content) const
{
    const QRectF room = look->inside(rect);
    const Qt::Alignment flags = alignment();
    const double across = flags & Qt::AlignRight ? 1 : flags & Qt::AlignHCenter ? 0.5 : 0;
    const double down = flags & Qt::AlignBottom ? 1 : flags & Qt::AlignVCenter ? 0.5 : 0;
    // With a room of 40 and a content of 10, centring moves it by 15. A content of 50 leaves -10,
    // so it starts 5 before the room and sticks out equally on both sides.
    const QSizeF spare = room.size() - content;
    return {room.topLeft() + QPointF(spare.width() * across, spare.height() * down), content};
}

QString Page::text() const
{
    QString result;
    double rowTop = 0;
    for (const Item &item : items) {
        if (item.text.isEmpty())
            continue;
        // Only neighbours in the list are compared: tops of 10, 10 and 15 give a tab and then a
        // line feed. The tolerance absorbs rounding in the positions.
        if (!result.isEmpty())
            result += std::abs(item.rect.top() - rowTop) < 0.01 ? '\t' : '\n';
        result += item.text;
        rowTop = item.rect.top();
    }
    return result;
}

QString Document::text() const
{
    QStringList texts;
    for (const Page &page : pages)
        texts << page.text();
    return texts.join('\n');
}

void Document::save(const QString &path) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // `Archive` takes its values by non-const reference in both directions, so a const document
    // has to be copied for writing.
    std::vector<Page> copy = pages;
    Archive<false>{stream}(copy);
    writeFile(path, FileSignature.toByteArray() + bytes);
}

Document Document::load(const QString &path)
{
    const QByteArray bytes = readFile(path);
    QDataStream stream(bytes.mid(FileSignature.size()));
    Document document;
    // With a wrong signature nothing is read, and the empty list of pages leads to the error
    // below.
    if (bytes.startsWith(FileSignature))
        Archive<true>{stream}(document.pages);
    const auto isPaper = [](const Page &page) {
        // `boundedTo` cuts each side to 5000, so the size stays equal only if neither side is
        // longer. 210 x 297 passes; 6000 x 297 becomes 5000 x 297 and fails.
        return !page.size.isEmpty() && page.size.boundedTo({5000, 5000}) == page.size;
    };
    if (stream.status() != QDataStream::Ok || document.pages.empty() || !std::ranges::all_of(document.pages, isPaper))
        throw Error(QString("【%1】已损坏或不是已保存的报表！").arg(QFileInfo(path).fileName()));
    return document;
}

} // namespace quvex::report

#pragma once

#include "platform/report/layout/style.h"
#include "platform/report/template/template.h"

#include <optional>

namespace quvex::report {

/// A band's items, measured from its own top left corner.
struct Block
{
    double height = 0;
    std::vector<Item> items;
};

/// A column's claim on its row: so many millimetres, and so many shares of what the others leave.
struct Width
{
    double fixed = 0;
    double shares = 0;

    /// "20", "*" or "2*". Throws TemplateError.
    static Width parse(const QString &text, int line);
};

/// What compiling an element needs to know of its surroundings.
struct Surroundings
{
    const Template &source;
    Scope &scope;
    Style style;
    /// Those of the table around it: a row without widths of its own lines up with them.
    std::vector<Width> columns;

    /// The element's "when", and what the window has said about its name; null when it is always shown.
    Expression condition(const Node &element) const;
};

/// Gives a leaf's item its content. The item comes with its width and its least height.
using Content = std::function<void(Item &)>;

/// A band or an object, compiled: its styles are resolved and its expressions bound.
class Element
{
public:
    Element(const Node &node, const Surroundings &around);

    /// Lays it out for the rows where the cursors stand now. Empty while its condition does not hold.
    Block layOut(double width) const;
    int node() const { return m_node; }

private:
    enum class Kind { Leaf, Row, Box };

    void compileRow(const Node &node, const Node &attributes, const Surroundings &around);
    bool isShown() const;
    /// These add their items to `out` and return the height taken.
    double place(Block &out, const QRectF &room) const;
    double placeRow(Block &out, const QRectF &room) const;
    double placeBox(Block &out, const QRectF &room) const;

    Kind m_kind = Kind::Box;
    int m_node;
    bool m_designing;
    bool m_grows = true;
    std::shared_ptr<const Look> m_look;
    Expression m_condition;
    std::optional<QPointF> m_position; ///< Without one it stands below the element before it.
    std::optional<Width> m_width;
    double m_height = 0;
    double m_above = 0;
    int m_span = 0;
    Content m_content;
    std::vector<Element> m_children;
    std::vector<Width> m_columns;
    bool m_fitsShownCells = false; ///< Of a row: a hidden cell gives its room to the others.
};

} // namespace quvex::report

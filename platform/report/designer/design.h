#pragma once

#include "platform/report/designer/design_sheet.h"

#include <QObject>

#include <functional>

namespace quvex::report {

/// A template that is being changed: its versions for undo, what is selected, and every change the designer offers.
/// A change that would make the template faulty throws Error and is not made.
class Design : public QObject
{
    Q_OBJECT

public:
    explicit Design(Template source, QObject *parent = nullptr);

    Template current() const { return {version().root, m_path}; }
    const Node &root() const { return version().root; }
    /// The page that holds the selection.
    const DesignSheet &sheet() const { return m_sheet; }
    const Node &selected() const;
    void select(int node);

    /// An empty value takes the attribute away. Typing into one attribute or text is one step for undo.
    void setAttribute(const QString &name, const QString &value);
    void setText(const QString &text);

    /// Puts a new element into the selection, or after it, or wherever further out it may stand, and selects it.
    void add(Node element);
    bool canAdd(const QString &tag) const;
    void removeSelected();
    /// Among its neighbours: -1 is one place up or to the left.
    void shiftSelected(int places);
    /// An object with a position of its own moves by `offset`; any other takes the place of the neighbour at `drop`.
    void dragSelected(QPointF offset, QPointF drop);
    /// Changes the sides that differ from those of `before`.
    void resizeSelected(QSizeF before, QSizeF after);

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index + 1 < m_versions.size(); }
    void undo();
    void redo();

    bool isModified() const { return toXml(root()) != m_saved; }
    void saveAs(const QString &path);

signals:
    /// The template or the selection.
    void changed();

private:
    struct Version
    {
        Node root;
        int selected = 0;
        QString typingInto;
    };

    const Version &version() const { return m_versions[m_index]; }
    void change(const std::function<void(Version &next, Node &element)> &edit, const QString &typingInto = {});
    DesignSheet sheetOf(Version version) const;
    void resizeCell(Node &root, Node &row, double growth) const;
    void goTo(size_t index);

    QString m_path;
    std::vector<Version> m_versions;
    size_t m_index = 0;
    QByteArray m_saved;
    DesignSheet m_sheet;
};

/// A new element of that kind, with enough in it to be seen.
Node newElement(const QString &tag);

} // namespace quvex::report

#pragma once

#include <QLayout>
#include <QWidget>

namespace quvex {

/// Places items in a row and goes on in the next when the width is used up.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QSize gap) : m_gap(gap) { setContentsMargins({}); }
    ~FlowLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem *item) override { m_items << item; }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override { return itemAt(index) ? m_items.takeAt(index) : nullptr; }

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange({0, 0, width, 0}, false).height(); }
    QSize sizeHint() const override { return arrange({0, 0, QWIDGETSIZE_MAX, 0}, false); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    /// Returns the size that the items take inside `room`.
    QSize arrange(const QRect &room, bool move) const;

    QList<QLayoutItem *> m_items;
    QSize m_gap;
};

} // namespace quvex

#pragma once

#include "platform/report/document.h"

#include <QAbstractScrollArea>

#include <optional>

namespace quvex::report {

/// The pages of a document one below the other. Only what is in sight is painted.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);

    const Document &document() const { return m_document; }
    void setDocument(Document document);

    /// 1 is the paper's own size.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    double zoomForWidth() const;
    double zoomForPage() const;

    /// From 0.
    int currentPage() const { return m_currentPage; }
    void showPage(int page);

    /// Marks and shows the next text that contains `wanted`, going round at the end. False when there is none.
    bool findNext(const QString &wanted);
    /// The text that was found or clicked, or else that of the current page.
    QString textToCopy() const;

signals:
    /// The zoom or the current page changed.
    void moved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Mark
    {
        size_t page;
        size_t item;
    };

    double pixelsPerMillimetre() const;
    /// In the viewport.
    QRect pageRect(size_t page) const;
    QRectF itemRect(Mark mark) const;
    void arrangePages();
    void setCurrentPage(int page);

    Document m_document;
    std::vector<int> m_pageTops;
    int m_contentWidth = 0;
    double m_zoom = 1;
    int m_currentPage = 0;
    std::optional<Mark> m_mark;
};

} // namespace quvex::report

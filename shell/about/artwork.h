#pragma once

#include <QIcon>
#include <QWidget>

namespace quvex {

QIcon programIcon();

/// The picture across the top of the login and About windows: `picture` stretched, or else our own.
class Banner : public QWidget
{
public:
    explicit Banner(const QPixmap &picture = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace quvex

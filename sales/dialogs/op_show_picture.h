#pragma once

#include <QSize>
#include <QString>

namespace quvex::sales {

/// Shows a picture, such as the customer's order, on top of the working window, and returns at once. There is one such
/// window; a second call gives it the new picture. Throws when the file is no picture.
void ShowPicture(const QString &fileName);

/// The picture's own size, or the largest of its proportions that takes half the screen's width and height.
QSize pictureWindowSize(QSize picture, QSize screen);

} // namespace quvex::sales

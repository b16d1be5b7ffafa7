#pragma once

#include <QList>

namespace quvex {
class Combo;
}

namespace quvex::basedata {

/// Makes the boxes offer the provinces, the cities of the province named in the first, and so on down. Below a name
/// that the area list does not know they offer nothing; any name can still be typed.
void offerAreas(const QList<Combo *> &levels);

} // namespace quvex::basedata

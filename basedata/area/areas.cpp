#include "basedata/area/areas.h"

#include "basedata/lists/pickers.h"
#include "platform/ui/choice_editors.h"
#include "shell/helpers/controls.h"
#include "shell/helpers/sql.h"

namespace quvex::basedata {
namespace {

/// Names repeat across the country, so of several areas so named the one inside `within` is meant.
QStringList areasBelow(int level, const QString &name, const QString &within)
{
    return queryTexts(R"(
        SELECT Name FROM BS_Area_List
        WHERE ParentId = (SELECT TOP 1 A.Id FROM BS_Area_List A LEFT JOIN BS_Area_List P ON P.Id = A.ParentId
                          WHERE A.Level = :level AND A.Name = :name
                          ORDER BY CASE WHEN P.Name = :within THEN 0 ELSE 1 END, A.Id)
        ORDER BY Id)",
                      {{"level", level}, {"name", name}, {"within", within}});
}

} // namespace

void offerAreas(const QList<Combo *> &levels)
{
    levels.first()->itemsFrom(itemsOf("SELECT Name FROM BS_Area_List WHERE Level = 1 ORDER BY Id"));
    for (int above = 1; above < levels.size(); ++above) {
        offerAfresh(levels[above], [levels, above] {
            const QString within = above > 1 ? levels[above - 2]->trimmed() : QString();
            const QStringList names = areasBelow(above, levels[above - 1]->trimmed(), within);
            // The smallest division may be left out.
            return above + 1 == levels.size() ? QStringList{""} + names : names;
        });
    }
}

} // namespace quvex::basedata

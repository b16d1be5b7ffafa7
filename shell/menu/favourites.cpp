/*
 * Reads and rewrites the signed-in employee's rows in SS_Menu_Custom, and lists the catalogue's
 * commands to pick from. A save replaces the whole list.
 */
#include "shell/menu/favourites.h"

#include "shell/helpers/sql.h"

namespace quvex {

QList<Favourite> loadFavourites()
{
    QList<Favourite> favourites;
    for (const DataRow &row :
         query("SELECT MenuCode, FormName FROM SS_Menu_Custom WHERE CreateId = :myEmpId ORDER BY Id"))
        favourites << Favourite{row.text("MenuCode"), row.text("FormName")};
    return favourites;
}

void saveFavourites(const QList<Favourite> &favourites)
{
    // The delete comes first in the batch, so an empty list simply clears the employee's rows.
    SqlBatch batch;
    batch.add("DELETE FROM SS_Menu_Custom WHERE CreateId = :myEmpId");
    for (const Favourite &favourite : favourites)
        batch.add(insertSql("SS_Menu_Custom", created({{"MenuCode", favourite.code}, {"FormName", favourite.name}})));
    batch.run();
}

QList<FavouriteChoice> favouriteChoices()
{
    QList<FavouriteChoice> choices;
    // The pattern lets through commands such as "OP_01" and leaves out menus such as "OP" or
    // "BS01", which have no underscore in third place.
    for (const DataRow &row : query(R"(
        SELECT MenuCode, MenuName,
               dbo.Fn_UppercaseFirstWord(LEFT(MenuName, 1)) + '-' + MenuName + '-' + MenuCode AS Entry
        FROM SS_Menu_List
        WHERE PATINDEX('[A-Z][A-Z]_[0-9][0-9]%', MenuCode) = 1
        ORDER BY Entry)"))
        choices << FavouriteChoice{{row.text("MenuCode"), row.text("MenuName")}, row.text("Entry")};
    return choices;
}

} // namespace quvex

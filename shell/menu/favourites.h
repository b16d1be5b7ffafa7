#pragma once

#include <QList>
#include <QString>

/// The commands that the signed-in employee keeps on the favourites bar.
namespace quvex {

inline constexpr int MaxFavourites = 10;

struct Favourite
{
    QString code;
    QString name;
};

/// In the order in which they were saved.
QList<Favourite> loadFavourites();
void saveFavourites(const QList<Favourite> &favourites);

/// A command of the catalogue as the pick lists offer it.
struct FavouriteChoice
{
    Favourite command;
    QString entry; ///< "X-销售合同录入-OP_01": the initial lets the user jump through the list.
};

/// Sorted by entry.
QList<FavouriteChoice> favouriteChoices();

} // namespace quvex

#pragma once

#include "update/archive/zip_header.h"

#include <QStringList>

namespace quvex {

/// An archive that is sound but is not installed, for what it holds or says: trying again would change nothing.
class ArchiveRefusal : public Error
{
public:
    using Error::Error;
};

/// Where an entry of an archive goes: the names of the folders below the root, and its own, as the archive spells them.
struct EntryPlace
{
    QStringList names;
    bool isFolder = false;
};

/// The places of the entries, in their order. File names are matched without regard to case, so an archive is refused
/// with an ArchiveRefusal naming the entry when one is not a plain relative name, is a symbolic link, or has a place
/// that another entry already takes: a file and a folder of one name, or two files of names that differ at most in
/// letter case. A folder may be named more than once.
QList<EntryPlace> archiveLayout(const QList<ZipHeader> &entries);

/// The name under which places are matched: a path's names in one letter case, joined by "/".
QString placeKey(const QStringList &names);

} // namespace quvex

#pragma once

#include <QStringList>

/// Local copies of the server's files, kept under the same relative paths in the program's folder.
/// A file is fetched only when its digest differs. `Session::localOrgPath` says where a copy lies.
namespace quvex {

/// Brings the server folder `path` ("Org1\reports") and all below it up to date over HTTP.
/// With `checkFile`, first removes the local files and folders that the server no longer has.
/// A file that arrives otherwise than the server lists it is not taken, and then the others are fetched and the
/// refused ones named in an Error.
void GetFile2(const QString &path, bool checkFile);
/// The same through remote functions, which also reach the folders that are not published; removes nothing.
void GetFile(const QString &path);

/// Brings files of the organisation's folder `path` ("imgs\status") up to date; those the server lacks are left out.
void filesDownload(const QString &path, const QStringList &fileNames);
void fileDownload(const QString &path, const QString &fileName);
/// Uploads the local file `fileName` as `newFileName` into the organisation's folder `path`.
bool fileUpload(const QString &fileName, const QString &path, const QString &newFileName);
/// Deletes a file of the organisation's folder `path` on the server and, when that succeeds, its local copy.
bool fileDelete(const QString &path, const QString &fileName);
/// Copies, on the server, the files below the organisation's folder `path` that fit `mask` to another organisation.
void copyOrgFiles(qint64 toOrgId, const QString &path, const QString &mask = "*");

/// Brings the organisation's report templates, status pictures and grid layouts up to date.
/// With `checkFile`, templates and pictures that the server no longer has are removed. Refuses as GetFile2 does,
/// after all three folders.
void synchroniseOrgFiles(bool checkFile);

} // namespace quvex

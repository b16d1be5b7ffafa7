/*
 * Maps employee codes to picture files, both on the server and in the local copy of the
 * organisation's folder. Display falls back step by step: own photo, default for the sex, then the
 * picture for nobody.
 */
#include "basedata/company/employee_photos.h"

#include "shell/session/server_files.h"
#include "shell/session/session.h"

#include <QFile>

namespace quvex::basedata {
namespace {

constexpr char male[] = "male.jpg";
constexpr char female[] = "female.jpg";
constexpr char nobody[] = "err.jpg";

QString nameOf(const QString &empCode)
{
    return empCode + ".jpg";
}

QString localCopy(const QString &name)
{
    return session().localOrgPath(QString(photoFolder) + u'\\' + name);
}

} // namespace

QStringList defaultPhotos()
{
    return {male, female, nobody};
}

void downloadDefaultPhotos()
{
    filesDownload(photoFolder, defaultPhotos());
}

QString fetchPhoto(const QString &empCode, const QString &sex)
{
    // What counts is whether a local file exists afterwards; the result of the download is not
    // looked at. Code "10001" gives "10001.jpg".
    fileDownload(photoFolder, nameOf(empCode));
    const QString photo = localCopy(nameOf(empCode));
    return QFile::exists(photo) ? photo : defaultPhoto(sex);
}

QString defaultPhoto(const QString &sex)
{
    // Any text other than "男", an empty one included, selects the female picture.
    const QString picture = localCopy(sex == "男" ? male : female);
    return QFile::exists(picture) ? picture : noPhoto();
}

QString noPhoto()
{
    // The last fallback, returned without a test that the file exists.
    return localCopy(nobody);
}

bool uploadPhoto(const QString &file, const QString &empCode)
{
    return fileUpload(file, photoFolder, nameOf(empCode));
}

bool deletePhoto(const QString &empCode)
{
    return fileDelete(photoFolder, nameOf(empCode));
}

} // namespace quvex::basedata

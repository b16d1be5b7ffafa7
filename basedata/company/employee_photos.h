#pragma once

#include <QStringList>

/// The employees' photos in the organisation's file area, each named by its employee's code.
namespace quvex::basedata {

inline constexpr char photoFolder[] = "imgs\\employee";

/// The names of the pictures that stand in for a missing photo.
QStringList defaultPhotos();
void downloadDefaultPhotos();

/// The local file to show: the employee's photo, brought up to date, or else the default picture.
QString fetchPhoto(const QString &empCode, const QString &sex);
/// The local default picture for that sex, or else `noPhoto`.
QString defaultPhoto(const QString &sex);
/// The local picture that stands for nobody.
QString noPhoto();

bool uploadPhoto(const QString &file, const QString &empCode);
bool deletePhoto(const QString &empCode);

} // namespace quvex::basedata

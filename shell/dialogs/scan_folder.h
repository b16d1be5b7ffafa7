#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quvex {

/// A folder of the organisation on the server with scans of signed or foreign documents, each named by its bill's
/// number. A stored name comes from the database and ends up with the desktop's opener, so only the bare name of a
/// picture or a PDF ever passes, in either direction; any other is refused, which ends the running command.
///
///     const ScanFolder scans("file\\quotation");
///     scans.askAndUpload(this, {"回签确认", "确认回签(&C)"}, number, [&](const QString &name) { record(id, name); });
///     scans.open(row.text("FileName"));
class ScanFolder
{
public:
    static constexpr char PictureFilter[] =
        "图片格式 (*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff)|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff";

    struct Captions
    {
        QString dialog;
        QString confirm;
    };

    explicit ScanFolder(QString folder) : m_folder(std::move(folder)) {}

    /// Stores the file as `billNo` with the file's extension, and returns that name; empty when it fails.
    QString upload(const QString &localFile, const QString &billNo) const;
    /// Lets the user pick a file, uploads it and hands its name to `record`. False when the user leaves without.
    bool askAndUpload(QWidget *owner, const Captions &captions, const QString &billNo,
                      const std::function<void(const QString &fileName)> &record) const;

    /// The path of a copy in the temporary folder; empty when it fails.
    QString download(const QString &fileName) const;
    /// Downloads it and shows it with the desktop's program.
    bool open(const QString &fileName) const;

private:
    QString remotePath(const QString &fileName) const;

    QString m_folder;
};

} // namespace quvex

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QXmlStreamReader;
struct zip;

namespace quvex::workbook {

/// The zip archive of an .xlsx file, and where its parts are. Whatever is wrong with it is an Error.
class XlsxPackage
{
public:
    explicit XlsxPackage(const QString &path);

    QString firstSheet;
    QString sharedStrings; ///< empty when the workbook has none
    QString styles;        ///< likewise
    bool datesFrom1904 = false;

    QByteArray read(const QString &part) const;
    /// Calls `visit` at every start tag of an XML part; `visit` may read on to the element's end.
    void forEachElement(const QString &part, const std::function<void(QXmlStreamReader &)> &visit) const;
    /// Rewrites the file with new contents for the first sheet.
    void saveFirstSheet(const QByteArray &xml, bool formulasRemoved) const;

private:
    void locateParts();

    QString m_path;
    QString m_calculationChain;
    std::unique_ptr<zip, void (*)(zip *)> m_archive;
};

/// Follows a sheet's rows and cells, which may leave their position out when it is simply the next one.
struct CellCursor
{
    int row = -1;
    int column = -1;

    /// Both return false for a position outside any sheet.
    bool enterRow(QStringView reference);
    bool enterCell(QStringView reference);
};

/// "B3" for row 2 and column 1.
QString cellReference(int row, int column);

} // namespace quvex::workbook

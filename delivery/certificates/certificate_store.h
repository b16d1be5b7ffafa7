#pragma once

#include "shell/helpers/sql.h"

namespace quvex::delivery {

/// The certificates (head "A") that pass `filter`, each with the contracts of its lines as OrderNo.
Sql certificates(const Conditions &filter);
Sql certificateLines(const DataRow &certificate);
/// A row for each steel: SteelCode, 硬度, SteelId, and then a column for each element.
Sql certificateComposition(const DataRow &certificate);

/// Either bound of a size may be NULL.
struct SizeBounds
{
    QVariant from;
    QVariant to;
};

/// What certificates are searched for by their lines. Each term may be met by another line.
struct LineSearch
{
    QString steelCode;
    QString partOfMouldNo;
    SizeBounds thick;  ///< One bound alone means exactly that.
    SizeBounds width;  ///< The same.
    SizeBounds length; ///< One bound alone means at least, or at most.
};
Conditions hasLines(const LineSearch &search);

enum class CertificateSource { Note, Contract };
/// The code with which the making asks whether to replace an existing certificate.
inline constexpr int CertificateExists = 99;

/// The certificate's number is the result's BillNo.
ProcedureResult makeCertificate(CertificateSource source, const QString &number, bool redo);
ProcedureResult refreshComposition(qint64 certificateId, const QString &origin);
void changeCertificate(qint64 certificateId, const NamedValues &values);
/// The first print is remembered for ever, and the latest until the next.
void markCertificatePrinted(qint64 certificateId, bool isReprint);

} // namespace quvex::delivery

/*
 * Holds the SQL with which certificates are listed, searched for, made and changed. The functions
 * that return Sql or Conditions only describe a query, which the caller's list runs; the others
 * act on the database at once. Filters rely on the head table having the alias A, here and in the
 * window that adds its own terms. Changes to a head row go through changeCertificate, the stamps
 * of a print included.
 */
#include "delivery/certificates/certificate_store.h"

#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

// A missing bound takes the value of the other: 20 and nothing becomes 20 to 20, while 20 and 30
// stay as they are. Length does not come through here, so its single bound leaves the other end
// open.
Conditions betweenOrExactly(const QString &column, const SizeBounds &bounds)
{
    return Conditions().between(column, bounds.from.isValid() ? bounds.from : bounds.to,
                                bounds.to.isValid() ? bounds.to : bounds.from);
}

} // namespace

Sql certificates(const Conditions &filter)
{
    // The subquery joins each contract once with a slash in front, as "/A1/A2", and STUFF takes
    // off the first character, which leaves "A1/A2".
    return {R"(
        SELECT A.*, STUFF((SELECT '/' + OrderNo FROM QC_Certificate_Line
                           WHERE HeadId = A.Id AND OrderNo <> ''
                           GROUP BY OrderNo ORDER BY OrderNo FOR XML PATH('')), 1, 1, '') AS OrderNo
        FROM QC_Certificate_Head A
        WHERE :filter
        ORDER BY A.CreateTime, A.Id)",
            {{"filter", filter}}};
}

Sql certificateLines(const DataRow &certificate)
{
    // The left join keeps lines without a quotation line; their attributes are then NULL.
    return {R"(
        SELECT C.*, L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
               dbo.Fn_GetSizeStr('', C.IsRing, C.Thick, C.Width, C.Length, 1, 0) AS Size
        FROM QC_Certificate_Line C LEFT JOIN OP_Quotation_Line L ON L.Id = C.LineId
        WHERE C.HeadId = :id
        ORDER BY C.Id)",
            {{"id", certificate.id()}}};
}

Sql certificateComposition(const DataRow &certificate)
{
    return {"EXEC Sp_Certificate_Element :id", {{"id", certificate.id()}}};
}

Conditions hasLines(const LineSearch &search)
{
    Conditions all;
    for (const Conditions &term :
         {Conditions().equals("SteelCode", search.steelCode), Conditions().contains("MouldNo", search.partOfMouldNo),
          betweenOrExactly("Thick", search.thick), betweenOrExactly("Width", search.width),
          Conditions().between("Length", search.length.from, search.length.to)}) {
        // Each term gets an EXISTS of its own, and an empty one is left out. Steel and thickness
        // given together make two subqueries, and a blank search makes no condition at all.
        all.addIf(!term.isEmpty(), "EXISTS (SELECT 1 FROM QC_Certificate_Line WHERE HeadId = A.Id AND :term)",
                  {{"term", term}});
    }
    return all;
}

ProcedureResult makeCertificate(CertificateSource source, const QString &number, bool redo)
{
    const bool forNote = source == CertificateSource::Note;
    // The source decides both the procedure and the name of the parameter that takes the number,
    // so the two choices must change together.
    return callProcedure(forNote ? "Sp_QC_Certificate_Make" : "Sp_QC_Certificate_Make2",
                         byMe({{"OrgId", session().orgId},
                               {"OrgCode", session().orgCode},
                               {forNote ? "DeliveryNo" : "QuoNumber", number},
                               {"IsRedo", redo},
                               {"IsHand", true}}));
}

ProcedureResult refreshComposition(qint64 certificateId, const QString &origin)
{
    return callProcedure("Sp_QC_Certificate_Element", {{"Id", certificateId}, {"Production", origin}});
}

void changeCertificate(qint64 certificateId, const NamedValues &values)
{
    // An update that meets no row, because the certificate has been deleted meanwhile, is refused
    // with this message instead of passing unnoticed.
    SqlBatch()
        .updateRow("QC_Certificate_Head", certificateId, values)
        .requireChange("材质证明书不存在，请刷新重试 ...")
        .run();
}

void markCertificatePrinted(qint64 certificateId, bool isReprint)
{
    // A first print writes the Print and the LastPrint stamp together. A reprint starts from no
    // values, so the Print stamp in the row stays untouched.
    changeCertificate(certificateId, stamped("LastPrint", isReprint ? NamedValues() : stamped("Print")));
}

} // namespace quvex::delivery

/*
 * Loads the active steel grades and answers lookups by code or short code from memory. The
 * constructor builds two hashes of positions in m_steels, plus the pick list for short codes, so
 * the vector must not be reordered afterwards. Editors put the two columns on their lines and call
 * the complete functions after an edit to bring code and short code into agreement.
 */
#include "basedata/steel/steel_catalogue.h"

#include "platform/ui/lookup.h"
#include "shell/helpers/sql.h"

namespace quvex::basedata {

namespace {

bool putInto(const DataRow &line, const TSteels *steel)
{
    if (!steel)
        return false;
    line.set("SteelCode", steel->SteelCode);
    if (line.table()->hasField("SteelNo"))
        line.set("SteelNo", steel->SteelNo);
    return true;
}

} // namespace

std::vector<TSteels> activeSteels(SteelOrder order)
{
    const Sql byCode = R"(
        SELECT A.Id, A.SteelNo, A.SteelCode, A.Density, A.TypeId, B.SteelType
        FROM BS_Steel_List A
        LEFT JOIN BS_Steel_Type B ON B.Id = A.TypeId
        WHERE A.IsActive = 1
        ORDER BY A.SteelCode)";
    // Uses are summed per steel before the join, so no grade is repeated. The left join keeps
    // grades without any use, which count as 0: grades with 12, 3 and no uses come in that order,
    // and ties go by code.
    const Sql byUse = R"(
        SELECT A.Id, A.SteelNo, A.SteelCode, A.Density, A.TypeId, B.SteelType
        FROM BS_Steel_List A
        LEFT JOIN BS_Steel_Type B ON B.Id = A.TypeId
        LEFT JOIN (SELECT SteelId, SUM(Lines) AS Uses FROM OP_Steel_Use GROUP BY SteelId) U ON U.SteelId = A.Id
        WHERE A.IsActive = 1
        ORDER BY ISNULL(U.Uses, 0) DESC, A.SteelCode)";

    std::vector<TSteels> steels;
    for (const DataRow &row : query(order == SteelOrder::ByCode ? byCode : byUse))
        steels.push_back({.SteelId = row.id(),
                          .SteelNo = row.text("SteelNo"),
                          .SteelCode = row.text("SteelCode"),
                          .Density = row.number("Density"),
                          .SteelTypeId = row.id("TypeId"),
                          .SteelType = row.text("SteelType")});
    return steels;
}

SteelCatalogue::SteelCatalogue(std::vector<TSteels> steels)
    : m_steels(std::move(steels)), m_pickList(Fields{{"SteelNo"}, {"SteelCode"}})
{
    for (size_t position = 0; const TSteels &steel : m_steels) {
        // Inserting replaces an earlier entry, so if two codes differ only in case, the later
        // grade is the one found.
        m_byCode.insert(steel.SteelCode.toCaseFolded(), position);
        // Here the first grade keeps a short code: with "p2" followed by "P2", only the first is
        // indexed and offered. The order of the list passed in therefore decides. Grades without a
        // short code can be found by code only.
        if (!steel.SteelNo.isEmpty() && !findByShortCode(steel.SteelNo)) {
            m_byShortCode.insert(steel.SteelNo.toCaseFolded(), position);
            m_pickList.append({{"SteelNo", steel.SteelNo}, {"SteelCode", steel.SteelCode}});
        }
        // Advances for grades without a short code too, since it must match the index in m_steels.
        ++position;
    }
}

QStringList SteelCatalogue::codes() const
{
    QStringList codes;
    for (const TSteels &steel : m_steels)
        codes << steel.SteelCode;
    return codes;
}

const TSteels *SteelCatalogue::findIn(const QHash<QString, size_t> &index, const QString &text) const
{
    const auto found = index.constFind(text.toCaseFolded());
    // The result points into m_steels and is valid only as long as the catalogue is.
    return found == index.cend() ? nullptr : &m_steels[*found];
}

const TSteels *SteelCatalogue::find(const QString &code) const
{
    return findIn(m_byCode, code);
}

const TSteels *SteelCatalogue::findByShortCode(const QString &shortCode) const
{
    return findIn(m_byShortCode, shortCode);
}

qint64 SteelCatalogue::idOf(const QString &code) const
{
    const TSteels *steel = find(code);
    return steel ? steel->SteelId : 0;
}

GridColumn SteelCatalogue::codeColumn(const QString &caption) const
{
    return col("SteelCode", caption).choices(codes());
}

GridColumn SteelCatalogue::shortCodeColumn(const QString &caption) const
{
    // The column is given the address of m_pickList, so the catalogue must stay in place while the
    // column is in use.
    return col("SteelNo", caption).lookup({&m_pickList, "SteelNo", {{"SteelNo", "简码"}, {"SteelCode", "钢种编码"}}});
}

bool SteelCatalogue::completeFromCode(const DataRow &line) const
{
    return putInto(line, find(line.text("SteelCode")));
}

bool SteelCatalogue::completeFromShortCode(const DataRow &line) const
{
    return putInto(line, findByShortCode(line.text("SteelNo")));
}

} // namespace quvex::basedata

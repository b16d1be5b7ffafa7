/*
 * Reads the choices offered for receipts and calls the procedures that check and book them.
 * Checking takes the bill's id and number, booking only its number.
 */
#include "purchasing/receipt/receipt_store.h"

namespace quvex::purchasing {

TStores::TStores()
{
    // The left join keeps a store without stock places: its StockCode is null, so it is named but
    // gets no entry in m_stocks. A store with three places comes as three rows, hence the test
    // before its name is added.
    for (const DataRow &place : query(R"(
        SELECT S.StoreName, K.StockCode
        FROM BS_Store_List S LEFT JOIN BS_Stock_List K ON K.StoreId = S.Id
        ORDER BY S.Id, K.StockCode)")) {
        const QString store = place.text("StoreName");
        if (!m_names.contains(store))
            m_names << store;
        if (!place.isNull("StockCode"))
            m_stocks[store] << place.text("StockCode");
    }
}

QStringList shapeTypeChoices()
{
    return QStringList{""} + queryTexts("SELECT Type FROM BS_Steel_Type2 ORDER BY Id");
}

QStringList originChoices()
{
    return QStringList{""} + queryTexts("SELECT Production FROM BS_Steel_Production ORDER BY Id");
}

QStringList flawChoices()
{
    return {"", "C/c", "D/d", "E/e"};
}

Sql steelSuppliers()
{
    return R"(
        SELECT Id, SupNumber, SupName, SupAliasName
        FROM BS_Supplier_List
        WHERE IsActive = 1 AND OrgId = :myOrgId AND SupType IN ('全部', '钢材'))";
}

ProcedureResult checkReceipt(qint64 id, const QString &number)
{
    return callProcedure("Sp_IV_In2_Check", {{"BillId", id}, {"BillNo", number}, {"IVNoByHand", false}});
}

ProcedureResult bookReceipt(const QString &number)
{
    return callProcedure("Sp_IV_In2", byMe({{"BillNo", number}, {"IVNoByHand", false}}));
}

} // namespace quvex::purchasing

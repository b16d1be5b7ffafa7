/*
 * Maintains the addresses of a single customer. The customer's id filters the list, goes into each
 * saved row through the hidden HeadId field and limits the clearing of the default mark, so other
 * customers' addresses are not touched.
 */
#include "basedata/customer/customer_address.h"

#include "basedata/area/areas.h"

namespace quvex::basedata {

TFrm_Customer_Address::TFrm_Customer_Address(QWidget *owner, qint64 custId, const QString &custName)
    : TFrm_Base(owner, "Frm_Customer_Address", "【" + custName + "】地址详情"), m_custId(custId)
{
    setDesignedSize(960, 480);
    hiddenField("HeadId", custId);
    offerAreas({cbbProvince, cbbCity, cbbCounty, cbbTown});
    maintain(
        {.TableName = "BS_Customer_Address",
         .InitSQL = {R"(
                  SELECT *, Province + City + County + Town + Detail FullAddress FROM BS_Customer_Address
                  WHERE HeadId = :id ORDER BY Id)",
                     {{"id", custId}}},
         .unique = {{R"(Province = :Province AND City = :City AND County = :County AND Town = :Town
                             AND Detail = :Detail AND HeadId = :HeadId)",
                     "客户地址已存在，不可重复 ..."}},
         .columns = listColumns({col("FullAddress", "地址"), col("Remark", "备注信息"), col("IsDefault", "默认")})},
        FieldGrid{Row{cbbProvince, cbbCity, cbbCounty, cbbTown}, Row{Span{3, edtDetail}, chkIsDefault},
                  Row{memo("mmoRemark", "备注信息")->lines(2)}});
}

void TFrm_Customer_Address::checkBeforeSave()
{
    // A county or town alone is not enough: the province, the city or the street detail must be
    // filled in.
    if (cbbProvince->isBlank() && cbbCity->isBlank() && edtDetail->isBlank())
        refuseWithWarning("地址不能全部为空，请检查 ...", cbbProvince, "提示");
}

void TFrm_Customer_Address::beforeWrite(SqlBatch &batch)
{
    // This clears the mark on all of the customer's addresses, including the one being edited, so
    // it has to run ahead of the row's own write, which sets the mark again.
    if (isWriting() && chkIsDefault->isChecked())
        batch.add("UPDATE BS_Customer_Address SET IsDefault = 0 WHERE HeadId = :id", {{"id", m_custId}});
}

} // namespace quvex::basedata

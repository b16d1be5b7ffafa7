/*
 * Maintains the table of loss rates through the base form, which gets the statements, columns and
 * fields from the constructor. The scope panel holds what a rule applies to and takes part in
 * checking, saving and showing it. Two inputs differ from what is stored, the percentage and the
 * basis, so the overrides convert them on the way in and out.
 */
#include "purchasing/costing/steel_loss.h"

#include "basedata/pricing/ranges.h"

namespace quvex::purchasing {

namespace {

using basedata::Scope;

/// The weights that a rate can refer to, as they are offered and as LossBy has them.
const QStringList BasisCaptions = {"按送货单重量", "按理论重量", "按净理论重量"};
// Paired with BasisCaptions by position: index 1 is offered as 按理论重量 and stored as 理论. A change of
// order or length has to be made in both.
const QStringList StoredBases = {"送货单", "理论", "净理论"};

} // namespace

TFrm_Steel_Loss::TFrm_Steel_Loss(QWidget *owner)
    : TFrm_Base(owner, "Frm_Steel_Loss", "出库损耗配置"),
      m_scope({*this, ""}, {.choices = {Scope::Steel, Scope::SteelType, Scope::Shape, Scope::SalesType},
                            .hasPeriod = false,
                            .usualShape = basedata::Wildcard}),
      rgBasis(radioGroup("rgBasis", "计算依据", BasisCaptions)->initially(BasisCaptions.first())->notStored())
{
    // An id of 0 means that the rule holds for all, and no joined row supplies a name for it,
    // hence the 'All'. Both statements below start from this text, so a refreshed row has the same
    // columns as the list.
    const Sql rules = R"(
        SELECT A.*, dbo.Fn_NumberText(A.Loss * 100) AS Loss2, IIF(A.SteelId = 0, 'All', S.SteelCode) AS SteelCode,
               IIF(A.SteelTypeId = 0, 'All', T.SteelType) AS SteelType
        FROM IV_Steel_Loss A
        LEFT JOIN BS_Steel_List S ON S.Id = A.SteelId
        LEFT JOIN BS_Steel_Type T ON T.Id = A.SteelTypeId)";
    FieldGrid details = m_scope.fields();
    details.add(Row{edtLoss2, Span{3, rgBasis}}).add(Row{memo("mmoRemark", "备注信息")->lines(2)});
    maintain({.TableName = "IV_Steel_Loss",
              .InitSQL = rules + " ORDER BY A.Id",
              .RefreshSQL = rules + " WHERE A.Id = :Id",
              .columns = columns()},
             details);
}

GridColumns TFrm_Steel_Loss::columns() const
{
    GridColumns columns = m_scope.rangeColumns();
    // Inserted in front of the scope's range columns, which thus stand between LossBy and the
    // remark.
    columns.insert(columns.begin(), {col("SteelCode", "钢种编码"), col("SteelType", "钢种类别"),
                                     col("Shape", "钢材形状"), col("SalesType", "销售类型"),
                                     col("Loss2", "损耗比%").align(Qt::AlignRight), col("LossBy", "计算依据")});
    columns.push_back(col("Remark", "备注"));
    return listColumns(columns);
}

void TFrm_Steel_Loss::checkBeforeSave()
{
    m_scope.check();
    if (!basedata::isPlainNumber(edtLoss2->text()))
        basedata::refuseRule("损耗比不正确 ...", edtLoss2);
}

NamedValues TFrm_Steel_Loss::valuesToSave() const
{
    // The rate is stored as a fraction: 3.5 in the box is saved as 0.035, and the statement
    // multiplies it by 100 again for display. With no basis chosen the index is outside the list,
    // and LossBy is saved as ''.
    return TFrm_Base::valuesToSave() + m_scope.ids()
           + NamedValues{{"Loss", edtLoss2->number() / 100}, {"LossBy", StoredBases.value(rgBasis->itemIndex(), "")}};
}

void TFrm_Steel_Loss::SetControlState()
{
    TFrm_Base::SetControlState();
    m_scope.followFlags();
    m_scope.showUsedColumns(*grid);
}

void TFrm_Steel_Loss::RecordToControls()
{
    TFrm_Base::RecordToControls();
    m_scope.blankUnusedRanges();
    const qsizetype basis = StoredBases.indexOf(dsData.text("LossBy"));
    // An empty or unknown LossBy selects the last choice, 按净理论重量, and saving the record then
    // stores 净理论.
    rgBasis->setItemIndex(int(basis < 0 ? StoredBases.size() - 1 : basis));
}

} // namespace quvex::purchasing

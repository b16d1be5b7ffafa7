#pragma once

#include "basedata/pricing/rule_page.h"
#include "shell/base/frm_base.h"

/// The windows in which the people who set prices keep their rules. See docs/pricing.md.
namespace quvex::basedata {

/// 销售价目表: material prices, machining fees and heat-treatment fees.
class TFrm_Sales_Price : public RuleWindow
{
public:
    explicit TFrm_Sales_Price(QWidget *owner);
};

/// 单价范围表: how far a salesman may depart from each of those prices.
class TFrm_Sales_LowPrice : public RuleWindow
{
public:
    explicit TFrm_Sales_LowPrice(QWidget *owner);
};

/// 计价余量表: the millimetres that are added to the ordered sizes before a piece is weighed.
class TFrm_Size_Margin : public RuleWindow
{
public:
    explicit TFrm_Size_Margin(QWidget *owner);
};

/// 加工公差表: the tolerances that a contract line is offered.
class TFrm_Sales_Tolerance : public RuleWindow
{
public:
    explicit TFrm_Sales_Tolerance(QWidget *owner);
};

/// 最低厚度: the thinnest plate of each grade that is charged.
class TFrm_Steel_LowThick : public TFrm_Base
{
public:
    explicit TFrm_Steel_LowThick(QWidget *owner);

private:
    void checkBeforeSave() override;

    const RuleInputs m_inputs{*this, ""};
    Combo *cbbSteelCode = m_inputs.steelCode();
    Edit *edtLowThick = m_inputs.number("LowThick", "最低厚度")->unit("mm");
    Edit *m_steelId = hiddenField("SteelId");
};

} // namespace quvex::basedata

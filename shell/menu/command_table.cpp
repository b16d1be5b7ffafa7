/*
 * Holds the whole menu as one flat, constant list, and finds and names its entries. A row names
 * its parent by code, so the tree exists only through these codes: an empty parent makes a
 * top-level menu, and a submenu is a row that others name as their parent. Rows that open a window
 * give its form class; a few, such as SS_16, give an empty one. The lookups for names and paths
 * all go through findCommand and rest on the codes being unique and each parent being in the list.
 */
#include "shell/menu/command_table.h"

#include <algorithm>

namespace quvex {
namespace {

// Makes a row that only groups others: it has no form class and no flags of its own. "SS" has no
// parent and stands at the top, while "BS02" is given "BS" and becomes a submenu of it.
Command menu(const QString &code, const QString &caption, const QString &parent = {})
{
    return {code, caption, parent, {}};
}

} // namespace

// Keep every code unique, since a lookup stops at the first match, and give a parent only if it
// has a row itself. Parents must not form a circle, or path() would never end. Codes need not
// follow the order of the rows: SS_19 stands before SS_17. A form class is no key, as
// TFrm_Order_Print serves both OE_03 and OE_08; the workspace keeps one form per class, so the two
// commands share an open window.
const QList<Command> &commandTable()
{
    using enum Command::Flag;
    // Built once, at the first call, and never changed afterwards, so references and pointers to
    // its rows stay good until the program ends. Flags are joined with | and may be left out. In a
    // Qt menu the letter after & picks the entry by key; within one menu each letter is used once,
    // and a new row should keep to that, or the key no longer leads straight to one entry.
    static const QList<Command> table{
        menu("SS", "系统管理(&Y)"),
        {"SS_01", "角色管理(&G)", "SS", "TFrm_User_Group"},
        {"SS_02", "用户管理(&U)", "SS", "TFrm_User_List"},
        {"SS_03", "菜单管理(&M)", "SS", "TFrm_Menu_List"},
        {"SS_04", "功能管理(&D)", "SS", "TFrm_Component_List"},
        {"SS_05", "角色授权(&P)", "SS", "TFrm_User_Grant", NewGroup | AsModal},
        {"SS_06", "菜单授权(&R)", "SS", "TFrm_Menu_Grant", AsModal},
        {"SS_07", "功能授权(&E)", "SS", "TFrm_Action_Grant", AsModal},
        {"SS_19", "权限查询(&Q)", "SS", "TFrm_Grant_List"},
        {"SS_17", "设备授权(&H)", "SS", "TFrm_Device_Grant"},
        {"SS_08", "修改密码(&W)", "SS", "TFrm_Change_Password", NewGroup | Free | AsModal},
        {"SS_09", "密码重置(&A)", "SS", "TFrm_Reset_Password", AsModal},
        {"SS_11", "系统设置(&T)", "SS", "TFrm_Properties_By_User", NewGroup},
        {"SS_13", "流程维护(&F)", "SS", "TFrm_SS_Flow_Work"},
        {"SS_14", "流程触发(&C)", "SS", "TFrm_FormFlow_Config"},
        {"SS_15", "重新登录(&L)", "SS", "", NewGroup | Free},
        {"SS_16", "退出系统(&X)", "SS", "", Free},

        menu("BS", "基础信息(&B)"),
        {"BS_01", "组织信息", "BS", "TFrm_Org_List"},
        {"BS_02", "部门管理", "BS", "TFrm_Department_List"},
        {"BS_03", "员工信息(&I)", "BS", "TFrm_Employee_List"},
        {"BS_04", "职位信息(&V)", "BS", "TFrm_Position_List"},
        {"BS_36", "学历信息", "BS", "TFrm_Education_List"},
        {"BS_29", "地址设置", "BS", "TFrm_Area_List", AsModal},
        menu("BS02", "钢种相关(&G)", "BS"),
        {"BS_09", "钢种分类", "BS02", "TFrm_Steel_Type"},
        {"BS_06", "钢种信息", "BS02", "TFrm_Steel_List"},
        {"BS_20", "钢材类型", "BS02", "TFrm_Steel_Type2", NewGroup},
        {"BS_25", "钢材产地", "BS02", "TFrm_Steel_Production"},
        {"BS_32", "最低厚度", "BS02", "TFrm_Steel_LowThick"},
        menu("BS04", "库存相关(&K)", "BS"),
        {"BS_21", "仓位设置", "BS04", "TFrm_Store_List"},
        {"BS_22", "货位设置", "BS04", "TFrm_Stock_List"},
        {"BS_13", "客户信息", "BS", "TFrm_Customer_List", NewGroup},
        menu("BS01", "客户相关(&C)", "BS"),
        {"BS_14", "销售员管理", "BS01", "TFrm_Customer_Sales"},
        {"BS_15", "销售组管理", "BS01", "TFrm_Customer_Area"},
        {"BS_07", "客户分类", "BS01", "TFrm_Customer_Type", NewGroup},
        {"BS_24", "币种信息", "BS01", "TFrm_Customer_Money"},
        {"BS_26", "送货方式", "BS01", "TFrm_Customer_DeliveryType"},
        {"BS_27", "送货路线", "BS01", "TFrm_Customer_Route"},
        {"BS_19", "销售类型", "BS", "TFrm_Sales_Type", NewGroup},
        {"BS_18", "计价余量表", "BS", "TFrm_Size_Margin"},
        {"BS_28", "加工公差表", "BS", "TFrm_Sales_Tolerance"},
        {"BS_11", "销售价目表", "BS", "TFrm_Sales_Price"},
        {"BS_31", "单价范围表", "BS", "TFrm_Sales_LowPrice"},
        menu("BS03", "工艺表维护(&T)", "BS"),
        {"BS_16", "加工工艺表", "BS03", "TFrm_Prod_Process"},
        {"BS_17", "热处理工艺", "BS03", "TFrm_Hot_Process"},
        {"BS_23", "供应商信息", "BS", "TFrm_Supplier_List", NewGroup},
        {"BS_12", "司机管理", "BS", "TFrm_Driver_List"},
        {"BS_30", "车辆维护", "BS", "TFrm_Car_List"},
        {"BS_10", "银行管理", "BS", "TFrm_Bank_List"},
        {"BS_05", "计量单位", "BS", "TFrm_Unit_List"},
        {"BS_08", "结算方式", "BS", "TFrm_Payment_List"},

        menu("AP", "外发管理(&W)"),
        {"AP_01", "外发单录入", "AP", "TFrm_Order_Out_Input", BillEditor},
        {"AP_02", "外发单审核", "AP", "TFrm_Order_Out_Confirm"},
        {"AP_04", "外发回货确认", "AP", "TFrm_Order_Out_Return"},
        {"AP_03", "外发回货清单", "AP", "TFrm_Order_Out_ReturnQry"},
        {"AP_05", "外发清单查询", "AP", "TFrm_Order_Out_Qry", NewGroup},

        menu("PO", "采购管理(&P)"),
        {"PO_01", "采购合同录入", "PO", "TFrm_Purchase_Input", BillEditor},
        {"PO_02", "采购合同审核", "PO", "TFrm_Purchase_Confirm"},
        {"PO_04", "采购合同列印", "PO", "TFrm_Purchase_Print"},
        {"PO_03", "采购合同查询", "PO", "TFrm_Purchase_Qry", NewGroup},

        menu("OP", "销售管理(&S)"),
        {"OP_01", "销售合同录入", "OP", "TFrm_Quotation_Input", BillEditor},
        {"OP_02", "销售合同审批", "OP", "TFrm_Quotation_Confirm"},
        {"OP_03", "销售合同列印", "OP", "TFrm_Quotation_Print"},
        {"OP_04", "合同回签确认", "OP", "TFrm_Quotation_Return", NewGroup},
        {"OP_05", "合同下单确认", "OP", "TFrm_Quotation_Booked"},
        {"OP_07", "销售合同复制", "OP", "TFrm_Quotation_Copy", NewGroup | AsModal},
        {"OP_06", "下单统计报表", "OP", "TFrm_Quotation_Booked_Qry"},

        menu("OE", "生产管理(&M)"),
        {"OE_03", "加工单列印", "OE", "TFrm_Order_Print"},
        {"OE_04", "订单完工核销", "OE", "TFrm_Order_Complete", NewGroup},
        {"OE_12", "开料过磅核销", "OE", "TFrm_KL_Complete", AsPage},
        {"OE_07", "订单统计报表", "OE", "TFrm_Order_Qry", NewGroup},
        {"OE_05", "在制品查询", "OE", "TFrm_Order_UnComp"},
        {"OE_01", "完工数据查询", "OE", "TFrm_Order_Complete_Qry"},
        {"OE_11", "开料过磅查询", "OE", "TFrm_KL_Complete_Qry", AsPage},
        {"OE_09", "完工差异配置", "OE", "TFrm_Order_Difference", NewGroup},
        {"OE_02", "热处理录入", "OE", "TFrm_Quotation_Hot_Input", BillEditor},
        {"OE_06", "热处理审核", "OE", "TFrm_Quotation_Hot_Confirm"},
        {"OE_08", "热处理列印", "OE", "TFrm_Order_Print", AsPage | Tagged},
        {"OE_10", "加工产值统计", "OE", "TFrm_Prod_Amt", NewGroup},

        menu("QC", "品质管理(&Q)"),
        {"QC_01", "不良品录入", "QC", "TFrm_Defective_Input", BillEditor},
        {"QC_02", "不良品审核", "QC", "TFrm_Defective_Confirm"},
        {"QC_03", "不良品查询", "QC", "TFrm_Defective_Qry", NewGroup},
        {"QC_04", "材质证明书", "QC", "TFrm_Certificate_Report", NewGroup},
        {"QC_06", "品质检测报告", "QC", "TFrm_Check_Report"},
        {"QC_05", "出货标签", "QC", "TFrm_Label_Print"},

        menu("WM", "绩效管理(&J)"),
        {"WM_01", "扫描条码列印", "WM", "TFrm_Barcode_Print"},
        {"WM_02", "工序编码设置", "WM", "TFrm_Process_List", NewGroup},
        {"WM_07", "工序单价设置", "WM", "TFrm_Process_Price"},
        {"WM_03", "机床编码设置", "WM", "TFrm_Machine_Factor"},
        {"WM_04", "钢种系数设置", "WM", "TFrm_Steel_Factor"},
        {"WM_08", "班次时间设置", "WM", "TFrm_Process_Team"},
        {"WM_05", "员工扫描数据", "WM", "TFrm_Process_Data", NewGroup},
        {"WM_06", "工资单查询", "WM", "TFrm_Wage_List", NewGroup},

        menu("IV", "库存管理(&K)"),
        {"IV_01", "钢材库存录入", "IV", "TFrm_Steel_In", BillEditor},
        {"IV_02", "钢材入库审核", "IV", "TFrm_Steel_In_Confirm"},
        {"IV_03", "钢材入库查询", "IV", "TFrm_Steel_In_Qry", NewGroup},
        {"IV_04", "钢材实时库存", "IV", "TFrm_Steel_On_Hand"},
        {"IV_05", "钢材出库追溯", "IV", "TFrm_Steel_Out_Qry", NewGroup},
        {"IV_06", "钢材库存盘点", "IV", "TFrm_Steel_Count"},
        {"IV_07", "钢材库存初始", "IV", "TFrm_Steel_Init", NewGroup},
        {"IV_10", "出库损耗配置", "IV", "TFrm_Steel_Loss"},
        {"IV_08", "库存重量单价", "IV", "TFrm_Steel_Price", AsModal},
        {"IV_09", "销售毛利报表", "IV", "TFrm_Steel_Profit"},

        menu("DV", "物流管理(&L)"),
        {"DV_01", "物流发运确认", "DV", "TFrm_Delivery_Make"},
        {"DV_11", "送货单列印", "DV", "TFrm_Delivery_Print"},
        {"DV_10", "送货单查询", "DV", "TFrm_Delivery_Qry"},
        {"DV_13", "财务收单确认", "DV", "TFrm_Delivery_Receive"},
        {"DV_04", "手工单录入", "DV", "TFrm_Delivery_Hand_Input", NewGroup | BillEditor},
        {"DV_05", "手工单审核", "DV", "TFrm_Delivery_Hand_Confirm"},
        {"DV_02", "货单变更查询", "DV", "TFrm_Delivery_Print_Log", NewGroup},
        {"DV_12", "快递信息查询", "DV", "TFrm_Kuaidi_Qry"},
        {"DV_03", "司机扫描查询", "DV", "TFrm_Delivery_Driver"},

        menu("AR", "财务管理(&F)"),
        {"AR_17", "应收账款查询", "AR", "TFrm_Account_List"},
        {"AR_12", "应收对账报表", "AR", "TFrm_Account_ChkReport"},
        {"AR_18", "应收收款确认", "AR", "TFrm_Account_Receipt", NewGroup | AsModal},
        {"AR_11", "按日期收款确认", "AR", "TFrm_Account_Receipt2"},
        {"AR_03", "应收收款查询", "AR", "TFrm_Account_Receipt_Qry"},
        {"AR_19", "应收账款报表", "AR", "TFrm_Account_Rpt"},
        {"AR_06", "修改客户抬头", "AR", "TFrm_Change_Cust", AsModal},
        {"AR_02", "应收开票确认", "AR", "TFrm_Account_Tax_Receipt", NewGroup | AsModal},
        {"AR_04", "应收开票查询", "AR", "TFrm_Account_Tax_Qry"},
        {"AR_05", "应开发票报表", "AR", "TFrm_Tax_Rpt"},
        {"AR_01", "应收期初数据", "AR", "TFrm_Account_Init", AsModal},
        {"AR_07", "应付账款查询", "AR", "TFrm_Payable_List", NewGroup},
        {"AR_08", "应付付款确认", "AR", "TFrm_Payable_Receipt", AsModal},
        {"AR_09", "应付付款查询", "AR", "TFrm_Payable_Receipt_Qry"},
        {"AR_10", "应付账款报表", "AR", "TFrm_Payable_Rpt"},

        menu("HP", "帮助(&H)"),
        {"HP_02", "关于(&A)", "HP", "TFrmAbout", Free | AsModal},
        {"HP_01", "帮助(&F)", "HP", "", Free},
        {"HP_03", "更新(&U)", "HP", "", Free},
        {"HP_04", "报表(&R)", "HP", "", Free},
        {"HP_05", "版本(&V)", "HP", "TFrm_Version", Free | AsModal},
        {"HP_07", "日志(&L)", "HP", "", NewGroup | Free},
        {"HP_08", "计算器", "HP", "", Free},
    };
    return table;
}

// Searches from the first row and returns a pointer into the table, which the caller must not
// delete. The match is exact and minds the case: "OP_01" is found, "op_01" gives null, as does any
// unknown code.
const Command *findCommand(const QString &code)
{
    const auto found = std::ranges::find(commandTable(), code, &Command::code);
    // Comparing with end() is valid because both calls of commandTable return the same list; were
    // it returned by value, the two iterators would belong to different copies.
    return found == commandTable().end() ? nullptr : &*found;
}

// Cuts the caption at its first bracket, which drops the key letter: "角色管理(&G)" gives "角色管理", and
// "计算器", which has none, comes back whole. A bracket that belongs to the wording would be cut off
// too, with all that follows it.
QString Command::name() const
{
    return caption.section(u'(', 0, 0);
}

// Climbs to the top-level menu by calling itself on the parent, then adds the names on the way
// back. BS_09 has the parent BS02, whose parent is BS, so the result is "基础信息-钢种相关-钢种分类". A
// top-level row gives just its own name. The parent's row is used without a null check, so a
// mistyped parent code in the table would crash here.
QString Command::path() const
{
    return parent.isEmpty() ? name() : findCommand(parent)->path() + u'-' + name();
}

} // namespace quvex

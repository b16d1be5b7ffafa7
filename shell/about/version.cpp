/*
 * Shows a fixed table of optional functions, ticked where they are included. sections() holds the
 * data, and the constructor turns each section into a bold title with rows of disabled check boxes
 * beside it. The ticks therefore come from the table alone, and changing one means editing that
 * table.
 */
#include "shell/about/version.h"

#include <QGridLayout>

namespace quvex {
namespace {

constexpr bool On = true;
constexpr bool Off = false;
constexpr auto NotForHeatTreatment = "不适用于热处理单";
constexpr int OptionsPerRow = 4;

// An entry with a caption alone is not included and has no hint.
struct Option
{
    QString caption;
    bool included = Off;
    QString hint = {};
};

struct Section
{
    QString title;
    QList<Option> options;
};

// The order here decides both the place and the object name of each box, so an option inserted in
// the middle renames those after it.
QList<Section> sections()
{
    return {
        {"系统管理",
         {{"设备登录需授权"},
          {"金额四舍五入为整数"},
          {"尺寸(长*宽*厚)", On},
          {"钢种排序按使用频率", On},
          {"客户编码排除数字4", On},
          {"客户编码自定义"},
          {"理重单件四舍五入"},
          {"启用特殊加工公差"},
          {"单用户登录模式"},
          {"启用组织分级权限", On},
          {"启用销售分级权限", On}}},
        {"销售管理", {{"销售录入Enter向下"},    {"余量参考库存板厚"},       {"销售合同合并列印"},
                      {"材料费理算按净重"},     {"加工费按净重"},           {"加工费按理重", On},
                      {"热处理费按净重"},       {"热处理费按理重"},         {"加工费单位默认Kg", On},
                      {"理论重量最小厚度20mm"}, {"同步材料价目表备注"},     {"交期默认2天", On},
                      {"价目表按净尺寸"},       {"价目表按净重量", On},     {"启用尺寸余量排序", On},
                      {"未加余量提醒"},         {"F8复制后定位到尺寸", On}, {"无余量配置强制清0", On},
                      {"不允许材料单价为0"},    {"加工工艺不能为空"},       {"启用明细行拖拽功能"},
                      {"钢种最低厚度"},         {"净重依据最低板厚"},       {"销售录入显示净重单价"},
                      {"显示余量模式"}}},
        {"订单管理",
         {{"显示开料单", On},
          {"开料单合并"},
          {"显示精料单"},
          {"加工单包含精料", On},
          {"显示热处理单"},
          {"打单时区分大小件", Off, NotForHeatTreatment},
          {"下单确认不自动打印"},
          {"打印后自动关闭"},
          {"校验公差格式"},
          {"开料区分大小件", Off, NotForHeatTreatment},
          {"完工核销不显示单价"}}},
        {"品质管理", {{"下单即产生材质证明", On}, {"出货标签显示总件数"}, {"显示热处理出货标签"}}},
        {"物流管理",
         {{"单号前缀YYYYMMDD"},
          {"其它费用单独行显示"},
          {"物流发运标识"},
          {"货单合并/拆分功能", On},
          {"物流发运显示净理论"},
          {"发运确认默认合同视图"},
          {"物流送货说明"},
          {"打印后自动关闭", On},
          {"送货重量回写合同(实重)"},
          {"显示按客户的送货单号"}}},
        {"财务管理", {{"货单列印后自动产生应收", On}, {"应收统计按自然月份", On}}},
        {"库存管理", {{"钢材入库手工料号"}}},
    };
}

} // namespace

TFrm_Version::TFrm_Version(QWidget *owner) : Form(owner, "Frm_Version", "版本")
{
    // One grid for all sections, each beside its title, so that the window fits a small screen.
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    int row = 0;
    // Counts on across sections to keep the names unique: the eleven options of the first take
    // chk1 to chk11, and the second begins at chk12.
    int boxes = 0;
    for (const Section &section : sections()) {
        grid->addWidget((new Label(section.title))->bold(), row, 0);
        for (int index = 0; const Option &option : section.options) {
            Check *box = check("chk" + QString::number(++boxes), option.caption);
            // Column 0 belongs to the title. The option at index 5 goes one row down, 5 / 4, and
            // into column 2, 1 + 5 % 4.
            grid->addWidget(box->initially(option.included)->hint(option.hint)->disabled(), row + index / OptionsPerRow,
                            1 + index % OptionsPerRow);
            ++index;
        }
        // Giving a height to the row just past the end adds that row to the grid, so rowCount()
        // must be read again afterwards. The first section fills rows 0 to 2, row 3 becomes the
        // gap, and the second section starts at row 4.
        grid->setRowMinimumHeight(grid->rowCount(), layoutSpacing / 2);
        row = grid->rowCount();
    }
    setContent(Column{table, Row{Stretch{}, okButton("btnOK", "确 定(&D)")}});
    // The window takes the size its content asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace quvex

/*
 * Turns a table of line drawings into QIcons, found by name or by the words in a caption. Each
 * icon holds a ShapeEngine that refers to one entry of the table, and nothing is drawn until Qt
 * asks. Then paint() works out the size in device pixels, and pixmap() writes a small SVG in the
 * right colour, renders it and keeps the result in QPixmapCache. The colour is part of the cache
 * key, so icons made earlier take on a new skin when they are next painted.
 */
#include "platform/ui/icons.h"

#include "platform/ui/skin.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace quvex {

namespace {

// The colour a shape is stroked in, turned into a QColor by colorOf() at each drawing. Shapes that
// name none get Accent, which comes from the current skin.
enum class Ink { Accent, Plain, Red, Green, Amber };

// One entry of the table below. An entry without words can be had by name only.
struct Shape
{
    // Must be unique: icon() stops at the first match, and the picture cache tells shapes apart by
    // name, so two shapes of one name and colour would share a picture.
    const char *name;
    // Words are separated by spaces and hold none themselves, since captions are stripped of
    // spaces before the comparison.
    const char *words; ///< A caption with one of these gets the icon. The first shape that fits wins.
    // SVG path data. It is stroked and never filled, so a solid area has to be made of lines.
    const char *path;  ///< Strokes on a sheet of 24 by 24.
    Ink ink = Ink::Accent;
};

// A circle of radius 9 round the middle of the sheet: from (12, 3) down to (12, 21) and back. It
// takes two half arcs because SVG draws nothing for an arc that ends where it starts. These two
// are macros so that the literal after them joins on to form one path.
#define RING "M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18"
// A page from (6, 3) to (19, 21) with its upper right corner cut off, then the fold from (14, 3)
// by way of (14, 8) to (19, 8).
#define SHEET "M14 3H6v18h13V8zM14 3v5h5"

// Verbs come before subjects: "删除送货单" is about deleting.
constexpr Shape shapes[] = {
    {"key", "密码", "M8 11a4.5 4.5 0 1 0 0 9a4.5 4.5 0 1 0 0-9M11.3 12.3L20 4M16.5 7.5l3 3"},
    {"login", "登录", "M14 4h6v16h-6M3 12h12M11 8l4 4-4 4"},
    {"exit", "退出", "M10 4H4v16h6M9 12h12M17 8l4 4-4 4"},
    {"close", "关闭", "M6 6l12 12M18 6L6 18", Ink::Plain},
    {"cancel", "取消 作废 终止 核销", RING "M5.7 5.7l12.6 12.6", Ink::Plain},
    {"delete", "删除 移除", "M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v5M14 11v5", Ink::Red},
    {"clear", "清空 清除 重置", "M9 20l-5-5L14 5l6 6-9 9zM9 10l6 6M9 20h11"},
    {"reject", "驳回 拒绝 不同意", RING "M9 9l6 6M15 9l-6 6", Ink::Red},
    {"back", "返回 撤回 撤销 退回 退货 退单", "M8 5L4 9l4 4M4 9h10a5.5 5.5 0 0 1 0 11H9"},
    {"save", "保存", "M4 4h13l3 3v13H4zM8 4v5h7V4M8 20v-6h8v6"},
    {"add", "新增 添加 增加 新建 插入", "M12 5v14M5 12h14"},
    {"edit", "修改 编辑 变更 改单 改价 更改 录入", "M4 20l1-5L16 4l4 4L9 19zM13.5 6.5l4 4"},
    {"preview", "预览 查看", "M2 12q10-14 20 0q-10 14-20 0M12 9a3 3 0 1 0 0 6a3 3 0 1 0 0-6"},
    {"print", "打印 列印", "M7 8V3h10v5M7 17H3V8h18v9h-4M7 13h10v8H7z"},
    {"export", "导出 上传 重传", "M12 15V3M8 7l4-4 4 4M4 14v6h16v-6"},
    {"import", "导入 下载", "M12 3v12M8 11l4 4 4-4M4 14v6h16v-6"},
    {"search", "查询 查找 搜索", "M10.5 4a6.5 6.5 0 1 0 0 13a6.5 6.5 0 1 0 0-13M15.5 15.5L21 21"},
    {"refresh", "刷新 更新 同步 载入 重算 获取",
     "M20 11A8 8 0 0 0 5.5 7.5M5 3v5h5M4 13a8 8 0 0 0 14.5 3.5M19 21v-5h-5"},
    {"submit", "提交 发送 推送", "M21 3L3 10l7 4 4 7zM10 14L21 3"},
    {"approve", "审核 审批 批准 同意", "M5 21h14M4 17v-4h6V9.5a3.5 3.5 0 1 1 4 0V13h6v4z"},
    {"ok", "确定 确认 完工 完成 签收 收单", "M4 12.5l5.5 5.5L20 7"},
    {"book", "下单 生成 制作", SHEET "M9 14l2.5 2.5L16 12"},
    {"copy", "复制", "M9 9h11v12H9zM5 16H4V3h12v2"},
    {"paste", "粘贴", "M8 5H5v16h14V5h-3M8 3h8v4H8z"},
    {"split", "拆分 拆单 分单", "M12 21v-8L5 5M12 13l7-8M4 10V4h6M20 10V4h-6"},
    {"merge", "合并", "M12 3v9l-7 9M12 12l7 9M8 7l4-4 4 4"},
    {"select-all", "全选", "M4 4h16v16H4zM8 12l3 3 5-6"},
    {"filter", "筛选 过滤 条件", "M3 5h18l-7 8v7l-4-2v-5z"},
    {"open", "打开 浏览", "M3 19V5h6l2 3h8v3M3 19l3-8h16l-3 8z"},
    {"up", "上移", "M12 20V4M6 10l6-6 6 6"},
    {"down", "下移", "M12 4v16M6 14l6 6 6-6"},
    {"chart", "统计 分析 汇总 绩效", "M4 4v16h17M9 16v-5M13.5 16V7M18 16v-7"},
    {"report", "报表 报告 对账", SHEET "M9.5 17v-2M12.5 17v-5M15.5 17v-3.5"},
    {"shield", "权限 授权", "M12 3L4 6v6q1 6 8 9q7-3 8-9V6zM9 12l2 2 4-4"},
    {"flow", "流程 工作流 节点", "M9 3h6v5H9zM3 16h6v5H3zM15 16h6v5h-6zM12 8v4M6 16v-4h12v4"},
    {"settings", "设置 配置 系统 选项",
     "M4 7h9M17 7h3M4 17h3M11 17h9M15 5a2 2 0 1 0 0 4a2 2 0 1 0 0-4M9 15a2 2 0 1 0 0 4a2 2 0 1 0 0-4"},
    {"calculator", "计算", "M5 3h14v18H5zM8 7.5h8M8.5 12h.1M12 12h.1M15.5 12h.1M8.5 16.5h.1M12 16.5h.1M15.5 16.5h.1"},
    {"history", "日志 历史 记录", RING "M12 7v5l3.5 2"},
    {"help", "帮助", RING "M9.3 9.5a2.7 2.7 0 1 1 4 2.4q-1.3.7-1.3 2M12 17h.01"},
    {"info", "关于 版本", RING "M12 11v6M12 7.5h.01"},
    {"invoice", "发票 开票", "M5 3h14v18l-3.5-2-3.5 2-3.5-2L5 21zM9 8h6M9 12h6"},
    {"money", "收款 付款 应收 应付 财务 工资 费用 币种 结算", RING "M9 7l3 4.5L15 7M12 11.5V17M9 12h6M9 14.8h6"},
    {"tag", "价 标签 贴纸", "M3 3h9l9 9-9 9-9-9zM8 8h.01"},
    {"bank", "银行", "M3 9l9-5 9 5zM6 12v5M12 12v5M18 12v5M3 20h18"},
    {"truck", "送货 物流 车辆 司机 快递 发货 发运",
     "M5 17H2V5h12v12H9M14 9h4l4 4v4h-2M7 15a2 2 0 1 0 0 4a2 2 0 1 0 0-4M18 15a2 2 0 1 0 0 4a2 2 0 1 0 0-4M14 17h2"},
    {"cart", "采购 供应商", "M2 4h3l3 11h11l2-8H6M9 19.5h.1M18 19.5h.1"},
    {"outsource", "外发", "M11 5H4v15h15v-7M14 3h7v7M21 3L11 13"},
    {"warehouse", "库存 仓 货位 入库 盘点", "M3 20V9l9-5 9 5v11M7 20v-8h10v8zM7 16h10"},
    {"quality", "品质 质量 不良 检验 材质 证明", "M12 3a6 6 0 1 0 0 12a6 6 0 1 0 0-12M8.5 14L7 21l5-2 5 2-1.5-7"},
    {"flame", "热处理", "M12 3c1 4 6 6 6 12a6 6 0 0 1-12 0c0-2 1-4 2.5-5q.5 2 2 2.5C10 9 10 6 12 3"},
    {"scale", "过磅 合磅 称重 重量", "M7 9h10l3 11H4zM12 4a2.5 2.5 0 1 0 0 5a2.5 2.5 0 1 0 0-5"},
    {"ruler", "余量 公差 厚度 尺寸 单位", "M2 8h20v8H2zM7 8v4M12 8v3M17 8v4"},
    {"factory", "生产 加工 工艺 工序 切割", "M3 20V4h4v8l7-4v4l7-4v12zM8 16h1M13 16h1"},
    {"steel", "钢", "M3 8l9-4 9 4v8l-9 4-9-4zM3 8l9 4 9-4M12 12v8"},
    {"barcode", "条码 扫描 计件", "M4 5v14M8 5v14M11 5v14M16 5v14M20 5v14"},
    {"contract", "合同 销售 订单", SHEET "M9 12h7M9 16h7"},
    {"users", "客户 角色 联系人",
     "M10 4a3.5 3.5 0 1 0 0 7a3.5 3.5 0 1 0 0-7M3 20c0-4 3-6 7-6s7 2 7 6M16 4.5a3.5 3.5 0 0 1 0 6M19 14.5q3 1.5 3 5.5"},
    {"user", "用户 员工 职位 学历", "M12 4a4 4 0 1 0 0 8a4 4 0 1 0 0-8M4 21c0-4 3-6 8-6s8 2 8 6"},
    {"building", "组织 部门 公司", "M5 21V3h10v18M15 10h4v11M3 21h18M9 7h2M9 11h2M9 15h2"},
    {"place", "地区 区域 地址 地图",
     "M12 21C8 17 5 14 5 10a7 7 0 0 1 14 0c0 4-3 7-7 11M12 8a2 2 0 1 0 0 4a2 2 0 1 0 0-4"},
    {"device", "设备", "M3 4h18v12H3zM8 20h8M12 16v4"},
    {"picture", "图片 照片", "M3 4h18v16H3zM3 17l5-5 4 4 3-3 6 6M15.5 8.5h.1"},
    {"message", "微信 消息 通知", "M3 4h18v12H11l-5 4v-4H3z"},
    {"list", "明细 详情 列表 菜单 基础", "M9 6h11M9 12h11M9 18h11M4.5 6h.1M4.5 12h.1M4.5 18h.1"},
    {"actions", "操作", "M4 4h6v6H4zM14 4h6v6h-6zM4 14h6v6H4zM14 14h6v6h-6z"},
    {"document", "", SHEET},
    {"folder", "", "M3 5h6l2 3h10v11H3z"},
    {"home", "", "M3 11l9-8 9 8M5 10v10h5v-6h4v6h5V10"},
    {"star", "", "M12 3l2.8 5.9 6.2.8-4.6 4.4 1.2 6.4L12 17.4l-5.6 3.1 1.2-6.4L3 9.7l6.2-.8z"},
    {"lock", "", "M5 11h14v10H5zM8 11V7a4 4 0 0 1 8 0v4"},
    {"server", "", "M3 4h18v7H3zM3 13h18v7H3zM7 7.5h.1M7 16.5h.1"},
    {"text", "", "M5 7V4h14v3M12 4v16M9 20h6"},
    {"number", "", "M10 4L8 20M16 4l-2 16M5 9h15M4 15h15"},
    {"remove", "", "M5 12h14"},
    {"left", "", "M20 12H4M10 6l-6 6 6 6"},
    {"right", "", "M4 12h16M14 6l6 6-6 6"},
    {"first", "", "M6 5v14M17 6l-6 6 6 6"},
    {"last", "", "M18 5v14M7 6l6 6-6 6"},
    {"zoom-in", "", "M10.5 4a6.5 6.5 0 1 0 0 13a6.5 6.5 0 1 0 0-13M15.5 15.5L21 21M8 10.5h5M10.5 8v5"},
    {"zoom-out", "", "M10.5 4a6.5 6.5 0 1 0 0 13a6.5 6.5 0 1 0 0-13M15.5 15.5L21 21M8 10.5h5"},
    {"success", "", RING "M8 12.5l3 3 5-6", Ink::Green},
    {"warning", "", "M12 3.5L2.5 20h19zM12 10v4.5M12 17.3h.01", Ink::Amber},
    {"error", "", RING "M9 9l6 6M15 9l-6 6", Ink::Red},
    {"calendar", "", "M4 5h16v15H4zM4 10h16M8 3v4M16 3v4", Ink::Plain},
    {"more", "", "M5 11.5v1h1v-1zM11.5 11.5v1h1v-1zM18 11.5v1h1v-1z"},
    {"chevron-down", "", "M7 9.5l5 5 5-5", Ink::Plain},
    {"chevron-up", "", "M7 14.5l5-5 5 5", Ink::Plain},
    {"chevron-left", "", "M14.5 7l-5 5 5 5", Ink::Plain},
    {"chevron-right", "", "M9.5 7l5 5-5 5", Ink::Plain},
};

QColor colorOf(Ink ink, QIcon::Mode mode)
{
    // Comes before the ink, so that a disabled red icon is as grey as any other.
    if (mode == QIcon::Disabled)
        return {0xb0, 0xb6, 0xc0};
    switch (ink) {
    case Ink::Plain:
        return colors::muted;
    case Ink::Red:
        return colors::alert;
    case Ink::Green:
        return colors::success;
    case Ink::Amber:
        return {0xd9, 0x8a, 0x0b};
    case Ink::Accent:
        break;
    }
    // Reached by Accent. The skin is read at each call, never stored in the icon.
    return currentSkin().accent;
}

/// Draws when asked, so that icons follow the skin and the screen's scale.
class ShapeEngine : public QIconEngine
{
public:
    explicit ShapeEngine(const Shape &shape) : m_shape(shape) {}

    // The copy refers to the same entry of the table; Qt owns the new engine.
    QIconEngine *clone() const override { return new ShapeEngine(m_shape); }
    QString iconName() override { return m_shape.name; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The icon takes the largest centred square and is never stretched: a space of 20 by 16
        // gets 16 by 16.
        const int side = qMin(rect.width(), rect.height());
        QRect place(0, 0, side, side);
        place.moveCenter(rect.center());
        // The picture is asked for in device pixels and drawn into a box of logical ones. At a
        // ratio of 1.5 a box of 16 gets a picture of 24 pixels, so it stays sharp.
        painter->drawPixmap(place, pixmap(place.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // The result is square even when `size` is not.
        const int side = qMin(size.width(), size.height());
        const QString color = colorOf(m_shape.ink, mode).name();
        // The mode counts only through the colour and the state not at all, so modes that look
        // alike share one picture.
        const QString key = QString("icon %1 %2 %3").arg(m_shape.name, color).arg(side);
        QPixmap picture;
        // Without any area the null pixmap goes back at once, as nothing could be painted on it.
        if (side <= 0 || QPixmapCache::find(key, &picture))
            return picture;

        // The view box scales the sheet of 24 to the picture, strokes included: 1.8 becomes 1.2 at
        // 16 pixels and 3.6 at 48.
        const QString svg =
            QString(R"(<svg viewBox="0 0 24 24"><path d="%1" fill="none" stroke="%2" stroke-width="1.8")"
                    R"( stroke-linecap="round" stroke-linejoin="round"/></svg>)")
                .arg(m_shape.path, color);
        picture = QPixmap(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QSvgRenderer(svg.toUtf8()).render(&painter);
        // Painting has to be over before the pixmap is shared with the cache.
        painter.end();
        QPixmapCache::insert(key, picture);
        return picture;
    }

private:
    // A reference, not a copy: the shape must outlive every icon made from it. The entries of
    // `shapes` last for the whole run.
    const Shape &m_shape;
};

} // namespace

QIcon icon(const QString &name)
{
    // Names are compared exactly, case included. The QIcon takes ownership of its engine.
    for (const Shape &shape : shapes) {
        if (name == QLatin1String(shape.name))
            return QIcon(new ShapeEngine(shape));
    }
    // An unknown name is logged and an empty one passes in silence; both give a null icon.
    if (!name.isEmpty())
        qWarning("There is no icon \"%s\"", qPrintable(name));
    return {};
}

QIcon iconForCaption(const QString &caption)
{
    // Built at the first call and kept. It holds the words in the order of the table, so the
    // search below can stop at its first hit.
    static const auto iconsByWord = [] {
        std::vector<std::pair<QString, const Shape *>> all;
        for (const Shape &shape : shapes) {
            for (const QString &word : QString(shape.words).split(' ', Qt::SkipEmptyParts))
                all.emplace_back(word, &shape);
        }
        return all;
    }();
    // Captions are often spaced out, as in "保 存"; without the spaces the word is found. A mnemonic
    // such as "(&S)" does no harm, since the word may stand anywhere.
    const QString bare = QString(caption).remove(' ');
    // The order of the table decides between several hits. "不同意" also contains "同意" of "approve",
    // and gets "reject" only because that stands earlier.
    for (const auto &[word, shape] : iconsByWord) {
        if (bare.contains(word))
            return QIcon(new ShapeEngine(*shape));
    }
    return {};
}

} // namespace quvex

/*
 * Drives the preview and designer windows as a user would, by pressing, typing and dragging, and
 * checks what they show, save and print. The scripted desktop stands in for file pickers, message
 * boxes and dialogs, so its replies have to be set before the press that calls for them. The
 * designer tests work on a template file in a temporary folder: they find elements by their text
 * in the saved file, drag on the canvas, and lay the file out again to see the effect.
 */
#include "platform/core/files.h"
#include "platform/report/designer/design_canvas.h"
#include "platform/report/designer/designer_window.h"
#include "platform/report/preview/preview_window.h"
#include "platform/report/tests/samples.h"
#include "tests/support/print_driver.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace quvex::report {
namespace {

using test::Window;
using testing::AllOf;
using testing::HasSubstr;

class ReportWindows : public testing::Test
{
protected:
    // The braced return builds the window directly in the caller's variable, without a copy or
    // move. Its callback replaces any afterPrint in the options and counts into the fixture.
    PreviewWindow preview(PreviewOptions options = {})
    {
        options.afterPrint = [this] { ++prints; };
        return {nullptr, Template::parse(DeliveryNote), deliveryLines(70), options};
    }

    void printInto(Window &window, const QString &path)
    {
        // The reply is registered first, because pressing the button is what opens the dialog.
        desktop.onDialog([=](Window &dialog) { test::printIntoFile(dialog, path); });
        window.press("btnPrint");
    }

    test::ScriptedDesktop desktop;
    QTemporaryDir folder;
    int prints = 0;
};

TEST_F(ReportWindows, OnlyARealPrintCountsAsPrinted)
{
    PreviewWindow form = preview({.exportName = "A/B", .xlsxName = "对账"});
    Window window(&form);
    // The name picked has no ending, so each command has to add its own. None of these may count
    // as a print.
    for (const char *item : {"muPdf", "muXlsx", "muJpeg", "muSave"}) {
        desktop.pickFile(folder.filePath("out"));
        window.press(item);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"out.fp3", "out.jpg", "out.pdf", "out.xlsx"}));
    // A slash cannot stand in a file name and is replaced. The workbook has a name of its own,
    // which goes before the general one.
    EXPECT_EQ(desktop.fileRequests()[0].suggestedName, "A_B.pdf");
    EXPECT_EQ(desktop.fileRequests()[1].suggestedName, "对账.xlsx");
    EXPECT_EQ(desktop.opened().size(), 2);

    desktop.haveNoOpener();
    desktop.pickFile(folder.filePath("again"));
    window.press("muPdf");
    EXPECT_EQ(desktop.takeMessage(), "本机没有可以打开此文件的程序。文件已保存在：\n"
                                         + QDir::toNativeSeparators(folder.filePath("again.pdf")));

    // A print dialog that is closed without printing leaves the count at 0.
    desktop.onDialog([](Window &dialog) { dialog.close(); });
    window.press("btnPrint");
    EXPECT_EQ(prints, 0);

    printInto(window, folder.filePath("printed.pdf"));
    EXPECT_EQ(prints, 1);
    EXPECT_THAT(outputOf("pdftotext", {folder.filePath("printed.pdf"), "-"}), HasSubstr("客户签收"));

    // A report from a file is not the document that the window wants to stamp.
    desktop.pickFile(folder.filePath("out.fp3"));
    window.press("muLoad");
    printInto(window, folder.filePath("other.pdf"));
    EXPECT_EQ(prints, 1);
}

TEST_F(ReportWindows, AViewOnlyPreviewTurnsPagesFindsAndChangesPaper)
{
    PreviewWindow form = preview({.viewOnly = true});
    Window window(&form);
    EXPECT_FALSE(window.isVisible("btnPrint") || window.isVisible("btnExport") || window.isEnabled("muSave"));

    EXPECT_EQ(window.press("btnNext").text("edtPage"), "2");
    EXPECT_EQ(window.press("btnZoomOut").text("edtPage"), "2");
    EXPECT_EQ(window.type("edtFind", "客户签收").enter("edtFind").text("edtPage"), "3");
    EXPECT_EQ(window.type("edtFind", "精磨").enter("edtFind").text("edtPage"), "1");
    window.type("edtFind", "没有").enter("edtFind");
    EXPECT_EQ(desktop.takeMessage(), "未找到【没有】。");

    // Landscape A4 has room for fewer rows on a sheet, so the report is laid out anew and needs
    // more than its three pages.
    desktop.onDialog([](Window &setup) { setup.pick("rgDirection", "横向").press("btnOK"); });
    window.press("btnPageSetup");
    EXPECT_EQ(form.document().pages[0].size, QSizeF(297, 210));
    EXPECT_GT(form.document().pages.size(), 3u);
}

class ReportDesigner : public ReportWindows
{
protected:
    static Template saved(const QString &path)
    {
        writeFile(path, DeliveryNote);
        return Template::load(path);
    }

    /// Where the element with this text stands on the sheet, as it was last saved.
    QRectF rectOf(const QString &text) const
    {
        // Reads the file and not the window, so a test must press btnSave before it asks for the
        // place of something it has changed. The text must be on the sheet, as the search result
        // is used without a test.
        const Template source = Template::load(path);
        const Page page = DesignSheet::of(source, *source.root.child("page")).page;
        return std::ranges::find(page.items, text, &Item::text)->rect;
    }

    void drag(QPointF from, QPointF to)
    {
        // Takes positions in the millimetres of the sheet and turns them into whole pixels of the
        // canvas. No move event is sent between press and release.
        auto *canvas = window.find<DesignCanvas>();
        QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->toScreen().map(from).toPoint());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->toScreen().map(to).toPoint());
    }
    // A drag that ends where it began, which selects the element.
    void click(const QString &text) { drag(rectOf(text).center(), rectOf(text).center()); }

    Page printed() const { return layOutReport(Template::load(path), deliveryLines(2)).pages[0]; }

    // The order of these members matters: path needs the base class's folder, form loads the file
    // that saved writes to path, and window refers to form.
    QString path = folder.filePath("送货单.fr3");
    DesignerWindow form{nullptr, saved(path), deliveryLines(2)};
    Window window{&form};
};

TEST_F(ReportDesigner, WhatIsChangedAndSavedPrintsChanged)
{
    click("送 货 单");
    window.type("mmoText", "出货单").type("prop_size", "24").pick("prop_border", "下");
    click("钢种");
    // Saved at once, since the columns after the deleted one have moved and the next rectOf must
    // find them in their new places.
    window.press("btnDelete").press("btnSave");
    click("件数");
    // Dropping one column on another puts it before that column, which gives the order 件数, 序号,
    // 规格(mm) checked below.
    drag(rectOf("件数").center(), rectOf("序号").center());
    window.press("btnSave");
    // Dragging the right edge by 10 mm widens the column from 14 to 24 mm.
    const QPointF edge(rectOf("件数").right(), rectOf("件数").center().y());
    drag(edge, edge + QPointF(10, 0));

    click("仓管：");
    // The new text goes in after the selected cell and becomes the selection, so the activated
    // field lands in it.
    window.press("muAdd_text");
    auto *fields = window.find<QTreeWidget>("tvFields");
    emit fields->itemActivated(fields->findItems("CustName", Qt::MatchRecursive).value(0), 0);
    window.press("muAdd_title").press("muAdd_check").press("btnSave");
    // The design sheet draws the box ticked, while the printed page below shows it unticked, as
    // ☐选项.
    const QRectF check = rectOf("☑选项");
    drag(check.center(), check.center() + QPointF(50, 0));

    const test::Printout tried = test::Printout(desktop).look();
    // The second btnSave stores the moved check box, which printed then reads from the file.
    window.press("btnPreview").press("btnSave").press("btnClose");

    const Page page = printed();
    EXPECT_THAT(tried.text(), HasSubstr("出货单"));
    EXPECT_THAT(page.text().toStdString(),
                AllOf(HasSubstr("件数\t序号\t规格(mm)"), HasSubstr("仓管：\t深圳市长虹五金制品厂")));
    const auto item = [&](const QString &text) { return *std::ranges::find(page.items, text, &Item::text); };
    EXPECT_EQ(item("出货单").look->size, 24);
    EXPECT_EQ(item("出货单").look->border, Qt::BottomEdge);
    // The tolerance of 0.6 mm allows for the whole pixels that a drag is rounded to.
    EXPECT_NEAR(item("件数").rect.width(), 24, 0.6);
    // The box began at the left margin of 10 mm and was dragged 50 mm to the right.
    EXPECT_NEAR(item("☐选项").rect.left(), 60, 0.6);
}

TEST_F(ReportDesigner, UndoTakesBackAWholeStepAndAFaultyTemplateIsNotSaved)
{
    click("送 货 单");
    window.type("mmoText", "[NoSuchField]").press("btnSave");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("NoSuchField"));
    // Not a valid alignment: the window shows the problem, and the undo below proves that no step
    // was recorded for it.
    window.type("prop_align", "斜");
    EXPECT_TRUE(window.isVisible("lblProblem"));

    // One undo brings back the whole old text and leaves nothing more to undo, so the typing
    // counted as a single step and the failed save as none.
    EXPECT_EQ(window.press("btnUndo").text("mmoText"), "送 货 单");
    EXPECT_FALSE(window.isEnabled("btnUndo"));
    EXPECT_EQ(window.press("btnRedo").text("mmoText"), "[NoSuchField]");

    // Two closes take these answers in turn: Cancel keeps the window open, No drops the changes
    // and closes it. The file must then still be the original, byte for byte.
    desktop.answer(Answer::Cancel).answer(Answer::No);
    EXPECT_TRUE(window.press("btnClose").isOpen());
    EXPECT_FALSE(window.press("btnClose").isOpen());
    EXPECT_EQ(readFile(path), DeliveryNote);
}

} // namespace
} // namespace quvex::report

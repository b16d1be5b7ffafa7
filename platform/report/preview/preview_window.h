#pragma once

#include "platform/report/layout/layout.h"
#include "platform/report/preview/preview_options.h"
#include "platform/ui/form.h"

namespace quvex::report {

class PageView;

/// Shows a report, and prints or exports it. Run it with `showModal`.
class PreviewWindow : public Form
{
public:
    /// Lays the report out; throws Error when that fails.
    PreviewWindow(QWidget *owner, Template source, ReportData data, PreviewOptions options = {},
                  MissingNames missing = MissingNames::AreErrors);

    const Document &document() const;

protected:
    void FormShow() override;

private:
    LayoutItem fileButtons();
    LayoutItem viewButtons();
    void display(Document document);
    void showPosition();

    void printDocument();
    void setUpPage();
    void find();
    void chooseZoom();
    /// Asks for the name of a file to write; ends the handler when the user cancels.
    QString askForFile(const QString &kind, const QString &suffix, const QString &name);
    void loadPrepared();

    Template m_source;
    ReportData m_data;
    PreviewOptions m_options;
    MissingNames m_missing;
    /// What is shown came from a file, and is not the window's document any more.
    bool m_showsLoadedReport = false;

    PageView *m_view;
    ListBox *lstOutline = listBox("lstOutline")->hidden();
    Combo *cbbZoom = combo("cbbZoom", {}, {"页宽", "整页", "50%", "75%", "100%", "125%", "150%", "200%"})->chars(6);
    Edit *edtPage = numberEdit("edtPage", {}, keys::digits)->chars(4);
    Label *lblPages = label("lblPages");
    Edit *edtFind = searchEdit("edtFind", {}, [this] { find(); })->placeholder("查找")->chars(12);
    Button *btnPageSetup = button("btnPageSetup", "页面设置", [this] { setUpPage(); });
};

/// Most of the screen, for a window that shows a sheet of paper.
QSize roomyWindowSize(const QWidget &window, int widest);

} // namespace quvex::report

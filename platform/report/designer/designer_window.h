#pragma once

#include "platform/report/designer/design.h"
#include "platform/report/designer/property_panel.h"
#include "platform/report/layout/layout.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quvex::report {

/// Lets an administrator change a template and try it with a window's data. Run it with `showModal`.
class DesignerWindow : public Form
{
public:
    /// Throws Error for a template that cannot be laid out.
    DesignerWindow(QWidget *owner, Template source, ReportData data);

    /// Runs after each save, with the file's path.
    std::function<void(const QString &)> onSaved;

protected:
    bool FormCloseQuery() override;

private:
    LayoutItem toolBar();
    QList<QAction *> addActions(const QStringList &tags);
    void addElement(const QString &tag);
    void listFields();
    void insertField(const QString &expression);
    void showDesign();
    void listElements(const Node &node, QTreeWidgetItem *parent);

    MissingNames missingNames() const;
    /// False when the user cancels the choice of a file.
    bool save(bool askForName);

    ReportData m_data;
    Design m_design;
    PropertyPanel m_properties{*this, m_design};
    QTreeWidget *tvElements;
    QTreeWidget *tvFields;
    Button *btnUndo = button("btnUndo", "撤 销", [this] { m_design.undo(); });
    Button *btnRedo = button("btnRedo", "重 做", [this] { m_design.redo(); })->withIcon("right");
    QMap<QString, Action *> m_addActions;
};

} // namespace quvex::report

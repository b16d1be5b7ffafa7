#pragma once

#include "platform/ui/form.h"

namespace quvex::report {

class Design;

/// The text and the attributes of the selected element. What is typed shows on the page at once.
class PropertyPanel
{
public:
    /// Its editors are controls of `form`, named "prop_" and the attribute.
    PropertyPanel(Form &form, Design &design);

    QWidget *widget() const { return m_panel; }
    void showSelection();

private:
    struct Property;
    static const QList<Property> &properties();

    QWidget *makeEditor(Form &form, const Property &property);
    /// A value that is only half typed is no reason for a message box.
    void apply(const std::function<void()> &change);

    Design &m_design;
    Memo *mmoText;
    Label *lblProblem;
    QWidget *m_panel;
    QMap<QString, Editor *> m_editors;
    bool m_applying = false;
};

} // namespace quvex::report

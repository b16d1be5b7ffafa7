/*
 * Gives each row of a master list a parent. The id sits in a hidden field and the name in a
 * read-only box, and setParentRow() fills both. On saving, CheckInput() climbs the loaded list
 * from the chosen parent, and valuesToSave() adds the id to what the base class stores.
 */
#include "shell/base/frm_base_tree.h"

#include <QSet>

namespace quvex {

TFrm_Base_Tree::TFrm_Base_Tree(QWidget *owner, const QString &name, const QString &caption)
    : TFrm_Base(owner, name, caption, new DataTree("treeList"))
{
}

void TFrm_Base_Tree::maintain(const MasterList &list, const LayoutItem &details)
{
    TFrm_Base::maintain(list, details);
    if (!dsData.isEmpty())
        treeList->setExpanded(dsData.current());
}

Edit *TFrm_Base_Tree::parentEdit(const QString &caption, Handler pick)
{
    const Handler clear = [this] { setParentRow(0, {}); };
    m_parentName = buttonEdit("edtParentName", caption, std::move(pick))->readOnly();
    return m_parentName->onKey(Qt::Key_Backspace, clear)->onKey(Qt::Key_Delete, clear);
}

void TFrm_Base_Tree::setParentRow(qint64 id, const QString &name)
{
    m_parentId->setValue(id);
    if (m_parentName)
        m_parentName->setValue(name);
}

TFrm_Base::InputFault TFrm_Base_Tree::CheckInput()
{
    const InputFault fault = TFrm_Base::CheckInput();
    if (!fault.message.isEmpty() || DML() != State::Edit)
        return fault;
    QSet<qint64> seen;
    // With row 3 edited and its child 5 picked as parent, the climb goes 5, then 3, and refuses.
    // `seen` ends it when the stored rows already form a circle without the edited one.
    for (qint64 above = parentId(); above > 0 && !seen.contains(above);
         above = dsData.find("Id", above).id("ParentId")) {
        if (above == editId)
            return {"上级不能是自身或其下级，请检查 ...", m_parentName};
        seen << above;
    }
    return {};
}

NamedValues TFrm_Base_Tree::valuesToSave() const
{
    return TFrm_Base::valuesToSave() + NamedValues{{"ParentId", parentId()}};
}

qint64 TFrm_Base_Tree::parentId() const
{
    // A blank name box means a top row, whatever id the hidden field still holds.
    return m_parentName && m_parentName->isBlank() ? 0 : m_parentId->text().toLongLong();
}

} // namespace quvex

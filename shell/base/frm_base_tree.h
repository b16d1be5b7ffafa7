#pragma once

#include "platform/ui/grid/data_tree.h"
#include "shell/base/frm_base.h"

namespace quvex {

/// The editor of a table whose rows hang under each other by ParentId. Its list has the fields Id and ParentId;
/// the first of its columns shows the tree.
class TFrm_Base_Tree : public TFrm_Base
{
public:
    TFrm_Base_Tree(QWidget *owner, const QString &name, const QString &caption);

protected:
    void maintain(const MasterList &list, const LayoutItem &details);

    /// The read-only `edtParentName`, which shows the list's field ParentName. Its button runs `pick`, which calls
    /// setParentRow(); Backspace and Delete make the row a top one.
    Edit *parentEdit(const QString &caption, Handler pick);
    void setParentRow(qint64 id, const QString &name);

    /// Also refuses a parent that would close a circle.
    InputFault CheckInput() override;
    NamedValues valuesToSave() const override;

    DataTree *const treeList = static_cast<DataTree *>(grid);

private:
    qint64 parentId() const;

    Edit *const m_parentId = hiddenField("ParentId");
    Edit *m_parentName = nullptr;
};

} // namespace quvex

#pragma once

#include "shell/base/frm_base.h"

namespace quvex::production {

/// The steps of work that the workshop scans, with the formulas for the area or length that each works on.
class TFrm_Process_List : public TFrm_Base
{
public:
    explicit TFrm_Process_List(QWidget *owner);

private:
    Edit *formulaEdit(const QString &name, const QString &caption);
    void checkBeforeSave() override;
    NamedValues valuesToSave() const override;
    void SetControlState() override;

    Edit *edtProcessCode = edit("edtProcessCode", "工序编码")->upperCase()->required();
    Edit *edtProcessName = edit("edtProcessName", "工序名称")->required();
    Edit *btnAreaExp = formulaEdit("btnAreaExp", "方料面积算法");
    Edit *btnLengthExp = formulaEdit("btnLengthExp", "方料长度算法");
    Edit *btnCircleAreaExp = formulaEdit("btnCircleAreaExp", "圆料面积算法");
    Button *btnDefault = button("btnDefault", "员工-工序默认");
};

} // namespace quvex::production

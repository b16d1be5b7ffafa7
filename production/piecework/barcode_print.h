#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

#include <list>

namespace quvex::production {

/// Prints the three barcodes that a worker scans: the own number, the machine's and the process's.
class TFrm_Barcode_Print : public Form
{
public:
    explicit TFrm_Barcode_Print(QWidget *owner);

private:
    struct LabelKind
    {
        QString title;
        QString templateName;
        Row filters;
        std::function<Sql()> statement;
        QString gridName;
        GridColumns columns;
        QStringList buttonNames; ///< For querying, printing and closing.
    };

    Page labelPage(const LabelKind &kind);
    void pickDepartment();
    void pickEmployee();

    std::list<DataSet> m_lists;
    std::optional<qint64> deptId;
    Edit *btnDept = buttonEdit("btnDept", "部门名称", [this] { pickDepartment(); })->maxChars(50);
    Edit *btnEmployee = buttonEdit("btnEmployee", "员工工号", [this] { pickEmployee(); })->maxChars(20);
    Edit *edtCode = edit("edtCode", "机床编号")->upperCase()->maxChars(20);
    Combo *cbbType = combo("cbbType", "机床类别", {"", "锯床", "铣床", "磨床", "光刀机", "倒角机", "火花机"});
    Combo *cbbProcess = combo("cbbProcess", "工序名称");
};

} // namespace quvex::production

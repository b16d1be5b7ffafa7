/*
 * Runs a modal window in which employees are picked from a filtered list and gathered in a second
 * list, which becomes the result. The department tree and the search box each build a filter for
 * list(), which refills the upper grid. choose() copies rows from there into the lower one and
 * drop() takes them out again. The lower grid works directly on the table that SelectEmployees
 * makes and returns, so nothing has to be copied out when the window closes.
 */
#include "admin/flows/employee_picker.h"

#include "admin/flows/flow_grids.h"

namespace quvex::admin {

namespace {

// Choices add up over several listings: list() replaces the rows of m_employees and leaves
// m_chosen as it is, so the user can go from department to department.
class TFrm_Select_Employee : public Form
{
public:
    TFrm_Select_Employee(QWidget *owner, MemoryTable &chosen, bool showToolbar, const Conditions &extraCondition);

private:
    void FormShow() override { edtSearch->setFocus(); }
    void list(Conditions filter);
    void listDepartment();
    void search();
    void choose(const std::vector<DataRow> &employees, const QString &whenNone);
    void chooseFocused() { choose(tvEmployees->selectedRows(), "请先选择一个用户，然后再作操作！"); }
    void drop(const std::vector<DataRow> &rows);
    void enableButtons();

    // Belongs to the caller and must outlive the window. It is declared before tvChosen because
    // members are initialised in this order and that grid is built on it.
    MemoryTable &m_chosen;
    Conditions m_extraCondition;
    DataSet m_departments{"dsDepartments"};
    DataSet m_employees{"dsEmployees"};
    DataTree *tvDepartments = nameTree(*this, "tvDepartments", m_departments, "DeptName");
    DataGrid *tvEmployees = rowGrid(*this, "tvEmployees", m_employees,
                                    {col("EmpID", "ID"), col("EmpCode", "员工工号"), col("EmpName", "员工姓名"),
                                     col("DeptName", "部门"), col("Position", "职位"), col("StudyCertificate", "学历"),
                                     col("InDate", "入职日期"), col("Mobile", "手机号码"), col("Wechat", "微信号")});
    DataGrid *tvChosen = rowGrid(*this, "tvChosen", m_chosen,
                                 {col("EmpCode", "员工工号"), col("EmpName", "员工姓名"), col("DeptName", "部门"),
                                  col("Position", "职位"), col("Mobile", "手机号"), col("Wechat", "微信号")});
    Edit *edtSearch =
        searchEdit("edtSearch", "查找员工", [this] { search(); })->placeholder("工号、姓名查找")->chars(24);
    Button *btnAdd = button("btnAdd", "添加", [this] { chooseFocused(); })->hint("添加当前选中");
    Button *btnAddAll = button("btnAddAll", "全部添加", [this] {
                            choose(tvEmployees->shownRows(), "当前部门没有用户，然后点击左边部门列表查询用户！");
                        })->hint("添加全部");
    Button *btnRemove = button("btnRemove", "删除", [this] { drop(tvChosen->selectedRows()); })->hint("删除当前选中");
    Button *btnRemoveAll = button("btnRemoveAll", "全部删除", [this] { drop(m_chosen.rows()); });
};

TFrm_Select_Employee::TFrm_Select_Employee(QWidget *owner, MemoryTable &chosen, bool showToolbar,
                                           const Conditions &extraCondition)
    : Form(owner, "Frm_Select_Employee", "选择员工"), m_chosen(chosen), m_extraCondition(extraCondition)
{
    // The empty filter lifts a department or a search, but list() still adds m_extraCondition, so
    // the caller's limit stays.
    Button *btnShowAll = button("btnShowAll", "显示所有可以选择的用户(&A)", [this] { list({}); });
    QWidget *toolbar = panel("pnlToolbar", ToolBar{btnAdd, btnAddAll, btnRemove, btnRemoveAll, Stretch{}});
    // A nullptr stands for a part that is left out: btnShowAll without an extra condition, the
    // buttons when showToolbar is false. Double-clicking an employee adds it in either case.
    const Column employees{Row{edtSearch, extraCondition.isEmpty() ? nullptr : btnShowAll, Stretch{}},
                           Grow(tvEmployees, 3), showToolbar ? toolbar : nullptr, Grow(tvChosen, 2)};
    setContent(Column{Grow(SplitRow{Sized(210, Group("按部门查询", {tvDepartments})), Grow(employees)}),
                      Row{Stretch{}, okButton("btnOK", "确定(&O)"), closeButton("btnClose", "关闭(&X)")}});
    setDesignedSize(1020, 620);
    tvEmployees->onDoubleClick([this](const DataRow &) { chooseFocused(); });

    // The added root has the Id 0, so departments whose ParentId is 0 hang below it.
    m_departments.open("SELECT Id, ParentId, DeptName FROM BS_Dept_List UNION ALL SELECT 0, -1, '全部部门'");
    // The root is focused before the handler is set; the first listing is made by the explicit
    // list({}) below.
    m_departments.locate("Id", 0);
    m_departments.events.afterScroll = [this] { listDepartment(); };
    list({});
    // Must follow list(), since the fields are taken from the opened query. With the same fields
    // on both sides, choose() can append copies of the rows.
    m_chosen.create(m_employees.fields());
}

void TFrm_Select_Employee::list(Conditions filter)
{
    // The filters name the aliases e, d and o, so these are part of the contract with the callers
    // of SelectEmployees. The left joins keep employees who have no department or organisation.
    m_employees.open(R"(
        SELECT e.Id EmpID, e.EmpCode, e.EmpName, e.OrgID, o.OrgName, e.DeptID, d.DeptName, e.Position,
            e.StudyCertificate, e.InDate, e.Mobile, e.Wechat
        FROM BS_Employee_List e
        LEFT JOIN BS_Dept_List d ON d.Id = e.DeptId
        LEFT JOIN BS_Org_List o ON o.Id = e.OrgId
        WHERE e.IsResign = 0 AND :filter ORDER BY e.EmpCode)",
                     {{"filter", filter.add(m_extraCondition)}});
    enableButtons();
}

void TFrm_Select_Employee::listDepartment()
{
    // The root's Id 0 adds no condition and so lists everybody; 7 would list the departments that
    // the database function returns for 7.
    const qint64 id = m_departments.id();
    list(Conditions().addIf(id != 0, "e.DeptId IN (SELECT Id FROM dbo.Fn_Child_Ids_for_Dept(:id))", {{"id", id}}));
}

void TFrm_Select_Employee::search()
{
    // One bound text serves all five comparisons. The focused department plays no part, so a
    // search covers all departments.
    list(Conditions("e.EmpCode LIKE :text OR e.EmpName LIKE :text OR d.DeptName LIKE :text OR d.DeptCode LIKE :text "
                    "OR e.Mobile LIKE :text",
                    {{"text", containing(edtSearch->trimmed())}}));
    // The next text typed replaces the old one.
    edtSearch->selectAll();
}

void TFrm_Select_Employee::choose(const std::vector<DataRow> &employees, const QString &whenNone)
{
    if (employees.empty())
        refuseWithInfo(whenNone);
    for (const DataRow &employee : employees) {
        // EmpCode is the key: with E1 chosen, adding E1 and E2 appends E2 alone, and E1 keeps its
        // place.
        if (!m_chosen.find("EmpCode", employee.text("EmpCode")))
            m_chosen.appendCopy(employee);
    }
    enableButtons();
}

// Expects rows of m_chosen. The employees remain in the upper grid and can be chosen again.
void TFrm_Select_Employee::drop(const std::vector<DataRow> &rows)
{
    for (const DataRow &row : rows)
        m_chosen.remove(row);
    enableButtons();
}

void TFrm_Select_Employee::enableButtons()
{
    // This depends on the rows listed, not on a selection, so choose() still has to deal with an
    // empty selection.
    enableAll({btnAdd, btnAddAll}, !m_employees.isEmpty());
    enableAll({btnRemove, btnRemoveAll}, !m_chosen.isEmpty());
}

} // namespace

std::optional<Rows> SelectEmployees(QWidget *owner, bool showToolbar, const Conditions &extraCondition)
{
    const Rows chosen(std::make_shared<MemoryTable>());
    TFrm_Select_Employee picker(owner, chosen.table(), showToolbar, extraCondition);
    // Confirming without a choice gives an empty table, which callers must tell apart from the
    // nullopt of a cancel.
    return picker.showModal() ? std::optional(chosen) : std::nullopt;
}

} // namespace quvex::admin

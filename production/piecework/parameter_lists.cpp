/*
 * Four windows maintain the parameters of piece-work: machines, steel factors, process prices and
 * shift times. Each describes its table, list columns and input fields to TFrm_Base through
 * maintain, and overrides the hooks where it needs checks or values of its own. The classes stay
 * local to this file; outside it, only the machine columns and the registration function are
 * available.
 */
#include "production/piecework/parameter_lists.h"

#include "platform/ui/form_registry.h"
#include "production/piecework/piecework_rules.h"
#include "shell/base/frm_base.h"
#include "shell/session/lookups.h"

namespace quvex::production {
namespace {

// Goes by the editor's own idea of blank and takes it along, so that the refusal can refer to the
// right control.
void requireFilled(Editor *editor, const QString &refusal)
{
    if (editor->isBlank())
        refuseWithWarning(refusal, editor->widget(), "提示");
}

// Maintains the machines of the user's organisation, each with a type, a number and a factor. The
// `where` limits the list by OrgId, and a MachineNo that is already taken is refused with the
// message given beside it.
class TFrm_Machine_Factor : public TFrm_Base
{
public:
    explicit TFrm_Machine_Factor(QWidget *owner) : TFrm_Base(owner, "Frm_Machine_Factor", "机床编码设置")
    {
        maintain({.TableName = "WM_Machine_List",
                  .where = "OrgId = :myOrgId",
                  .rereadsRow = true,
                  .unique = {{"MachineNo", "机床编码重复，请检查 ..."}},
                  .columns = machineColumns()},
                 FieldGrid{Row{cbbMachineType, edtMachineNo, edtMachineFactor}, Row{edit("edtRemark", "备注信息")}});
    }

private:
    void checkBeforeSave() override
    {
        requireFilled(cbbMachineType, "机床类别不能为空，请检查 ...");
        requireFilled(edtMachineNo, "机床编码不能为空，请检查 ...");
        requireFilled(edtMachineFactor, "机床系数不能为空，请检查 ...");
    }

    // The first entry is empty, and checkBeforeSave refuses it, so a type has to be picked
    // deliberately.
    Combo *cbbMachineType = combo("cbbMachineType", "机床类型",
                                  {"", "锯床", "铣床", "数控铣床", "磨床", "光刀机", "倒角机", "火花机", "热处理"})
                                ->required();
    Edit *edtMachineNo = edit("edtMachineNo", "机床编号")->upperCase()->required();
    Edit *edtMachineFactor = numberEdit("edtMachineFactor", "机床系数", keys::decimal)->maxChars(8)->required();
};

// Maintains the factor of a steel, for one type of machine or for \"All\". The user works with the
// steel's code, while the record also gets the SteelId that belongs to it.
class TFrm_Steel_Factor : public TFrm_Base
{
public:
    explicit TFrm_Steel_Factor(QWidget *owner) : TFrm_Base(owner, "Frm_Steel_Factor", "钢种系数设置")
    {
        maintain({.TableName = "WM_Steel_Factor",
                  .where = "OrgId = :myOrgId",
                  .rereadsRow = true,
                  .columns = listColumns({col("SteelCode", "钢种编码"), col("SteelFactor", "钢种系数").format("0.00##"),
                                          col("Remark", "备注信息")},
                                         "最后更新")},
                 FieldGrid{Row{cbbSteelCode, cbbMachineType, edtSteelFactor}, Row{edit("edtRemark", "备注信息")}});
    }

private:
    // Looks up the present text at each call and is empty for an unknown code. The check and the
    // save both use it, so they cannot disagree about the steel.
    std::optional<qint64> steelId() const { return ComboBoxSteel().idOf(cbbSteelCode->text()); }

    void checkBeforeSave() override
    {
        // The blank test precedes the lookup, so an empty box gets its own message and not the one
        // for an unknown code.
        requireFilled(cbbSteelCode, "钢种信息不能为空，请检查 ...");
        requireFilled(edtSteelFactor, "钢种系数不能为空，请检查 ...");
        if (!steelId())
            refuseWithWarning("钢种编码不存在，请检查 ...", cbbSteelCode, "提示");
    }

    NamedValues valuesToSave() const override
    {
        // Adds the id to what the base class collects from the fields. The 0 is a mere fallback,
        // as checkBeforeSave refuses a code without an id.
        return TFrm_Base::valuesToSave() + NamedValues{{"SteelId", steelId().value_or(0)}};
    }

    Combo *cbbSteelCode = ComboBoxSteel().offerIn(combo("cbbSteelCode", "钢种编码"))->required();
    Combo *cbbMachineType =
        combo("cbbMachineType", "机床类型", {"All", "锯床", "铣床", "磨床", "光刀机", "倒角机", "火花机"})
            ->initially("All");
    Edit *edtSteelFactor = numberEdit("edtSteelFactor", "钢种系数", keys::decimal)->maxChars(8)->required();
};

// Maintains what is paid for a process, by piece, by weight or by area. The record refers to the
// process by ProcessId; code and name are joined in for display. The label beside the price names
// the unit that goes with the chosen type.
class TFrm_Process_Price : public TFrm_Base
{
public:
    explicit TFrm_Process_Price(QWidget *owner) : TFrm_Base(owner, "Frm_Process_Price", "工序单价设置")
    {
        maintain(
            {.TableName = "WM_Process_Price",
             .InitSQL = R"(
                      SELECT A.*, B.ProcessCode, B.ProcessName
                      FROM WM_Process_Price A LEFT JOIN WM_Process_List B ON B.Id = A.ProcessId
                      ORDER BY A.Id)",
             .unique = {{"ProcessId = :ProcessId AND Type = :Type", "单价设置重复，请检查 ...", "提示",
                         Unique::Manner::Warn}},
             .columns = listColumns({col("ProcessCode", "工序编码"), col("ProcessName", "工序名称"),
                                     col("Type", "类型"), col("TypePrice", "单价").money(), col("Remark", "备注信息")},
                                    "最后更新")},
            FieldGrid{Row{cbbProcessCode, edtProcessName, cbbType, Row{edtTypePrice, lblUnit}},
                      Row{edit("edtRemark", "备注信息")}});
    }

private:
    void showUnit()
    {
        // The table is built once. A type that it does not contain, such as a blank one, gives an
        // empty text and so clears the label.
        static const QHash<QString, QString> units{{"按件数", "元/件"}, {"按重量", "元/公斤"}, {"按面积", "元/平方"}};
        lblUnit->setText(units.value(cbbType->text()));
    }

    void SetControlState() override
    {
        TFrm_Base::SetControlState();
        showUnit();
    }

    void RecordToControls() override
    {
        // The base class fills the controls from the record first, because showUnit reads the type
        // from its box.
        TFrm_Base::RecordToControls();
        showUnit();
    }

    void checkBeforeSave() override
    {
        // The name is read-only and comes from the chosen row, so a blank name shows that the code
        // box holds no usable process.
        if (cbbProcessCode->isBlank() || edtProcessName->isBlank())
            refuseWithWarning("工序编码不正确，请检查 ...", cbbProcessCode, "提示");
        requireFilled(cbbType, "类型不能为空，请检查 ...");
        // The text is checked as a rate before it is read as a number, and zero is then refused
        // with a message of its own.
        if (!isRate(edtTypePrice->text()))
            refuseWithWarning("单价不正确，请检查 ...", edtTypePrice, "提示");
        if (edtTypePrice->number() == 0)
            refuseWithWarning("单价不能为0，请检查 ...", edtTypePrice, "提示");
    }

    // Declared ahead of the lookup, whose initialiser takes the address of this table. It is read
    // once as the window is created, so a process added later appears only in a newly opened
    // window.
    const Rows m_processes = query("SELECT Id, ProcessCode, ProcessName FROM WM_Process_List ORDER BY ProcessCode");
    // It holds the id, as two processes may have one code.
    Lookup *cbbProcessCode =
        lookup("cbbProcessCode", "工序编码",
               {&m_processes.table(),
                "Id",
                {{"Id", "ID"}, {"ProcessCode", "工序编码"}, {"ProcessName", "工序名称"}},
                "ProcessCode"})
            ->field("ProcessId")
            ->required()
            ->onChange([this] { edtProcessName->setValue(cbbProcessCode->row().value("ProcessName")); });
    // The lookup's handler refers to this later member, which works because the handler runs on a
    // change and not while it is being set up.
    Edit *edtProcessName = edit("edtProcessName", "工序名称")->readOnly();
    Combo *cbbType = combo("cbbType", "类型", {"按件数", "按重量", "按面积"})->pickOnly()->required()->onChange([this] {
        showUnit();
    });
    Edit *edtTypePrice = numberEdit("edtTypePrice", "单价", keys::decimal)->maxChars(10)->required();
    Label *lblUnit = label("lblUnit");
};

// Maintains the shifts, each with a name, a beginning and an end.
class TFrm_Process_Team : public TFrm_Base
{
public:
    explicit TFrm_Process_Team(QWidget *owner) : TFrm_Base(owner, "Frm_Process_Team", "班次时间设置")
    {
        maintain({.TableName = "WM_Process_Team",
                  .rereadsRow = true,
                  .columns = listColumns({col("TeamName", "班次名称"), col("TimeBegin", "开始时间"),
                                          col("TimeEnd", "结束时间"), col("Remark", "备注信息")})},
                 FieldGrid{Row{edtTeamName, dtpTimeBegin, dtpTimeEnd}, Row{edit("edtRemark", "备注信息")}});
    }

private:
    // The name alone needs a check, since both times are set up never to be empty.
    void checkBeforeSave() override { requireFilled(edtTeamName, "班次名称不能为空，请检查 ..."); }

    Edit *edtTeamName = edit("edtTeamName", "班次名称")->required();
    DateEdit *dtpTimeBegin = timeEdit("dtpTimeBegin", "班次时间")->initially(QTime(0, 0))->neverEmpty();
    DateEdit *dtpTimeEnd = timeEdit("dtpTimeEnd", "至")->initially(QTime(0, 0, 59))->neverEmpty();
};

} // namespace

// Stands outside the unnamed namespace because the barcode window shows the same list. The format
// gives factors at least two decimals and at most four: 1.5 appears as 1.50 and 1.125 as it is.
GridColumns machineColumns()
{
    return listColumns({col("MachineType", "机床类别"), col("MachineNo", "机床编号"),
                        col("MachineFactor", "机床系数").format("0.00##"), col("Remark", "备注信息")},
                       "最后更新");
}

// A new window in this file needs a line here, as the unnamed namespace keeps its class from being
// registered elsewhere.
void registerParameterLists()
{
    registerForm<TFrm_Machine_Factor>("TFrm_Machine_Factor");
    registerForm<TFrm_Steel_Factor>("TFrm_Steel_Factor");
    registerForm<TFrm_Process_Price>("TFrm_Process_Price");
    registerForm<TFrm_Process_Team>("TFrm_Process_Team");
}

} // namespace quvex::production

#pragma once

#include "basedata/pricing/rule_store.h"
#include "basedata/pricing/scope_panel.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex::basedata {

class RuleWindow;

/// The rules of one table for the window's customer: their list, the editors of the focused one, and the buttons. A
/// derived page makes its editors with `inputs`, ends its constructor with `arrange`, and overrides `check`.
class RulePage
{
public:
    struct Setup
    {
        RuleTable table;
        QString title = {};
        /// Part of every control's name; see RuleInputs.
        QString prefix = {};
        std::optional<Scope> scope = {};
        /// The page neither adds nor deletes rules, and changes only some of their columns; see `arrange`.
        bool onlyAmends = false;
        /// The prefix of the page whose New, Edit and Delete carry the rights for this one; empty when none are needed.
        QString rightsOf = {};
        QString newCaption = "新 增(&I)";
        QString editCaption = "编 辑(&E)";
        QString deleteCaption = "删 除(&D)";
        QString backCaption = "返 回(&C)";
        QString allCustomersCaption = "适用所有客户";
    };

    virtual ~RulePage() = default;

    QString title() const { return m_setup.title; }
    const LayoutItem &layout() const { return m_layout; }
    /// A new rule, a change or a deletion waits for Save or Back.
    bool isPending() const { return m_state != State::Browse; }
    /// A new or changed rule whose editors differ from what they showed when it began.
    bool holdsChanges() const;
    void saveChanges() { save(); }
    /// Lists the rules of the window's customer, or none when there is no customer.
    void load();

protected:
    RulePage(RuleWindow &window, const Setup &setup);

    struct Arrangement
    {
        /// They follow "所有客户".
        std::vector<GridColumns> columns;
        /// Editors that show the focused rule and are never enabled.
        LayoutItem shown = Column{};
        /// Editors that are enabled while a rule is written, and stored in their columns.
        LayoutItem written;
        /// At the left of the buttons; enabled like New.
        Button *command = nullptr;
    };
    void arrange(const Arrangement &arrangement);

    /// Refuses what is wrong with the editors, before anything is written.
    virtual void check() = 0;
    /// The editors have been filled from the focused rule, or for a new one.
    virtual void afterFill() {}

    static GridColumns makerColumns() { return {col("CreateBy", "创建人"), col("CreateTime", "创建时间")}; }

    RuleWindow &window;
    const RuleInputs inputs;
    std::optional<ScopePanel> scope;
    Check *const chkCust;

private:
    enum class State { Browse, New, Edit, Delete };

    Button *startButton(const QString &stem, const QString &caption, State state);
    void enter(State state);
    void applyState();
    void fillEditors(const DataRow &rule);
    void back();
    void save();
    NamedValues valuesToSave() const;

    const Setup m_setup;
    State m_state = State::Browse;
    DataSet m_rules;
    LayoutItem m_layout = Column{};
    QList<Editor *> m_shown;
    QList<Editor *> m_written;
    QVariantList m_typedFrom;

    DataGrid *m_grid;
    Label *m_tip;
    Button *m_new;
    Button *m_edit;
    Button *m_delete;
    Button *m_save;
    Button *m_back;
    Button *m_command = nullptr;
};

/// The active customers, beside one or more pages with the rules of the focused one.
class RuleWindow : public Form
{
public:
    /// 0 when none is focused.
    qint64 customerId() const { return m_customerGrid->focusedRow().id(); }
    /// The customer stays while any page has something pending.
    void followPages();

protected:
    bool holdsChanges() override;
    void saveChanges() override;

protected:
    RuleWindow(QWidget *owner, const QString &name, const QString &caption);

    /// Lays the pages out, under tabs if they have titles, and loads them. The last thing that a constructor does.
    template <class... Pages>
    void showPages()
    {
        (m_pages.push_back(std::make_unique<Pages>(*this)), ...);
        start();
    }

private:
    void start();
    void loadPages();

    DataSet dsCust{"dsCust"};
    DataGrid *m_customerGrid;
    std::vector<std::unique_ptr<RulePage>> m_pages;
};

} // namespace quvex::basedata

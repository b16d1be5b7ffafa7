/*
 * Lists the rules of the focused customer and writes changes to them, as a small state machine: a
 * page is browsing, or has one new rule, one edit or one deletion pending. The window loads its
 * pages when another customer is focused, and locks the customer grid while a page is pending, so
 * a rule cannot end up with the wrong customer. Each change of state goes through enter, and
 * applyState derives from the state what is enabled. A save writes the row, returns to browsing,
 * and then reads the row back into the list and the editors.
 */
#include "basedata/pricing/rule_page.h"

#include "platform/ui/skin.h"
#include "shell/session/rights.h"

namespace quvex::basedata {

// Members are initialised in the order of the header: chkCust can use inputs, but m_setup does not
// exist yet, hence the parameter. IsAllCust is computed by the query and is no column of the
// table, so its editor is not stored; valuesToSave turns it into CustId.
RulePage::RulePage(RuleWindow &window, const Setup &setup)
    : window(window), inputs(window, setup.prefix),
      chkCust(inputs.flag("Cust", setup.allCustomersCaption)->field("IsAllCust")->notStored()), m_setup(setup),
      m_rules(inputs.name("ds", "Data"))
{
    if (setup.scope)
        scope.emplace(inputs, *setup.scope);

    const QString gridName = inputs.name("tb", "Rules");
    m_grid = window.add(new DataGrid(gridName, &m_rules), gridName);
    m_grid->setSelection(DataGrid::Selection::Row);
    m_tip = window.label(inputs.name("lbl", "Tip"))->colored(colors::alert);
    // Null on a page that only amends; applyState skips null controls.
    m_new = setup.onlyAmends ? nullptr : startButton("New", setup.newCaption, State::New);
    m_edit = startButton("Edit", setup.editCaption, State::Edit);
    m_delete = setup.onlyAmends ? nullptr : startButton("Delete", setup.deleteCaption, State::Delete);
    m_save = window.button(inputs.name("btn", "Save"), "保 存(&S)", [this] { save(); })->primary();
    m_back = window.button(inputs.name("btn", "Back"), setup.backCaption, [this] { back(); });
}

// The right belongs to the page named by rightsOf, not to this one: with rightsOf "M", Edit on
// page "P" asks for "btnMEdit". It is asked for at each click, and the state changes only if it is
// granted.
Button *RulePage::startButton(const QString &stem, const QString &caption, State state)
{
    Button *button = window.button(inputs.name("btn", stem), caption)->checksOwnRight();
    return button->onClick([this, button, stem, state] {
        if (m_setup.rightsOf.isEmpty() || AllowAction("btn" + m_setup.rightsOf + stem, window.name()))
            enter(state);
        else
            button->setEnabled(false);
    });
}

// Runs at the end of a derived constructor, when that page's editors exist. The written part must
// hold at least one editor, because enter focuses the first.
void RulePage::arrange(const Arrangement &arrangement)
{
    m_grid->addColumn(col("IsAllCust", "所有客户").check());
    for (const GridColumns &columns : arrangement.columns) {
        for (const GridColumn &column : columns)
            m_grid->addColumn(column);
    }
    m_shown = editorsIn(arrangement.shown);
    m_written = editorsIn(arrangement.written);
    m_command = arrangement.command;

    m_layout.add(Grow{m_grid});
    if (!m_shown.isEmpty())
        m_layout.add(arrangement.shown).add(Separator{});
    m_layout.add(arrangement.written)
        .add(ToolBar{m_command, Space(4), Grow{m_tip}, m_new, m_edit, m_delete, m_save, m_back,
                     window.closeButton(inputs.name("btn", "Close"))});

    // While a rule is pending, a move in the data must not overwrite what has been typed.
    m_rules.events.afterScroll = [this] {
        if (!isPending())
            fillEditors(m_rules.current());
    };
}

void RulePage::load()
{
    // Should the query fail, the previous customer's rules must not stand beside this one's name.
    m_rules.close();
    fillEditors({});
    // The set is closed here, so this turns Edit and Delete off; the call at the end turns them on
    // again if rules were found.
    applyState();
    if (window.customerId() == 0)
        return;

    m_rules.open(rulesOfCustomer(m_setup.table, window.customerId()));
    // Column sizes are known only once the set is open. The limit keeps the user from typing more
    // than the column can hold.
    for (Editor *editor : std::as_const(m_written)) {
        const Field &field = m_rules.fields()[FieldKey(editor->fieldName()).indexIn(m_rules.fields())];
        if (editor->traits.stored && field.type == FieldType::Text && field.size > 0)
            editor->limitLength(field.size);
    }
    applyState();
}

void RulePage::enter(State state)
{
    m_state = state;
    if (state == State::New) {
        for (Editor *editor : std::as_const(m_written))
            editor->reset();
        // Resetting gives the initial values, and the page then adjusts what depends on them, as
        // it does after filling from a row.
        afterFill();
    }
    applyState();
    window.followPages();
    // Taken last, so that what reset, afterFill and followFlags put into the editors does not
    // count as a change by the user.
    m_typedFrom = inputValues(m_written);

    if (state == State::Browse)
        m_grid->setFocus();
    else if (state == State::Delete)
        m_back->setFocus();
    else
        m_written.first()->widget()->setFocus();
}

void RulePage::applyState()
{
    for (const Editor *editor : std::as_const(m_shown))
        editor->widget()->setEnabled(false);
    // This must come before followFlags below, which offers processes only if their combo is
    // enabled.
    for (const Editor *editor : std::as_const(m_written))
        editor->widget()->setEnabled(m_state == State::New || m_state == State::Edit);

    const auto enable = [](std::initializer_list<QWidget *> controls, bool enabled) {
        for (QWidget *control : controls) {
            if (control)
                control->setEnabled(enabled);
        }
    };
    enable({m_grid}, !isPending());
    enable({m_new, m_command}, !isPending() && window.customerId() != 0);
    enable({m_edit, m_delete}, !isPending() && !m_rules.isEmpty());
    enable({m_save, m_back}, isPending());
    m_tip->setText(m_state == State::Delete ? "提示：保存后删除所选的记录。" : "");
    if (scope)
        scope->followFlags();
    // Needs the open set, since a range's columns are shown only if a listed rule uses that range.
    if (scope && m_rules.isOpen())
        scope->showUsedColumns(*m_grid);
}

// An empty row clears the editors by giving each a null value.
void RulePage::fillEditors(const DataRow &rule)
{
    for (Editor *editor : m_shown + m_written)
        editor->setValue(rule ? rule.value(editor->fieldName()) : QVariant());
    afterFill();
}

// Compares values and not keystrokes: 10 changed to 12 and back to 10 is no change. A pending
// deletion never counts, so leaving it asks nothing.
bool RulePage::holdsChanges() const
{
    return (m_state == State::New || m_state == State::Edit) && inputValues(m_written) != m_typedFrom;
}

void RulePage::back()
{
    // The question may itself run save, which has then returned to browsing and refilled the
    // editors; in that case nothing is left to undo.
    if (window.askBeforeLeaving([this] { return holdsChanges(); }, [this] { save(); }) != Form::Leaving::Go
        || !isPending())
        return;
    enter(State::Browse);
    fillEditors(m_rules.current());
}

// A refusal in check leaves by an exception before anything is written, so the state stays pending
// and the typed values remain.
void RulePage::save()
{
    const State done = m_state;
    qint64 id = m_rules.id();
    if (done == State::Delete) {
        deleteRow(m_setup.table.name, id);
    } else {
        check();
        if (done == State::New)
            id = insertRule(m_setup.table, valuesToSave());
        else
            updateRule(m_setup.table, id, m_setup.onlyAmends ? valuesToSave() : updated(valuesToSave()));
    }

    // The rule is stored now. Should reading it back fail, a second Save must not store it again.
    enter(State::Browse);
    // A single row is read through the same select as the list, so its computed columns, such as
    // SteelCode, are there too.
    if (done == State::Delete)
        m_rules.reload();
    else if (done == State::New)
        m_rules.refreshNewRow(ruleById(m_setup.table, id));
    else
        m_rules.refreshRow(ruleById(m_setup.table, id));
    fillEditors(m_rules.current());
    // enter ran before the list changed. After the last rule is deleted, this second pass turns
    // Edit and Delete off.
    applyState();
}

NamedValues RulePage::valuesToSave() const
{
    NamedValues values;
    for (const Editor *editor : m_written) {
        // The dates of a period are stored as text.
        if (editor->traits.stored)
            values.emplace_back(editor->fieldName(),
                                editor->kind() == Editor::Kind::Date ? editor->text() : editor->value());
    }
    // The scope and CustId of an amended rule stay as they are in the table.
    if (m_setup.onlyAmends)
        return values;
    // With customer 42 focused, a ticked box stores 0 and an unticked one stores 42.
    values.emplace_back("CustId", chkCust->isChecked() ? 0 : window.customerId());
    return scope ? values + scope->ids() : values;
}

RuleWindow::RuleWindow(QWidget *owner, const QString &name, const QString &caption)
    : Form(owner, name, caption),
      m_customerGrid(
          add(new DataGrid("cxGridCustomer", &dsCust, {col("CustNumber", "客户编码"), col("CustName", "客户名称")}),
              "cxGridCustomer"))
{
    m_customerGrid->setSelection(DataGrid::Selection::Row);
    m_customerGrid->showFindPanel();
    setDesignedSize(1240, 620);
}

// Needs at least one page. The pages are loaded by hand first and the focus handler is attached
// afterwards, so focus changes while the customers are being opened do not load them again.
void RuleWindow::start()
{
    Tabs pages(tabs("pgcRules"), {});
    for (const auto &page : m_pages)
        pages.add(Page{page->title(), {Grow{page->layout()}}});
    const RulePage &first = *m_pages.front();
    setContent(SplitRow{Sized{290, m_customerGrid}, Grow{first.title().isEmpty() ? first.layout() : pages}});

    dsCust.open("SELECT Id, CustNumber, CustName FROM BS_Customer_List WHERE IsActive = 1 ORDER BY Id");
    loadPages();
    m_customerGrid->onRowFocused([this](const DataRow &) { loadPages(); });
}

void RuleWindow::loadPages()
{
    for (const auto &page : m_pages)
        page->load();
}

bool RuleWindow::holdsChanges()
{
    return std::ranges::any_of(m_pages, &RulePage::holdsChanges);
}

// Pages are saved in order. If one refuses, those before it are already stored and those after it
// stay pending.
void RuleWindow::saveChanges()
{
    for (const auto &page : m_pages) {
        if (page->holdsChanges())
            page->saveChanges();
    }
}

void RuleWindow::followPages()
{
    // Asks all pages, since one page may return to browsing while another still has a rule
    // pending.
    m_customerGrid->setEnabled(std::ranges::none_of(m_pages, &RulePage::isPending));
}

} // namespace quvex::basedata

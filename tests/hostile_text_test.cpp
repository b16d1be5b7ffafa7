// Grows by itself with the command table. In every window, and in every state and dialog that its buttons lead to,
// each text box and editable cell is given hostile text in turn, and the window's query or save is pressed.

#include "admin/bills/bill_kind.h"
#include "middleware/comp/rf_connection.h"
#include "platform/data/memory_table.h"
#include "platform/data/parameters.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid/column_setup.h"
#include "platform/ui/grid/data_tree.h"
#include "shell/helpers/sql_text.h"
#include "shell/menu/command_table.h"
#include "shell/session/data_module.h"
#include "tests/commands_with_windows.h"
#include "tests/support/clerk.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTest>

#include <gtest/gtest.h>

namespace quvex::test {
namespace {

/// What is left of the hostile text in the shortest box.
const QString Mark = "'%";
/// The mark as a contains filter sends it, its wildcard taken literally.
const QString MarkToContain = containing(Mark).sliced(1).chopped(1);
const QString ShortText = Mark + ";--😀[\"\\:x";
const QString LongText = ShortText.leftJustified(10'000, u'钢');
/// For the boxes that let only digits and the like through.
const QStringList BadNumbers{"1.2.3", "99999999999999", QString(10'000, u'9')};

/// The names of the controls to press, from the window as it opens.
using Route = QStringList;
using Script = std::function<void(QWidget &)>;

/// Brings its tab page to the front, if there is one.
bool isUsable(QWidget *control)
{
    if (!control->isEnabled())
        return false;
    turnToPageOf(control, control->window());
    return control->isVisible();
}

template <class T>
QList<T *> controlsOf(QWidget &window)
{
    QList<T *> controls = window.findChildren<T *>();
    controls.removeIf([&](const T *control) { return control->window() != &window; });
    return controls;
}

bool isCaptioned(const QObject *control, const QString &pattern)
{
    return control->property("text").toString().remove(u' ').contains(QRegularExpression(pattern));
}

/// A text box, or a column of a grid's focused row.
struct Box
{
    QString name;
    QPointer<QWidget> control;
    QString column;

    DataGrid *grid() const { return qobject_cast<DataGrid *>(control); }

    QLineEdit *lineEdit() const
    {
        if (const auto *combo = qobject_cast<Combo *>(control))
            return combo->lineEdit();
        return grid() ? grid()->findChild<QLineEdit *>("cellEditor") : qobject_cast<QLineEdit *>(control);
    }

    bool isWritable() const
    {
        if (!control || !isUsable(control))
            return false;
        if (grid())
            return grid()->focusedRow() && grid()->hasColumn(column)
                   && grid()->isCellEditable(grid()->focusedRow(), column);
        return lineEdit() ? !lineEdit()->isReadOnly() : !control->property("readOnly").toBool();
    }

    QString text() const
    {
        return grid() ? grid()->focusedRow().text(grid()->column(column).field()) : Editor::of(control)->text();
    }

    /// Pastes over what is there, and leaves the box.
    void paste(const QString &text) const
    {
        control->setFocus();
        if (grid()) {
            grid()->focusCell(grid()->focusedRow(), column);
            grid()->shownRowCount(); // lets the editor open
        }
        if (auto *memo = qobject_cast<Memo *>(control)) {
            memo->selectAll();
            memo->insertPlainText(text);
        } else if (QLineEdit *line = lineEdit()) {
            line->selectAll();
            line->insert(text);
        }
        if (auto *lookup = qobject_cast<Lookup *>(control))
            lookup->finishTyping();
        if (grid() && !grid()->commitEdit())
            grid()->cancelEdit();
        if (QWidget *focused = control->window()->focusWidget())
            focused->clearFocus();
    }
};

QList<Box> boxesOf(QWidget &window)
{
    using enum Editor::Kind;
    QList<Box> boxes;
    for (QWidget *control : controlsOf<QWidget>(window)) {
        const QString name = window.objectName() + u'.' + control->objectName();
        const Editor *editor = Editor::of(control);
        if (editor && QList{Edit, ButtonEdit, Memo, Combo, Lookup, Date}.contains(editor->kind()))
            boxes << Box{name, control};
        if (auto *grid = qobject_cast<DataGrid *>(control); grid && grid->isEditable()) {
            for (const QString &column : grid->visibleColumnNames()) {
                if (!grid->column(column).spec()->isCheckBox())
                    boxes << Box{name + u'.' + column, control, column};
            }
        }
    }
    boxes.removeIf([](const Box &box) { return !box.isWritable(); });
    return boxes;
}

/// The buttons, menu items and editors' side buttons that may lead to further boxes.
QMap<QString, Handler> openersOf(QWidget &window)
{
    const QString leadsNowhere = "^(关闭|返回|保存|查询|导出|导入|列印|打印|预览|删除|复制$|刷新)";
    QMap<QString, Handler> openers;
    const auto add = [&](const QObject *control, Handler press) {
        if (!control->objectName().isEmpty() && !isCaptioned(control, leadsNowhere))
            openers[window.objectName() + u'.' + control->objectName()] = std::move(press);
    };
    for (Button *button : controlsOf<Button>(window)) {
        if (button->popupMode() != QToolButton::InstantPopup && isUsable(button))
            add(button, [button] { turnToPageOf(button, button->window()), button->click(); });
    }
    for (LineEditor *editor : controlsOf<LineEditor>(window)) {
        if (editor->kind() == Editor::Kind::ButtonEdit && isUsable(editor))
            add(editor, [editor] { editor->sideButton()->trigger(); });
    }
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        emit menu->aboutToShow();
        for (QAction *item : menu->actions()) {
            if (dynamic_cast<Action *>(item) && item->isEnabled() && item->isVisible())
                add(item, [item] { item->trigger(); });
        }
    }
    return openers;
}

QList<QPointer<Button>> buttonsOf(QWidget &window, const QString &caption)
{
    QList<QPointer<Button>> buttons;
    for (Button *button : controlsOf<Button>(window)) {
        if (isCaptioned(button, caption) && button->isEnabled() && button->isVisible())
            buttons << button;
    }
    return buttons;
}

/// Chooses a row of a lookup or an item of a combo. False when it has no such choice.
bool choose(QWidget *control, int index)
{
    control->setFocus();
    if (auto *lookup = qobject_cast<Lookup *>(control)) {
        const LookupSource &source = lookup->source();
        if (!source.table || index >= source.table->rowCount())
            return false;
        Box{{}, control}.paste(source.table->row(index).text(source.shownField()));
        return true;
    }
    auto *combo = qobject_cast<Combo *>(control);
    const QStringList items = combo ? combo->items().filter(QRegularExpression(".")) : QStringList();
    if (index >= items.size())
        return false;
    combo->setText(items[index]);
    emit combo->activated(combo->currentIndex());
    return true;
}

/// Gets rows into a window that opens without, if need be by trying the choices of its empty boxes, and ticks one.
void fillLists(QWidget &window)
{
    constexpr int MostChoices = 10;
    const QList<DataGrid *> grids = controlsOf<DataGrid>(window);
    const auto queryFindsRows = [&] {
        for (const auto &query : buttonsOf(window, "^查询"))
            query->click();
        return grids.isEmpty() || std::ranges::any_of(grids, &DataGrid::shownRowCount);
    };
    bool filled = queryFindsRows();
    for (const Box &box : filled ? QList<Box>() : boxesOf(window)) {
        if (filled || box.grid() || !box.text().isEmpty())
            continue;
        for (int index = 0; !filled && index < MostChoices && choose(box.control, index); ++index)
            filled = queryFindsRows();
        if (!filled)
            Editor::of(box.control)->reset();
    }
    for (DataGrid *grid : grids) {
        if (qobject_cast<DataTree *>(grid) && grid->isEnabled()) // Its root seldom allows much.
            grid->focusRow(grid->shownRowCount() - 1);
        const auto isTick = [grid](const QString &column) { return grid->column(column).spec()->tick; };
        const bool hasTicks = grid->selection() == DataGrid::Selection::CheckBoxes
                              || std::ranges::any_of(grid->visibleColumnNames(), isTick);
        if (hasTicks && grid->isVisible() && grid->isEnabled() && grid->shownRowCount() > 0)
            GridDriver(grid).tick(0);
    }
}

/// Shows a window or dialog, with something in it to work on.
QWidget &prepared(QWidget &window)
{
    const Window shown(&window);
    fillLists(window);
    for (Edit *edit : controlsOf<Edit>(window)) {
        if (edit->echoMode() == QLineEdit::Password)
            edit->setText(AdminPassword);
    }
    return window;
}

/// Works one command's window, stands in for its user at every box and dialog, and watches its calls to the server.
class Vandal : public Desktop
{
public:
    explicit Vandal(const Command &command) : m_command(command), m_before(replace(this))
    {
        DM().RFConnection().OnAnswered = std::bind_front(&Vandal::watch, this);
    }

    ~Vandal() override
    {
        DM().RFConnection().OnAnswered = {};
        replace(m_before);
    }

    /// The boxes that took hostile text, of which neither the server nor a check of the window has taken notice.
    QSet<QString> unproven() const { return m_kept - m_sent - m_refused; }

    void run()
    {
        explore({}, {});
        // What is too long is often refused where the short text gets through. Huge numbers come last, as a bill that
        // holds one may be refused from then on.
        for (const QString &text : QStringList{LongText, ShortText} + BadNumbers) {
            for (const auto &[route, boxes] : m_scenes)
                attack(route, boxes, text);
        }
    }

private:
    struct Scene
    {
        Route route;
        QStringList boxes;
    };

    /// Opens the window anew and runs `script` in the state or dialog at the end of the route, if that is still there.
    void follow(const Route &route, const Script &script)
    {
        const QPointer window = createForm(m_command.formClass);
        setTag(window, m_command.is(Command::Tagged) ? 1 : 0);
        window->resize(1366, 768);
        follow(prepared(*window), route, script);
        delete window;
        settle();
    }

    void follow(QWidget &window, const Route &route, const Script &script)
    {
        if (route.isEmpty())
            return script(window);
        const Handler press = openersOf(window).value(route.first());
        if (!press)
            return;
        m_inDialog = [&](QWidget &dialog) { follow(prepared(dialog), route.mid(1), script); };
        press();
        if (std::exchange(m_inDialog, {}))
            follow(window, route.mid(1), script);
        else if (!m_box.isEmpty() && !m_arrived) // The dialog has only handed the text to its window.
            commit(window);
    }

    /// Notes the boxes that the route's last step brings into reach, and goes on through each opener not yet tried.
    void explore(const Route &route, const QStringList &boxesBefore)
    {
        constexpr int LongestRoute = 4;
        QStringList boxes;
        QStringList openers;
        follow(route, [&](QWidget &window) {
            for (const Box &box : boxesOf(window))
                boxes << box.name;
            openers = openersOf(window).keys();
        });
        QStringList gained = boxes;
        gained.removeIf([&](const QString &name) { return boxesBefore.contains(name); });
        m_scenes.push_back({route, gained});

        openers.removeIf([&](const QString &name) { return route.size() == LongestRoute || m_openers.contains(name); });
        m_openers += openers;
        for (const QString &opener : std::as_const(openers))
            explore(route + Route{opener}, boxes);
    }

    bool isWorthTrying(const QString &box, const QString &text) const
    {
        if (text.contains(Mark))
            return !m_sent.contains(box) && (text == LongText || m_kept.contains(box));
        return !m_kept.contains(box) && !m_numbers.contains({box, text});
    }

    void attack(const Route &route, QStringList waiting, const QString &text)
    {
        waiting.removeIf([&](const QString &name) { return !isWorthTrying(name, text); });
        // A save ends the state or the dialog, so the route is followed again for the boxes that are left.
        for (qsizetype before = -1; !waiting.isEmpty() && waiting.size() != before;) {
            before = waiting.size();
            follow(route, [&](QWidget &window) {
                for (const Box &box : boxesOf(window)) {
                    if (!m_confirmed && box.isWritable() && waiting.removeOne(box.name))
                        attack(window, box, text);
                }
            });
            m_box.clear();
            m_confirmed = false;
        }
    }

    void attack(QWidget &window, const Box &box, const QString &text)
    {
        m_box = box.name;
        m_arrived = false;
        QApplication::setActiveWindow(&window);
        const QString before = box.text();
        box.paste(text);
        if (!box.isWritable() || !box.text().contains(text.left(Mark.size())))
            return;
        if (text.contains(Mark))
            m_kept << box.name;
        else
            m_numbers.insert({box.name, text});
        if (const Editor *editor = Editor::of(box.control); editor && editor->hasHandler(Editor::Event::Enter))
            QTest::keyClick(box.control, Qt::Key_Return);
        commit(window, box.control);
        settle();
        if (box.isWritable())
            box.paste(before);
    }

    /// Presses the save or the query, and other buttons that confirm until the text has gone to the server.
    void commit(QWidget &window, const QWidget *attacked = nullptr)
    {
        constexpr int MostRefusals = 8;
        QList<QPointer<Button>> buttons;
        for (const char *caption : {"^保存", "^查询", "^(确|提交|核准|更改|合磅|改号|发运)"})
            buttons += buttonsOf(window, caption);
        if (buttons.isEmpty())
            std::ranges::copy_if(controlsOf<Button>(window), std::back_inserter(buttons), &Button::isDefault);
        for (const auto &button : buttons) {
            for (int refusals = 0; button && button->isVisible() && refusals < MostRefusals; ++refusals) {
                const int boxesBefore = m_boxCount;
                button->click();
                if (m_boxCount != boxesBefore && attacked && attacked->isAncestorOf(window.focusWidget()))
                    m_refused << m_box;
                if (m_boxCount == boxesBefore || !fillWhatWasMissed(window, attacked))
                    break;
            }
            if (m_arrived)
                return;
        }
    }

    /// A refusal puts the focus where something is missing.
    bool fillWhatWasMissed(QWidget &window, const QWidget *attacked)
    {
        QWidget *control = window.focusWidget();
        const Editor *editor = Editor::of(control);
        if (!editor || control == attacked || !isUsable(control) || !(editor->isBlank() || editor->text() == "0"))
            return false;
        if (editor->kind() == Editor::Kind::ButtonEdit)
            static_cast<LineEditor *>(control)->sideButton()->trigger();
        else if (!choose(control, 0))
            Box{{}, control}.paste(QString::number(++m_filled));
        return !editor->isBlank();
    }

    void watch(const rpc::Record &call, const rpc::Value &reply)
    {
        // Unlike a refusal, it names a line, a column or a parameter, or it is in English.
        static const QRegularExpression statementFault(R"(line \d+\)$|^[ -~]+(: |$))");
        const QString sql = call["SQL"].toText();
        EXPECT_FALSE(!m_box.isEmpty() && sql.contains(Mark + u';'))
            << qPrintable(m_box + " became part of " + sql.left(500));
        EXPECT_FALSE(reply.isException() && reply.toText().contains(statementFault))
            << qPrintable(m_box + ": " + reply.toText());

        Parameters parameters;
        ReadParamsFromStream(parameters, call["Params"].toBytes());
        for (const Parameter &parameter : parameters) {
            const QString value = parameter.value.toString();
            if (m_kept.contains(m_box) && (value.contains(Mark) || value.contains(MarkToContain))) {
                m_arrived = true;
                m_sent << m_box;
            }
        }
    }

    Answer showMessage(const Message &message) override
    {
        ++m_boxCount;
        m_confirmed |= !m_box.isEmpty() && message.buttons.size() > 1;
        const bool sparesTheDraft = m_box.isEmpty() && m_command.is(Command::BillEditor);
        return sparesTheDraft ? message.buttons.last() : message.buttons.first();
    }

    void showLongText(const QString &, const QString &) override {}
    QString chooseFile(const FileRequest &) override { return {}; }
    bool open(const QString &) override { return true; }

    void runModal(QWidget &dialog) override
    {
        constexpr int MostDialogs = 6;
        // Every printout has the same preview, which is slow to open again and again.
        const bool isKnownPreview = dialog.objectName() == "Frm_Report_Preview" && m_command.code != "OP_06";
        if (!qobject_cast<Form *>(&dialog) || isKnownPreview || m_dialogs == MostDialogs)
            return;
        const QScopedValueRollback deeper(m_dialogs, m_dialogs + 1);
        const QPointer alive(&dialog);
        const QPointer activeBefore(QApplication::activeWindow());
        if (const Script script = std::exchange(m_inDialog, {})) {
            script(dialog);
        } else if (!m_box.isEmpty()) {
            commit(prepared(dialog));
        }
        if (alive)
            dialog.hide();
        QApplication::setActiveWindow(activeBefore);
    }

    const Command &m_command;
    Desktop *m_before;
    std::vector<Scene> m_scenes;
    QStringList m_openers;
    QSet<QString> m_kept;    ///< The boxes that took hostile text.
    QSet<QString> m_sent;    ///< Those from which it went to the server.
    QSet<QString> m_refused; ///< Those to which the window's own check sent the user back.
    QSet<std::pair<QString, QString>> m_numbers;
    Script m_inDialog;
    QString m_box; ///< The one under attack.
    bool m_arrived = false;
    bool m_confirmed = false; ///< Something may have been booked, after which the window is not as it was.
    int m_boxCount = 0;
    int m_dialogs = 0;
    int m_filled = 100;
};

/// The boxes whose text is known not to go to the server.
const QSet<QString> NeverSent{// Only hashes do.
                              "Frm_Change_Password.edtOldPassword", "Frm_Change_Password.edtNewPassword",
                              "Frm_Change_Password.edtConfirmPassword",
                              // They become cells of new lines, and are refused there.
                              "pnlAdd.cbbSteelCode", "pnlAdd.cbbAddSteel", "pnlAdd.cbbAddType",
                              "pnlAdd.cbbAddProduction",
                              // The picked id is asked for, not the name.
                              "Frm_Barcode_Print.btnDept",
                              // It filters only the second tab, which is not in front when the query is pressed.
                              "Frm_Grant_List.cbbAction",
                              // They work on the rows or pages in hand.
                              "SearchDlgForm.edtSearch", "SearchDlgTreeForm.edtSearch", "Frm_Report_Preview.edtFind",
                              "Frm_Report_Preview.cbbZoom"};

class HostileText : public testing::TestWithParam<std::string>
{
};

TEST_P(HostileText, ChangesNoStatementAndBreaksNone)
{
    Clerk clerk;
    const Command &command = *findCommand(QString::fromStdString(GetParam()));
    // A new bill is refused for its missing lines, so each editor gets a draft to work on.
    if (const admin::BillKind *kind = admin::billKindOfForm(command.formClass)) {
        clerk.sql(QString("UPDATE %1 SET ApproveStatus = '制单' WHERE ApproveStatus = '待审核' "
                          "OR Id = (SELECT MAX(A.Id) FROM %1 A WHERE %2)")
                      .arg(kind->table, kind->condition()));
    }
    Vandal vandal(command);
    vandal.run();
    EXPECT_EQ((vandal.unproven() - NeverSent).values().join(u' '), "") << "No save or query got as far as these boxes";
}

INSTANTIATE_TEST_SUITE_P(Commands, HostileText, testing::ValuesIn(commandsWithWindows()),
                         [](const auto &command) { return command.param; });

} // namespace
} // namespace quvex::test

#include "platform/ui/grid/cell_editor.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/data/value.h"
#include "platform/ui/drop_down.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/skin.h"

#include <QValidator>

namespace quvex {

namespace {
const QString itemField = QStringLiteral("Item");
constexpr int listedLines = 10;

bool takesNumber(const ColumnSetup &column)
{
    return !column.lookup.table && (isNumeric(column.type) || column.decimals);
}

int longestText(const ColumnSetup &column)
{
    if (column.maxLength > 0)
        return column.maxLength;
    const bool limited = column.type == FieldType::Text && column.fieldSize > 0 && !column.listedOnly;
    return limited ? column.fieldSize : std::numeric_limits<short>::max();
}

QString shownField(const ColumnSetup &column)
{
    return column.lookup.table ? column.lookup.shownField() : itemField;
}

/// The list is a grid that never takes the focus and picks with one click.
class ChoiceList : public DataGrid
{
public:
    ChoiceList(MemoryTable *choices, CellEditor *editor) : DataGrid("choices", choices, {}, editor), m_editor(editor)
    {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setSelection(Selection::MultiRow);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        disable(Sorting | Filtering | Grouping | ColumnMoving | ColumnChooser);
    }

protected:
    /// A frame in the accent colour sets the list off from the grid beneath it.
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return DataGrid::event(event);
        QPainter(this).fillRect(rect(), currentSkin().accent);
        return true;
    }

    bool viewportEvent(QEvent *event) override
    {
        const bool handled = DataGrid::viewportEvent(event);
        if (event->type() == QEvent::MouseButtonRelease && !selectedRows().empty())
            emit m_editor->picked();
        return handled;
    }

private:
    CellEditor *m_editor;
};
} // namespace

/// Lets through what the column can hold. The full-width digits and the "。" of a Chinese input method become the
/// plain ones.
class CellEditor::Filter : public QValidator
{
public:
    explicit Filter(CellEditor *editor) : QValidator(editor), m_editor(editor) {}

    State validate(QString &text, int &) const override
    {
        const ColumnSetup *column = m_editor->m_column.get();
        if (!column || text == m_editor->storedText())
            return Acceptable;
        if (column->upperCase)
            text = text.toUpper();
        if (takesNumber(*column)) {
            text = text.normalized(QString::NormalizationForm_KC).replace(u'。', u'.').remove(',').trimmed();
            return isNumberSoFar(text, *column) ? Acceptable : Invalid;
        }
        return Acceptable;
    }

private:
    static bool isNumberSoFar(const QString &text, const ColumnSetup &column)
    {
        static const QRegularExpression number(R"(^(-?)\d{0,15}(\.\d*)?$)");
        const QRegularExpressionMatch match = number.match(text);
        const bool whole = column.type == FieldType::Integer || column.type == FieldType::LargeInt;
        const int decimals = whole ? 0 : column.decimals.value_or(std::numeric_limits<double>::digits10);
        const bool mayBeNegative = !column.range || column.range->first < 0;
        return match.hasMatch() && (mayBeNegative || match.capturedLength(1) == 0)
               && match.capturedLength(2) <= (decimals > 0 ? decimals + 1 : 0);
    }

    CellEditor *m_editor;
};

CellEditor::CellEditor(QWidget *parent) : QLineEdit(parent)
{
    setObjectName("cellEditor");
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTextMargins(3, 0, 2, 0);
    setValidator(new Filter(this));
    hide();
    connect(this, &QLineEdit::textEdited, this, [this](const QString &typed) {
        m_typed = true;
        if (isOpen() && m_column->button == ColumnSetup::Button::List)
            typed.isEmpty() ? hideList() : showList(typed);
    });
}

void CellEditor::open(const DataRow &row, const ColumnPtr &column)
{
    m_row = row;
    m_column = column;
    m_listIsFilled = false;
    setAlignment(column->cellAlignment() | Qt::AlignVCenter);
    const Qt::InputMethodHints hints = takesNumber(*column) ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone;
    if (hints != inputMethodHints())
        setInputMethodHints(hints);
    revert();
}

void CellEditor::release()
{
    hideList();
    m_column = nullptr;
    m_row = {};
    if (window()->focusWidget() == this)
        parentWidget()->setFocus();
    if (!isOpen()) // the grid may have opened it again on getting the focus
        hide();
}

QString CellEditor::storedText() const
{
    if (!m_row || !m_column->isBound() || m_row.isNull(m_column->fieldIndex))
        return {};
    if (m_column->lookup.table)
        return m_column->lookup.textOf(m_row.value(m_column->fieldIndex));
    return m_row.text(m_column->fieldIndex);
}

void CellEditor::revert()
{
    hideList();
    if (!isOpen())
        return;
    setMaxLength(std::max(longestText(*m_column), int(storedText().size())));
    setText(storedText());
    m_typed = false;
    selectAll();
}

void CellEditor::follow()
{
    if (isOpen() && !hasTyping() && text() != storedText())
        revert();
}

bool CellEditor::caretCanMove(int step) const
{
    if (hasSelectedText())
        return selectedText() != text() || m_typed;
    return cursorPosition() != (step < 0 ? 0 : text().size());
}

QVariant CellEditor::typedValue() const
{
    if (m_column->button == ColumnSetup::Button::List) {
        if (const QVariant listed = listedValue(); listed.isValid())
            return listed;
        if (m_column->listedOnly && !text().trimmed().isEmpty())
            throw Error("请从列表中选择");
    }
    if (!m_typed)
        return m_row.value(m_column->fieldIndex);
    if (takesNumber(*m_column))
        return numberValue();
    if (!isTemporal(m_column->type) || text().trimmed().isEmpty())
        return convertedTo(m_column->type, text());
    if (const QDateTime moment = asDateTime(text()); moment.isValid())
        return moment;
    throw Error("请输入日期，如 " + QDate::currentDate().toString(Qt::ISODate));
}

QVariant CellEditor::listedValue() const
{
    const LookupSource &lookup = m_column->lookup;
    if (isListOpen()) {
        if (const std::vector<DataRow> marked = m_list->selectedRows(); !marked.empty())
            return marked.front().value(lookup.table ? lookup.keyField : itemField);
    }
    if (!m_typed)
        return m_row.isNull(m_column->fieldIndex) ? QVariant() : m_row.value(m_column->fieldIndex);
    if (lookup.table)
        return lookup.table->isOpen() ? lookup.table->find(lookup.shownField(), text()).value(lookup.keyField)
                                      : QVariant();
    return askQuietly(m_column->items, m_row).contains(text()) ? QVariant(text()) : QVariant();
}

QVariant CellEditor::numberValue() const
{
    const auto &range = m_column->range;
    if (text().isEmpty() && (!range || range->first <= 0))
        return {};
    const std::optional<double> number = text().isEmpty() ? 0 : parseNumber(text());
    if (!number)
        throw Error("请输入数字");
    if (range && (*number < range->first || *number > range->second))
        throw Error(QString("请输入 %1 至 %2 之间的数").arg(numberToText(range->first), numberToText(range->second)));
    if (m_column->type == FieldType::Integer && std::abs(*number) > std::numeric_limits<int>::max())
        throw Error("数字过大");
    return *number;
}

void CellEditor::stepBy(int step)
{
    const auto [least, most] = *m_column->range;
    setText(numberToText(std::clamp(parseNumber(text()).value_or(0) + step, least, most)));
    m_typed = true;
}

bool CellEditor::isListOpen() const
{
    return m_list && m_list->isVisible();
}

void CellEditor::fillList()
{
    if (!m_list)
        m_list = new ChoiceList(&m_choices, this);
    const LookupSource &lookup = m_column->lookup;
    GridColumns columns;
    if (lookup.table) {
        m_choices.copyFrom(*lookup.table);
        for (const LookupSource::ListColumn &listed : lookup.columns)
            columns.push_back(col(listed.field, listed.caption));
    } else {
        const auto batch = m_choices.batchUpdate();
        m_choices.create({{itemField, FieldType::Text}});
        for (const QString &item : askQuietly(m_column->items, m_row))
            m_choices.append({{itemField, item}});
    }
    if (columns.empty())
        columns.push_back(col(shownField(*m_column)));
    m_list->setHeaderVisible(columns.size() > 1);
    m_list->setColumns(columns);
    m_listIsFilled = true;
}

/// The row that Enter would take. Free text is never replaced by an item that merely contains it.
DataRow CellEditor::bestMatch(const QString &typed) const
{
    const QString field = shownField(*m_column);
    const std::vector<DataRow> rows = m_list->shownRows();
    const auto firstThat = [&](auto fits) {
        const auto found = std::ranges::find_if(rows, [&](const DataRow &row) { return fits(row.text(field)); });
        return found == rows.end() ? DataRow() : *found;
    };
    DataRow match = firstThat([&](const QString &text) { return text == typed; });
    if (!match)
        match = firstThat([&](const QString &text) { return text.compare(typed, Qt::CaseInsensitive) == 0; });
    if (match || !m_column->listedOnly || !m_typed)
        return match;
    match = firstThat([&](const QString &text) { return text.startsWith(typed, Qt::CaseInsensitive); });
    return match ? match : rows.front();
}

void CellEditor::showList(const QString &filter)
{
    if (!m_listIsFilled)
        fillList();
    m_list->setFindText(filter);
    const int count = m_list->shownRowCount();
    if (count == 0)
        return hideList();

    const QRect cell(-1, -1, m_column->shownWidth, height() + 2);
    const QSize size = m_list->sizeForLines(std::min(count, listedLines)).expandedTo({cell.width(), 0});
    m_list->setGeometry(dropDownPlace(size, this, cell));
    m_list->show();

    const DataRow match = bestMatch(text());
    m_list->focusCell(match ? match : m_list->shownRow(0), {});
    m_list->clearSelection();
    m_list->setSelected(match);
}

void CellEditor::hideList()
{
    if (m_list)
        m_list->hide();
}

bool CellEditor::listKeyPressed(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && hasTyping()) {
        isListOpen() ? hideList() : revert();
        return true;
    }
    static const QHash<int, int> linesByKey{
        {Qt::Key_Down, 1}, {Qt::Key_Up, -1}, {Qt::Key_PageDown, listedLines}, {Qt::Key_PageUp, -listedLines}};
    const int lines = linesByKey.value(key);
    if (!isListOpen() || lines == 0 || event->modifiers().testFlag(Qt::AltModifier))
        return false;
    m_list->focusRow(m_list->selectedRows().empty() ? 0 : m_list->focusedRowIndex() + lines);
    m_list->clearSelection();
    m_list->setSelected(m_list->focusedRow());
    return true;
}

bool CellEditor::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (auto *key = static_cast<QKeyEvent *>(event);
            (key->key() == Qt::Key_Escape && hasTyping()) || (keyFilter && keyFilter(key)))
            return event->accept(), true;
        break;
    case QEvent::KeyPress:
        if (auto *key = static_cast<QKeyEvent *>(event); listKeyPressed(key) || (keyFilter && keyFilter(key)))
            return event->accept(), true;
        break;
    case QEvent::MouseButtonDblClick:
        QLineEdit::event(event);
        emit doubleClicked();
        return true;
    case QEvent::FocusOut:
        QLineEdit::event(event);
        if (const auto reason = static_cast<QFocusEvent *>(event)->reason();
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            hideList();
        else
            emit focusLeft();
        return true;
    default:
        break;
    }
    return QLineEdit::event(event);
}

} // namespace quvex

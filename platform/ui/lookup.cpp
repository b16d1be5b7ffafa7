/*
 * Keeps a key in `m_key` and shows the text that the source table gives for it. Typing runs
 * `showMatches`, which has `Matches` collect the fitting rows and opens them in a pop-up; a click,
 * Enter or Tab there, or `finishTyping`, leads to `choose`. That one stores the key through
 * `setValue` and reports a change only when the key really differs. The model and the box read the
 * same `m_source`, so both follow a new source.
 */
#include "platform/ui/lookup.h"

#include "platform/data/memory_table.h"
#include "platform/data/value.h"

#include <QAbstractTableModel>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace quvex {

namespace {

// An empty value finds nothing, even if the table has a row whose field is blank. Callers test the
// returned row instead of checking the table first.
DataRow rowWith(const LookupSource &source, const QString &field, const QVariant &value)
{
    if (!source.table || !source.table->isOpen() || asText(value).isEmpty())
        return {};
    return source.table->find(field, value);
}

} // namespace

QString LookupSource::shownField() const
{
    if (!displayField.isEmpty())
        return displayField;
    return columns.isEmpty() ? keyField : columns.first().field;
}

// With name as the shown field, key 7 gives the name in row 7, an unlisted 99 gives "99", and an
// unlisted 0 gives an empty box. Where the key itself is shown, 0 stays visible.
QString LookupSource::textOf(const QVariant &key) const
{
    const DataRow row = rowWith(*this, keyField, key);
    if (row)
        return row.text(shownField());
    // An id of 0 is how tables say "none".
    return shownField() != keyField && asText(key) == "0" ? QString() : asText(key);
}

/// The rows of the source that fit what has been typed.
class Lookup::Matches : public QAbstractTableModel
{
public:
    // Holds a reference to the lookup's `m_source`, not a copy. `m_source` must therefore stay
    // declared before `m_matches` and be assigned in place, as `setSource` does.
    explicit Matches(Lookup *lookup) : QAbstractTableModel(lookup), m_source(lookup->m_source) {}

    std::vector<DataRow> rows;

    // An empty text is contained in every row, so it lists the whole table; `showPopup` relies on
    // this.
    void search(const QString &text)
    {
        beginResetModel();
        rows.clear();
        if (m_source.table && m_source.table->isOpen()) {
            rows = m_source.table->rows([&](const DataRow &row) { return contains(row, text); });
            // "K1" means K1, although K10 contains it too.
            const QString shown = m_source.shownField();
            // Moves exact matches to the front and keeps the table's order within both groups.
            // `finishTyping` takes the front row, so typing K1 must not yield a K10 that stands
            // earlier in the table.
            std::stable_partition(rows.begin(), rows.end(), [&](const DataRow &row) {
                return row.text(shown).compare(text, Qt::CaseInsensitive) == 0;
            });
        }
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    // Without listed columns there is still one, which `fieldOf` fills from the key field.
    int columnCount(const QModelIndex &) const override { return qMax(1, int(m_source.columns.size())); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const bool isText = role == Qt::DisplayRole || role == Qt::EditRole;
        return isText ? rows[index.row()].text(fieldOf(index.column())) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? m_source.columns.value(section).caption : QVariant();
    }

private:
    QString fieldOf(int column) const
    {
        return m_source.columns.isEmpty() ? m_source.keyField : m_source.columns[column].field;
    }

    bool contains(const DataRow &row, const QString &text) const
    {
        for (int column = 0; column < columnCount({}); ++column) {
            if (row.text(fieldOf(column)).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    const LookupSource &m_source;
};

Lookup::Lookup(const QString &caption, const LookupSource &source, QWidget *parent)
    : LineEditor(caption, parent), m_source(source), m_matches(new Matches(this))
{
    addSideButton("chevron-down", [this] { showPopup(); });
    addKeyHandler(Qt::Key_Down, [this] { showPopup(); });
    // `textEdited` fires for the user's typing but not for `QLineEdit::setText`, so writing the
    // chosen text into the box does not start another search.
    connect(this, &QLineEdit::textEdited, this, [this] {
        guarded([this] {
            if (isBlank())
                choose({});
            else
                showMatches(trimmed());
        });
    });
}

void Lookup::setSource(const LookupSource &source)
{
    m_source = source;
    setValue(m_key);
}

Lookup *Lookup::allowsOtherText()
{
    m_allowsOtherText = true;
    return this;
}

DataRow Lookup::row() const
{
    return rowWith(m_source, m_source.keyField, m_key);
}

void Lookup::setText(const QString &text)
{
    const DataRow found = rowWith(m_source, m_source.shownField(), text);
    const bool textIsKey = m_source.shownField() == m_source.keyField && !text.isEmpty();
    // A text that no row shows can still be the key when the box displays keys. Otherwise the key
    // becomes null while the text stays in the box.
    m_key = found ? found.value(m_source.keyField) : textIsKey ? QVariant(text) : QVariant();
    QLineEdit::setText(text);
}

void Lookup::setValue(const QVariant &key)
{
    m_key = asText(key).isEmpty() ? QVariant() : key;
    QLineEdit::setText(m_source.textOf(m_key));
    setCursorPosition(0);
}

void Lookup::showPopup()
{
    showMatches({});
}

void Lookup::finishTyping()
{
    // `QLineEdit::setText` clears the modified flag, so a choice already made is not worked out
    // again here.
    if (!isModified())
        return;
    guarded([this] {
        if (isBlank())
            return choose({});
        if (m_allowsOtherText && !rowWith(m_source, m_source.shownField(), trimmed()))
            return choose(trimmed());
        m_matches->search(trimmed());
        // With no match, choosing the present key again puts its text back and reports no change.
        choose(m_matches->rows.empty() ? m_key : m_matches->rows.front().value(m_source.keyField));
    });
}

bool Lookup::eventFilter(QObject *watched, QEvent *event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return LineEditor::eventFilter(watched, event);

    // No row is marked when other text is allowed and the user has not moved into the list; then
    // the typed text decides.
    const QModelIndex marked = m_completer->popup()->currentIndex();
    if (marked.isValid())
        choose(m_matches->rows[marked.row()].value(m_source.keyField));
    else
        finishTyping();
    // The key is swallowed below, so the focus has to be moved by hand.
    if (key == Qt::Key_Tab)
        focusNextChild();
    return true;
}

void Lookup::showMatches(const QString &text)
{
    // The completer is only there for its pop-up, which leaves the keyboard and the input method with the box.
    if (!m_completer) {
        auto *list = new QTreeView;
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        m_completer = new QCompleter(m_matches, this);
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setMaxVisibleItems(12);
        m_completer->setPopup(list);
        m_completer->setWidget(this);
        // Installed after `setPopup`, because Qt asks the latest filter first: Enter and Tab must
        // get here before the completer handles them.
        list->installEventFilter(this);
        connect(list, &QTreeView::clicked, this,
                [this](const QModelIndex &index) { choose(m_matches->rows[index.row()].value(m_source.keyField)); });
    }
    auto *list = static_cast<QTreeView *>(m_completer->popup());
    m_matches->search(text);
    if (m_matches->rows.empty())
        return list->hide();

    constexpr int columnPadding = 16;
    constexpr int scrollBar = 20;
    // Contents of 84 and 400 pixels give columns of 100 and 320, so 440 with the scroll bar. The
    // last section stretches only after measuring, or its width would not be its own.
    int wanted = scrollBar;
    list->header()->setStretchLastSection(false);
    list->setHeaderHidden(m_source.columns.size() < 2);
    for (int column = 0; column < m_matches->columnCount({}); ++column) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, qMin(list->columnWidth(column) + columnPadding, 320));
        wanted += list->columnWidth(column);
    }
    list->header()->setStretchLastSection(true);
    const int header = list->isHeaderHidden() ? 0 : list->header()->sizeHint().height();
    list->setMinimumHeight(header + qMin(m_matches->rowCount({}), 12) * list->sizeHintForRow(0) + 6);
    m_completer->complete({0, 0, qMax(wanted, width()), height() + 1});

    const auto current = std::ranges::find(m_matches->rows, row());
    const bool marksChoice = text.isEmpty() && current != m_matches->rows.end();
    // An opened full list marks the present choice. After typing, the first row is marked so that
    // Enter takes it, or none (-1 gives an invalid index) where other text is allowed. This must
    // follow the search, whose model reset drops the current index.
    const int marked = marksChoice ? int(current - m_matches->rows.begin()) : m_allowsOtherText ? -1 : 0;
    list->setCurrentIndex(list->model()->index(marked, 0));
}

void Lookup::choose(const QVariant &key)
{
    if (m_completer)
        m_completer->popup()->hide();
    // Compared before `setValue` overwrites `m_key`. The comparison is by text, so a number 5 and
    // a string "5" count as the same key.
    const bool changed = asText(key) != asText(m_key);
    setValue(QVariant(key));
    if (changed) {
        emit chosen();
        notify(Event::Change);
    }
}

} // namespace quvex

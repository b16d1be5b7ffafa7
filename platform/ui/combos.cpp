#include "platform/ui/choice_editors.h"

#include "platform/ui/drop_down.h"
#include "platform/ui/style.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace quvex {

Combo::Combo(const QString &caption, const QStringList &items, QWidget *parent)
    : QComboBox(parent), Editor(this, caption)
{
    // Editable even when the user may only pick, because only then can it show a stored value that is not listed.
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    setItemDelegate(new QStyledItemDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    setItems(items);
    watch(lineEdit());
    lineEdit()->installEventFilter(this);
    addHandler(Event::Focus, [this] { loadItems(); });
    connect(this, &QComboBox::activated, this, &Combo::userChanged);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Combo::userChanged);
}

Combo *Combo::pickOnly()
{
    lineEdit()->setReadOnly(true);
    return this;
}

Combo *Combo::itemsFrom(ItemSource source)
{
    m_source = std::move(source);
    return this;
}

QStringList Combo::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void Combo::setItems(const QStringList &texts, const QVariantList &data)
{
    const QString kept = text();
    QComboBox::clear();
    addItems(texts);
    for (int i = 0; i < data.size(); ++i)
        setItemData(i, data[i]);
    setText(kept);
}

void Combo::addItem(const QString &text, const QVariant &data)
{
    const QString kept = this->text();
    QComboBox::addItem(text, data);
    setText(kept);
}

int Combo::itemIndex() const
{
    // Of two items with the same text, the one that was picked.
    const bool pickedIsShown = currentIndex() >= 0 && itemText(currentIndex()) == text();
    return pickedIsShown ? currentIndex() : findText(text());
}

void Combo::setText(const QString &text)
{
    setCurrentIndex(findText(text));
    setEditText(text);
    lineEdit()->setCursorPosition(0);
    m_knownText = text;
}

void Combo::limitLength(int characters)
{
    lineEdit()->setMaxLength(qMin(characters, lineEdit()->maxLength()));
}

void Combo::showPopup()
{
    guarded([this] { loadItems(); });
    constexpr int scrollBarAndPadding = 30;
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + scrollBarAndPadding);
    QComboBox::showPopup();
}

QSize Combo::sizeHint() const
{
    return sizeFor(13, metrics::arrowWidth);
}

QSize Combo::minimumSizeHint() const
{
    return sizeFor(6, metrics::arrowWidth);
}

bool Combo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && isEnabled() && lineEdit()->isReadOnly())
        showPopup();
    return QComboBox::eventFilter(watched, event);
}

void Combo::keyPressEvent(QKeyEvent *event)
{
    const bool isTyping = !event->text().isEmpty() && event->text().front().isPrint()
                          && !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    if (!isTyping || !lineEdit()->isReadOnly())
        QComboBox::keyPressEvent(event);
    else if (event->key() == Qt::Key_Space)
        showPopup();
    else
        pickNextStartingWith(event->text());
}

void Combo::pickNextStartingWith(const QString &start)
{
    for (int step = 1, from = itemIndex(); step <= count(); ++step) {
        const int index = (from + step) % count();
        if (itemText(index).startsWith(start, Qt::CaseInsensitive)) {
            setCurrentIndex(index);
            emit activated(index);
            return;
        }
    }
}

void Combo::wheelEvent(QWheelEvent *event)
{
    // Scrolling past a box must not change what it says.
    event->ignore();
}

void Combo::loadItems()
{
    if (m_source && count() == 0)
        setItems(m_source());
}

void Combo::userChanged()
{
    if (std::exchange(m_knownText, text()) != text())
        notify(Event::Change);
}

CheckCombo::CheckCombo(const QString &caption, const QStringList &items, QWidget *parent)
    : LineEditor(caption, parent), m_items(items)
{
    setReadOnly(true);
    setProperty(looksEditableProperty, true);
    addSideButton("chevron-down", [this] { showPopup(); });
    addHandler(Event::Focus, [this] { loadItems(); });
    addKeyHandler(Qt::Key_Space, [this] { showPopup(); });
}

CheckCombo *CheckCombo::itemsFrom(ItemSource source)
{
    m_source = std::move(source);
    return this;
}

QStringList CheckCombo::checkedItems() const
{
    return text().split(';', Qt::SkipEmptyParts);
}

void CheckCombo::toggle(const QString &item)
{
    loadItems();
    const QStringList before = checkedItems();
    QStringList after;
    for (const QString &listed : std::as_const(m_items)) {
        if (before.contains(listed) != (listed == item))
            after << listed;
    }
    setValue(after.join(';'));
    notify(Event::Change);
}

void CheckCombo::showPopup()
{
    constexpr int mostRows = 12;
    loadItems();
    auto *list = new ListBox(m_items);
    list->checkable()->setCheckedItems(checkedItems());
    list->setFrameShape(QFrame::NoFrame);
    list->setFixedSize(width() - 2, qBound(1, list->count(), mostRows) * qMax(list->sizeHintForRow(0), 20) + 2);
    list->onEnter([list] { list->window()->close(); });
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { toggle(item->text()); });
    dropDown(list, this);
}

void CheckCombo::mousePressEvent(QMouseEvent *)
{
    sideButton()->trigger();
}

void CheckCombo::loadItems()
{
    if (m_source && m_items.isEmpty())
        m_items = m_source();
}

} // namespace quvex

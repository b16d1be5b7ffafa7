#include "platform/ui/choice_editors.h"

#include "platform/data/value.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/style.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QScopedValueRollback>

namespace quvex {

namespace {

bool mayChange(const Editor &editor)
{
    bool allowed = !isGuardedCaption(editor.caption());
    if (!allowed)
        guarded([&] { allowed = isActionAllowed(editor.widget()); });
    return allowed;
}

} // namespace

Check::Check(const QString &caption, QWidget *parent) : QCheckBox(caption, parent), Editor(this, caption) {}

Check *Check::checksOwnRight()
{
    m_checksOwnRight = true;
    return this;
}

Check *Check::disabledWhenRefused()
{
    disableWhenRefused(this);
    return this;
}

void Check::nextCheckState()
{
    if (!m_checksOwnRight && !mayChange(*this))
        return;
    QCheckBox::nextCheckState();
    notify(Event::Change);
}

CheckGroup::CheckGroup(const QString &caption, QWidget *parent) : QGroupBox(caption, parent), Editor(this, caption)
{
    setCheckable(true);
    setChecked(false);
    connect(this, &QGroupBox::clicked, this, [this] { notify(Event::Change); });
}

Radio::Radio(const QString &caption, QWidget *parent) : QRadioButton(caption, parent), Editor(this, caption) {}

void Radio::nextCheckState()
{
    if (isChecked() || !mayChange(*this))
        return;
    setChecked(true);
    notify(Event::Change);
}

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QWidget(parent), Editor(this, caption), m_buttons(new QButtonGroup(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(2 * layoutSpacing);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < items.size(); ++i)
        m_buttons->addButton(new QRadioButton(items[i], this), i);
    columns(int(items.size()));
    setItemIndex(0);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        if (index == m_knownIndex)
            return;
        setItemIndex(mayChange(*this) ? index : m_knownIndex);
        if (index == m_knownIndex)
            notify(Event::Change);
    });
}

RadioGroup *RadioGroup::columns(int count)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    for (QAbstractButton *button : m_buttons->buttons()) {
        const int index = m_buttons->id(button);
        grid->removeWidget(button);
        grid->addWidget(button, index / count, index % count);
    }
    return this;
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    m_buttons->setExclusive(false);
    for (QAbstractButton *button : m_buttons->buttons()) {
        button->setAutoExclusive(false);
        button->setChecked(m_buttons->id(button) == index);
    }
    m_buttons->setExclusive(true);
    m_knownIndex = index;
}

QString RadioGroup::text() const
{
    return m_buttons->checkedButton() ? m_buttons->checkedButton()->text() : QString();
}

void RadioGroup::setValue(const QVariant &value)
{
    int index = 0;
    for (QAbstractButton *button : m_buttons->buttons()) {
        if (button->text() == value.toString())
            index = m_buttons->id(button);
    }
    setItemIndex(index);
}

Spin::Spin(const QString &caption, double minimum, double maximum, QWidget *parent)
    : QDoubleSpinBox(parent), Editor(this, caption)
{
    setDecimals(0);
    setRange(minimum, maximum);
    setAlignment(Qt::AlignRight);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { notify(Event::Change); });
}

QVariant Spin::value() const
{
    return decimals() == 0 ? QVariant(integer()) : QVariant(QDoubleSpinBox::value());
}

void Spin::setValue(const QVariant &value)
{
    const QSignalBlocker silence(this);
    QDoubleSpinBox::setValue(asNumber(value));
}

QSize Spin::sizeHint() const
{
    return sizeFor(7, metrics::arrowWidth);
}

ListBox::ListBox(const QStringList &items, QWidget *parent) : QListWidget(parent), Editor(this, {})
{
    setItems(items);
    watch(viewport());
    const auto changed = [this] {
        if (!m_settingValue)
            notify(Event::Change);
    };
    connect(this, &QListWidget::currentRowChanged, this, [this, changed] {
        if (!m_checkable)
            changed();
    });
    connect(this, &QListWidget::itemChanged, this, changed);
}

ListBox *ListBox::checkable()
{
    m_checkable = true;
    setCheckedItems({});
    return this;
}

QStringList ListBox::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

void ListBox::setItems(const QStringList &texts, const QVariantList &data)
{
    const QScopedValueRollback setting(m_settingValue, true);
    clear();
    addItems(texts);
    for (int i = 0; i < qMin(data.size(), texts.size()); ++i)
        item(i)->setData(Qt::UserRole, data[i]);
    if (m_checkable)
        setCheckedItems({});
}

void ListBox::setItemIndex(int index)
{
    const QScopedValueRollback setting(m_settingValue, true);
    setCurrentRow(index);
}

QVariant ListBox::currentData() const
{
    return currentItem() ? currentItem()->data(Qt::UserRole) : QVariant();
}

QStringList ListBox::checkedItems() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == Qt::Checked)
            texts << item(i)->text();
    }
    return texts;
}

void ListBox::setCheckedItems(const QStringList &texts)
{
    const QScopedValueRollback setting(m_settingValue, true);
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(texts.contains(item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

QString ListBox::text() const
{
    return currentItem() ? currentItem()->text() : QString();
}

void ListBox::setValue(const QVariant &value)
{
    setItemIndex(int(items().indexOf(value.toString())));
}

} // namespace quvex

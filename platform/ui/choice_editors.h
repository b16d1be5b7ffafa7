#pragma once

#include "platform/ui/text_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

class QButtonGroup;

namespace quvex {

using ItemSource = std::function<QStringList()>;

/// A drop-down list whose text may also be typed. It shows any value, listed or not. Items may carry data
/// (`addItem(text, data)`, `currentData()`), and no change of the items changes the text.
class Combo : public QComboBox, public Editor, public EditorOptions<Combo>
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(int ItemIndex READ itemIndex)

public:
    explicit Combo(const QString &caption = {}, const QStringList &items = {}, QWidget *parent = nullptr);

    Combo *pickOnly();
    /// Asks for the items when the user first comes to the box, and again only while it has none.
    Combo *itemsFrom(ItemSource source);

    QStringList items() const;
    void setItems(const QStringList &texts, const QVariantList &data = {});
    void addItem(const QString &text, const QVariant &data = {});
    /// The item that equals the text; -1 when there is none.
    int itemIndex() const;
    void setItemIndex(int index) { setText(itemText(index)), setCurrentIndex(index); }
    QVariant currentData() const { return itemData(itemIndex()); }
    bool isListed() const { return itemIndex() >= 0; }
    void setText(const QString &text);

    Kind kind() const override { return Kind::Combo; }
    QString text() const override { return currentText(); }
    void setValue(const QVariant &value) override { setText(value.toString()); }
    void limitLength(int characters) override;

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void loadItems();
    void userChanged();
    void pickNextStartingWith(const QString &start);

    ItemSource m_source;
    QString m_knownText;
};

/// A drop-down list of check boxes. Its text is the ticked items joined by ";".
class CheckCombo : public LineEditor, public EditorOptions<CheckCombo>
{
    Q_OBJECT

public:
    explicit CheckCombo(const QString &caption = {}, const QStringList &items = {}, QWidget *parent = nullptr);

    CheckCombo *itemsFrom(ItemSource source);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items; }
    QStringList checkedItems() const;
    /// Ticks or unticks as the user would.
    void toggle(const QString &item);
    void showPopup();

    Kind kind() const override { return Kind::CheckCombo; }
    void setValue(const QVariant &value) override { setText(value.toString()); }
    void setLocked(bool locked) override { setEnabled(!locked); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void loadItems();

    QStringList m_items;
    ItemSource m_source;
};

/// With a guarded caption ("…*") the user needs the right to change it.
class Check : public QCheckBox, public Editor, public EditorOptions<Check>
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ isChecked)

public:
    explicit Check(const QString &caption = {}, QWidget *parent = nullptr);

    /// Keeps the "*" in the catalogue but leaves the check to the window.
    Check *checksOwnRight();
    Check *disabledWhenRefused();

    Kind kind() const override { return Kind::Check; }
    QString text() const override { return isChecked() ? "True" : "False"; }
    QVariant value() const override { return isChecked(); }
    void setValue(const QVariant &value) override { setChecked(value.toBool()); }

private:
    bool showCaption(const QString &caption) override { return setText(caption), true; }
    void nextCheckState() override;

    bool m_checksOwnRight = false;
};

/// A frame with a check box in its title, which enables what is inside: `Group{checkGroup, {...}}`.
class CheckGroup : public QGroupBox, public Editor, public EditorOptions<CheckGroup>
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ isChecked)

public:
    explicit CheckGroup(const QString &caption = {}, QWidget *parent = nullptr);

    Kind kind() const override { return Kind::CheckGroup; }
    QString text() const override { return isChecked() ? "True" : "False"; }
    QVariant value() const override { return isChecked(); }
    void setValue(const QVariant &value) override { setChecked(value.toBool()); }

private:
    bool showCaption(const QString &caption) override { return setTitle(caption), true; }
};

/// One named radio button. Those in the same panel, group, page or tool bar exclude each other; `onChange` runs
/// for the one that the user chose.
class Radio : public QRadioButton, public Editor, public EditorOptions<Radio>
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ isChecked)

public:
    explicit Radio(const QString &caption = {}, QWidget *parent = nullptr);

    Kind kind() const override { return Kind::Radio; }
    QString text() const override { return isChecked() ? "True" : "False"; }
    QVariant value() const override { return isChecked(); }
    void setValue(const QVariant &value) override { setChecked(value.toBool()); }

private:
    bool showCaption(const QString &caption) override { return setText(caption), true; }
    void nextCheckState() override;
};

/// A choice among a few texts, side by side; the first is chosen at the start. Its value is the chosen text.
class RadioGroup : public QWidget, public Editor, public EditorOptions<RadioGroup>
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(int ItemIndex READ itemIndex)

public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    /// Wraps the items into rows of so many.
    RadioGroup *columns(int count);

    int itemIndex() const;
    void setItemIndex(int index);

    Kind kind() const override { return Kind::RadioGroup; }
    QString text() const override;
    void setValue(const QVariant &value) override;

private:
    QButtonGroup *m_buttons;
    int m_knownIndex = 0;
};

/// A whole number (or one with `setDecimals`) with step buttons.
class Spin : public QDoubleSpinBox, public Editor, public EditorOptions<Spin>
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)

public:
    Spin(const QString &caption, double minimum, double maximum, QWidget *parent = nullptr);

    int integer() const { return qRound(QDoubleSpinBox::value()); }

    Kind kind() const override { return Kind::Spin; }
    QString text() const override { return cleanText(); }
    QVariant value() const override;
    void setValue(const QVariant &value) override;
    void setLocked(bool locked) override { setReadOnly(locked); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

/// A list of texts with one current, and with check boxes when wanted. Its value is the current text.
class ListBox : public QListWidget, public Editor, public EditorOptions<ListBox>
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(int ItemIndex READ currentRow)

public:
    explicit ListBox(const QStringList &items = {}, QWidget *parent = nullptr);

    ListBox *checkable();

    QStringList items() const;
    void setItems(const QStringList &texts, const QVariantList &data = {});
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    QVariant currentData() const;
    QStringList checkedItems() const;
    void setCheckedItems(const QStringList &texts);

    Kind kind() const override { return Kind::List; }
    QString text() const override;
    void setValue(const QVariant &value) override;

private:
    bool m_checkable = false;
    bool m_settingValue = false;
};

} // namespace quvex

#pragma once

#include "platform/ui/text_editors.h"

class QCompleter;

namespace quvex {

class DataRow;
class MemoryTable;

/// What a lookup offers: `{&customers, "CustNumber", {{"CustNumber", "客户编码"}, {"CustName", "客户名称"}}}`.
/// The table is not copied, so a reload of it shows at once.
struct LookupSource
{
    struct ListColumn
    {
        QString field;
        QString caption;
    };

    const MemoryTable *table = nullptr;
    QString keyField;
    QList<ListColumn> columns = {};
    QString displayField = {}; ///< The text in the box; the first column when empty.

    QString shownField() const;
    /// The text for a key. A key that is no longer listed shows as itself.
    QString textOf(const QVariant &key) const;
};

/// Picks one row from a list with several columns. Typing narrows the list to the rows in which any column contains
/// the text; Enter or Tab takes the marked row. A text that fits no row gives way to the last choice.
class Lookup : public LineEditor, public EditorOptions<Lookup>
{
    Q_OBJECT

public:
    explicit Lookup(const QString &caption = {}, const LookupSource &source = {}, QWidget *parent = nullptr);

    void setSource(const LookupSource &source);
    const LookupSource &source() const { return m_source; }
    /// Keeps a typed text that fits no row, as its own key.
    Lookup *allowsOtherText();

    /// The chosen row of the source; no row when nothing listed is chosen.
    DataRow row() const;
    /// Chooses by the text shown, not by the key.
    void setText(const QString &text);
    void showPopup();
    /// Takes over what has been typed, as leaving the box does.
    void finishTyping() override;

    Kind kind() const override { return Kind::Lookup; }
    /// The key of the chosen row.
    QVariant value() const override { return m_key; }
    void setValue(const QVariant &key) override;
    void setLocked(bool locked) override { setEnabled(!locked); }

signals:
    /// The user chose a row or emptied the box. Windows use `onChange`.
    void chosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    int usualChars() const override { return 13; } // as a combo

private:
    class Matches;

    void showMatches(const QString &text);
    void choose(const QVariant &key);

    LookupSource m_source;
    QVariant m_key;
    Matches *m_matches;
    QCompleter *m_completer = nullptr;
    bool m_allowsOtherText = false;
};

} // namespace quvex

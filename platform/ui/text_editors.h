#pragma once

#include "platform/ui/editor.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quvex {

/// The base of the editors that are one line of text, with or without a button at their right end.
class LineEditor : public QLineEdit, public Editor
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)

public:
    QString text() const override { return QLineEdit::text(); }
    void setLocked(bool locked) override { setReadOnly(locked); }
    /// Null without a button. F4 and Alt+Down press it too.
    QAction *sideButton() const { return m_sideButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    LineEditor(const QString &caption, QWidget *parent);

    void addSideButton(const QString &iconName, Handler handler);
    virtual int usualChars() const { return 16; }
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *m_sideButton = nullptr;
};

/// Key filters: the characters that an `Edit` lets the user type or paste.
namespace keys {
inline constexpr char digits[] = "0123456789";
inline constexpr char decimal[] = "0123456789.";
inline constexpr char signedDecimal[] = "0123456789.-";
} // namespace keys

class Edit : public LineEditor, public EditorOptions<Edit>
{
    Q_OBJECT

public:
    explicit Edit(const QString &caption = {}, QWidget *parent = nullptr);

    Edit *accepts(const QString &characters);
    /// Right-aligned, with a key filter; `value` is then a number, or invalid when empty.
    Edit *numeric(const QString &characters = keys::decimal);
    /// A number that the program puts in is written in this look, as its column shows it: "0.00" gives "13.20". The
    /// look must be one that can be typed back, without grouping.
    Edit *shows(const QString &look);
    Edit *upperCase();
    Edit *password();
    Edit *placeholder(const QString &text);
    /// A button at the right end, which also works while the text is read-only.
    Edit *withButton(Handler handler, const QString &iconName = "more");

    Kind kind() const override { return sideButton() ? Kind::ButtonEdit : Kind::Edit; }
    QVariant value() const override;
    void setValue(const QVariant &value) override;
    void limitLength(int characters) override;

private:
    class Filter;

    int usualChars() const override { return m_numeric ? 12 : 16; }

    Filter *m_filter;
    bool m_numeric = false;
    QString m_look;
};

class Memo : public QPlainTextEdit, public Editor, public EditorOptions<Memo>
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)

public:
    explicit Memo(const QString &caption = {}, QWidget *parent = nullptr);

    /// A fixed height; without it the memo takes the spare room.
    Memo *lines(int count);
    void setText(const QString &text) { setValue(text); }

    Kind kind() const override { return Kind::Memo; }
    QString text() const override { return toPlainText(); }
    void setValue(const QVariant &value) override;
    void setLocked(bool locked) override { setReadOnly(locked); }
    void limitLength(int characters) override { m_maxLength = qMin(characters, m_maxLength); }

private:
    void textEdited();

    int m_maxLength = std::numeric_limits<int>::max();
    bool m_settingValue = false;
};

/// A date, a month or a time, typed or picked, which can be empty. "2026-3-5", "2026/3/5" and "20260305" are all
/// understood, Up and Down step, and a text that is no date gives way to the last good one.
class DateEdit : public LineEditor, public EditorOptions<DateEdit>
{
    Q_OBJECT

public:
    enum class Shows { Date, Month, Time, DateTime };

    explicit DateEdit(const QString &caption = {}, Shows shows = Shows::Date, QWidget *parent = nullptr);

    /// What the user enters is brought into the range. An invalid date leaves that end open.
    DateEdit *range(QDate first, QDate last);
    /// The user cannot empty it.
    DateEdit *neverEmpty();

    /// Invalid when empty. A month is its first day.
    QDate date() const { return dateTime().date(); }
    QTime time() const { return dateTime().time(); }
    QDateTime dateTime() const;
    void setDate(QDate date) { setValue(date); }

    Kind kind() const override { return Kind::Date; }
    /// "yyyy-MM-dd", "yyyy-MM", "HH:mm:ss" or date and time; empty when empty.
    QString text() const override;
    QVariant value() const override;
    /// Takes a QDate, QTime, QDateTime or text.
    void setValue(const QVariant &value) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int usualChars() const override;
    void finishTyping() override;
    void choose(const QDateTime &moment);
    void showCalendar();
    QDateTime withinRange(QDateTime moment) const;

    Shows m_shows;
    QDateTime m_accepted;
    QDate m_first;
    QDate m_last;
    bool m_neverEmpty = false;
};

} // namespace quvex

/*
 * Edits a month, a day, a time or both as text, where typing stays provisional until it is
 * committed. Typed text is read by parse; the arrow keys and the calendar go through choose, which
 * writes text and then commits it as if it had been typed. finishTyping stores the result in
 * m_accepted, the last accepted moment, and rewrites the text in the normal format. Reading does
 * not wait for that: dateTime interprets the present text at once and falls back to m_accepted
 * when it makes no sense.
 */
#include "platform/ui/text_editors.h"

#include "platform/ui/buttons.h"
#include "platform/ui/drop_down.h"
#include "platform/ui/layout.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSpinBox>

namespace quvex {

namespace {

using Shows = DateEdit::Shows;
using DatePicked = std::function<void(QDate)>;

/// The day on which a time without a date lies, as in the database.
const QDate dayOfBareTimes(1900, 1, 1);

QString formatOf(Shows shows)
{
    switch (shows) {
    case Shows::Month:
        return "yyyy-MM";
    case Shows::Time:
        return "HH:mm:ss";
    case Shows::DateTime:
        return "yyyy-MM-dd HH:mm:ss";
    case Shows::Date:
        break;
    }
    return "yyyy-MM-dd";
}

/// Drops what the editor does not show.
QDateTime cutTo(Shows shows, const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QDate day = moment.date();
    // Milliseconds are not in the text, so they must go here: otherwise the text of a value set at
    // 10:15:30.250 would parse as a different moment, and dateTime would take it for an edit.
    const QTime time = moment.time().addMSecs(-moment.time().msec());
    switch (shows) {
    case Shows::Month:
        return QDate(day.year(), day.month(), 1).startOfDay();
    case Shows::Time:
        return {dayOfBareTimes, time};
    case Shows::DateTime:
        return {day, time};
    case Shows::Date:
        break;
    }
    return day.startOfDay();
}

// Accepts 2024-3-5, 2024年3月5日, 20240305 and a time after any of them or alone. Text that does not
// match, an impossible date or time and a missing part that the editor shows all give an invalid
// moment; "2024-3" is complete for a month editor only. A missing time counts as midnight, except
// in a time editor.
QDateTime parse(Shows shows, const QString &text)
{
    static const QRegularExpression pattern(R"(^(?:(\d{4})(?:[-/.年](\d\d?)(?:[-/.月](\d\d?))?[月日]?|(\d\d)(\d\d)?))?)"
                                            R"([ T]*(?:(\d\d?)[:：](\d\d?)(?:[:：](\d\d?)(?:\.\d+)?)?)?$)");
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QTime time(number(6), number(7), number(8));
    if (!match.hasMatch() || !time.isValid())
        return {};
    if (shows == Shows::Time)
        return match.hasCaptured(6) ? QDateTime(dayOfBareTimes, time) : QDateTime();
    // The separated form fills groups 2 and 3, the compact form 4 and 5. Groups that took no part
    // read as 0, so each sum is the one that matched, and a missing day stays 0, which QDate
    // rejects.
    const QDate day(number(1), number(2) + number(4), shows == Shows::Month ? 1 : number(3) + number(5));
    return day.isValid() ? cutTo(shows, {day, time}) : QDateTime();
}

QWidget *dayChooser(QDate shown, QDate first, QDate last, const DatePicked &picked)
{
    auto *calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumDate(first);
    calendar->setMaximumDate(last);
    calendar->setSelectedDate(shown);
    // clicked answers the mouse, activated the Enter key.
    QObject::connect(calendar, &QCalendarWidget::clicked, calendar, picked);
    QObject::connect(calendar, &QCalendarWidget::activated, calendar, picked);
    return calendar;
}

QWidget *monthChooser(QDate shown, const DatePicked &picked)
{
    auto *year = new QSpinBox;
    year->setRange(1900, 2999);
    year->setSuffix(" 年");
    year->setAlignment(Qt::AlignCenter);
    year->setValue(shown.year());
    Column rows{year};
    // Months 1, 4, 7 and 10 start a new row of three, and back() is that row until the next one is
    // added.
    for (int month = 1; month <= 12; ++month) {
        if (month % 3 == 1)
            rows.add(Row{});
        // The lambda copies the pointer to the spin box, so the year is read at the click, after
        // the user has changed it.
        auto *button = new Button(QString("%1月").arg(month), [=] { picked({year->value(), month, 1}); });
        rows.children.back().add(month == shown.month() ? button->primary() : button);
    }
    auto *chooser = new QWidget;
    layOut(chooser, rows);
    // dropDown gives the focus to the content, and the chain of proxies carries it on to the year.
    chooser->setFocusProxy(year);
    return chooser;
}

} // namespace

DateEdit::DateEdit(const QString &caption, Shows shows, QWidget *parent) : LineEditor(caption, parent), m_shows(shows)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (shows != Shows::Time)
        addSideButton("calendar", [this] { showCalendar(); });
}

// An invalid date leaves that side open. The present value is not checked against the new limits.
DateEdit *DateEdit::range(QDate first, QDate last)
{
    m_first = first;
    m_last = last;
    return this;
}

DateEdit *DateEdit::neverEmpty()
{
    m_neverEmpty = true;
    return this;
}

// A value equal to m_accepted is returned without a range check, so an old record outside the
// range survives until it is edited. With m_first at 2024-01-01 and 2019-05-01 accepted, the
// untouched text gives 2019-05-01, but typing 2019-05-02 gives 2024-01-01.
QDateTime DateEdit::dateTime() const
{
    const QString typed = QLineEdit::text().trimmed();
    if (typed.isEmpty() && !m_neverEmpty)
        return {};
    const QDateTime moment = parse(m_shows, typed);
    return !moment.isValid() || moment == m_accepted ? m_accepted : withinRange(moment);
}

QString DateEdit::text() const
{
    return dateTime().toString(formatOf(m_shows));
}

// An empty editor gives a null QVariant, not one that holds an invalid date.
QVariant DateEdit::value() const
{
    const QDateTime moment = dateTime();
    return moment.isValid() ? QVariant(moment) : QVariant();
}

// Takes a string in any form that parse reads, a bare time, or whatever converts to a date and
// time; the rest empties the editor. Neither the range nor the Change handlers are involved, since
// finishTyping does both around this call.
void DateEdit::setValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        m_accepted = parse(m_shows, value.toString());
    else if (value.typeId() == QMetaType::QTime)
        m_accepted = value.toTime().isValid() ? cutTo(m_shows, {dayOfBareTimes, value.toTime()}) : QDateTime();
    else
        m_accepted = cutTo(m_shows, value.toDateTime());
    setText(m_accepted.toString(formatOf(m_shows)));
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Up is one step later, Down one step earlier; an empty editor starts from the present moment
    // instead.
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (step == 0 || isReadOnly() || event->modifiers().testFlag(Qt::AltModifier)) {
        LineEditor::keyPressEvent(event);
        return;
    }
    const QDateTime moment = dateTime();
    if (!moment.isValid())
        choose(QDateTime::currentDateTime());
    else if (m_shows == Shows::Time)
        choose(moment.addSecs(60 * step));
    else
        choose(m_shows == Shows::Month ? moment.addMonths(step) : moment.addDays(step));
}

// Each format is exactly as long as the text it produces, such as 10 characters for a day.
int DateEdit::usualChars() const
{
    return int(formatOf(m_shows).size());
}

void DateEdit::finishTyping()
{
    // Kept before setValue overwrites it, so that Change is sent only when the value differs and
    // not when 20240305 merely becomes 2024-03-05.
    const QDateTime before = m_accepted;
    setValue(dateTime());
    if (m_accepted != before)
        notify(Event::Change);
}

// An invalid moment writes an empty text, which clears the editor or, after neverEmpty, brings
// back m_accepted.
void DateEdit::choose(const QDateTime &moment)
{
    setText(moment.toString(formatOf(m_shows)));
    finishTyping();
}

void DateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    auto *content = new QWidget;
    // content->window() is the pop-up that dropDown puts around the content; it is closed before
    // the Change handlers run. A null day, as from the 清空 button, clears the value.
    const DatePicked picked = [this, content](QDate day) {
        content->window()->close();
        choose(day.isValid() ? QDateTime(day, time()) : QDateTime());
    };
    const QDate shown = date().isValid() ? date() : QDate::currentDate();
    QWidget *chooser =
        m_shows == Shows::Month ? monthChooser(shown, picked) : dayChooser(shown, m_first, m_last, picked);
    auto *today = new Button(m_shows == Shows::Month ? "本月" : "今天", [picked] { picked(QDate::currentDate()); });
    auto *empty = m_neverEmpty ? nullptr : new Button("清空", [picked] { picked({}); });
    layOut(content, Column{chooser, Row{today, Stretch{}, empty}}, 6);
    content->setFocusProxy(chooser);
    dropDown(content, this);
}

// The cut comes last, since setDate may leave a day that the editor does not show: with m_first on
// 15 March, a month editor's 1 March is raised to the 15th and then cut back to the 1st.
QDateTime DateEdit::withinRange(QDateTime moment) const
{
    if (m_first.isValid() && moment.date() < m_first)
        moment.setDate(m_first);
    if (m_last.isValid() && moment.date() > m_last)
        moment.setDate(m_last);
    return cutTo(m_shows, moment);
}

} // namespace quvex

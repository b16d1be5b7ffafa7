/*
 * Opens forms by class name as tab pages, floating MDI children or modal dialogs, and keeps the
 * open ones in a map by class. For pages and MDI children, create builds the form, keep enters it
 * and listens for its closing, and discard takes it out again. Pages lie in a page control that
 * fills the viewport below the floating frames. The form in front is the active frame's, or else
 * the current page, so bringForward has to keep both in step.
 */
#include "shell/main/workspace.h"

#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "shell/main/page_control.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>

namespace quvex {
namespace {

/// Null unless the form is an MDI child.
QMdiSubWindow *frameOf(const Form *form)
{
    return qobject_cast<QMdiSubWindow *>(form->parentWidget());
}

/// Gives the keyboard to the control that had it last, else to the first one.
void focusInside(QWidget *form)
{
    if (QWidget *last = form->focusWidget(); last && last != form && last->isVisible()) {
        last->setFocus();
        return;
    }
    form->setFocus();
    // The focus chain is a ring through the whole window: it leads back to the form, and controls
    // outside the form are passed over.
    for (QWidget *next = form->nextInFocusChain(); next != form; next = next->nextInFocusChain()) {
        if (form->isAncestorOf(next) && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

/// Half of `number`, a half rounded to the even neighbour.
int halfToEven(int number)
{
    const int half = number >> 1; // rounds down, also below 0
    // 5 gives 2, 7 gives 4, and -1 gives 0.
    return (number & 1) && (half & 1) ? half + 1 : half;
}

} // namespace

QPoint mdiChildPosition(int screenWidth, int mainWindowHeight, QSize child)
{
    constexpr int Bars = 24;
    // A child larger than the room keeps its title bar and its left edge in reach.
    return {std::max(halfToEven(screenWidth - child.width()), 0),
            std::max(halfToEven(mainWindowHeight - child.height()) - Bars, 0)};
}

Workspace::Workspace(QWidget *parent) : QMdiArea(parent), m_pages(new PageControl(viewport()))
{
    setBackground(Qt::NoBrush);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    setOption(DontMaximizeSubWindowOnActivation);
}

Workspace::~Workspace()
{
    // The map is emptied first, so nothing that runs during the deletion finds a form that is
    // already gone.
    qDeleteAll(std::exchange(m_forms, {}));
}

int Workspace::mdiChildCount() const
{
    return int(std::ranges::count_if(m_forms, frameOf));
}

void Workspace::open(const QString &className, ShowType showType, int tag)
{
    // The user's setting counts only for UserSetting; an explicit type overrides it.
    const auto isShownAs = [&](ShowType type, const char *setting) {
        return showType == type || (showType == ShowType::UserSetting && session().formShowType == setting);
    };
    if (showType == ShowType::Modal)
        openModally(className);
    else if (isShownAs(ShowType::Page, ShowAsPage))
        openAsPage(className, tag);
    else if (isShownAs(ShowType::MdiChild, ShowAsMdiChild))
        openAsMdiChild(className);
}

bool Workspace::closeAllForms()
{
    // values() is a copy, as each closing form removes itself from the map. The first refusal
    // stops the round; forms closed before it stay closed.
    return std::ranges::all_of(m_forms.values(), &Form::close);
}

QList<Form *> Workspace::formsInOrder() const
{
    QList<Form *> forms;
    for (int index = 0; index < m_pages->count(); ++index) {
        if (auto *page = qobject_cast<Form *>(m_pages->widget(index)))
            forms << page;
    }
    // Creation order does not change as windows are activated, so repeated switching reaches every
    // one. A frame that discard has hidden is left out while it waits for deletion.
    for (QMdiSubWindow *frame : subWindowList(QMdiArea::CreationOrder)) {
        if (auto *child = qobject_cast<Form *>(frame->widget()); child && frame->isVisible())
            forms << child;
    }
    return forms;
}

Form *Workspace::formInFront() const
{
    if (QMdiSubWindow *frame = activeSubWindow())
        return qobject_cast<Form *>(frame->widget());
    return qobject_cast<Form *>(m_pages->currentWidget());
}

void Workspace::switchForms(int step)
{
    const QList<Form *> forms = formsInOrder();
    if (forms.isEmpty())
        return;
    const qsizetype at = forms.indexOf(formInFront());
    // With three forms, one step back from the first gives (0 - 1 + 3) % 3 = 2, the last. When a
    // page that is no Form is in front, the first form is taken.
    const qsizetype next = at < 0 ? 0 : (at + step + forms.size()) % forms.size();
    bringForward(forms[next]);
}

void Workspace::closeFormInFront()
{
    if (Form *form = formInFront())
        form->close();
}

void Workspace::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    // No layout manages the page control inside the viewport, so it is sized by hand.
    m_pages->setGeometry(viewport()->rect());
}

std::unique_ptr<Form> Workspace::create(const QString &className, int tag)
{
    // Held by a unique_ptr, so the form is deleted if a later step throws.
    std::unique_ptr<Form> form(createForm(className, window()));
    if (!form)
        throw Error("No module has registered the window " + className);
    setTag(form.get(), tag);
    initActionOfForm(form.get());
    return form;
}

Form *Workspace::keep(std::unique_ptr<Form> form)
{
    connect(form.get(), &Form::closed, this, [this, kept = form.get()] { discard(kept); });
    m_forms.insert(form->className(), form.get());
    return form.release();
}

void Workspace::discard(Form *form)
{
    // Removed at once, so the class can be opened anew while the old form awaits deletion.
    // Deletion is put off because the form is still emitting its signal; deleting a frame takes
    // its form along.
    m_forms.remove(form->className());
    if (QMdiSubWindow *frame = frameOf(form)) {
        frame->hide();
        frame->deleteLater();
    } else {
        m_pages->removePage(form);
        form->deleteLater();
    }
}

void Workspace::openAsMdiChild(const QString &className)
{
    Form *child = form(className);
    // A form that is already docked stays a page and is only brought forward.
    if (!child) {
        child = keep(create(className, 0));
        child->skipFormShow();
        child->setWindowFlags(Qt::Widget);
        QMdiSubWindow *frame = addSubWindow(child);
        // Otherwise Qt would delete the frame on closing, which is left to discard.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        frame->setWindowIcon(window()->windowIcon());
        // Ctrl+F4 is the workspace's, for docked and floating windows alike; two owners would cancel each other.
        if (QMenu *frameMenu = frame->systemMenu()) {
            for (QAction *item : frameMenu->actions())
                item->setShortcuts(QList<QKeySequence>());
        }
        frame->resize(frame->sizeHint().boundedTo(viewport()->size()));
        child->show();
    }
    bringForward(child);
}

void Workspace::openAsPage(const QString &className, int tag)
{
    Form *page = form(className);
    if (!page) {
        page = keep(create(className, tag));
        m_pages->addClosablePage(page);
    } else if (QMdiSubWindow *frame = frameOf(page)) {
        // Without a new tag, the form keeps the one it has.
        if (tag != 0)
            setTag(page, tag);
        // Frees the form from the frame, which would otherwise delete it as its child.
        frame->setWidget(nullptr);
        delete frame;
        m_pages->addClosablePage(page);
    }
    // It may have closed itself on being shown.
    if (form(className))
        bringForward(page);
}

void Workspace::openModally(const QString &className)
{
    if (Form *shown = form(className))
        return bringForward(shown);
    const std::unique_ptr<Form> dialog = create(className, 0);
    m_forms.insert(className, dialog.get());
    // The dialog is in the map just while it runs, so form() can find it. The guard is declared
    // after the dialog and so removes the entry before the dialog is destroyed, also when
    // showModal throws.
    const auto forget = qScopeGuard([&] { m_forms.remove(className); });
    dialog->showModal();
}

void Workspace::bringForward(Form *form)
{
    if (QMdiSubWindow *frame = frameOf(form)) {
        // Restores a minimised frame first, so that the position is worked out from its normal
        // size.
        frame->showNormal();
        frame->move(mdiChildPosition(window()->screen()->geometry().width(), window()->height(), frame->size()));
        frame->raise();
        setActiveSubWindow(frame);
    } else if (m_pages->indexOf(form) >= 0) {
        // With a frame still active, formInFront would go on naming that frame's form instead of
        // this page.
        setActiveSubWindow(nullptr);
        m_pages->setCurrentWidget(form);
    }
    focusInside(form);
}

} // namespace quvex

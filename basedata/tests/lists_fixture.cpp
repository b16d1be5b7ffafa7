/*
 * Enters texts by the gesture that suits the editor's kind: searching, ticking, picking or typing.
 * Entries are applied in order, so one may depend on those before it, and the same editor may
 * occur twice.
 */
#include "basedata/tests/lists_fixture.h"

#include "platform/ui/editors.h"

namespace quvex::test {

Window &ListsTest::fill(Window &window, const Entries &entries)
{
    for (const auto &[name, text] : entries) {
        const Editor *editor = window.find<Editor>(name);
        const auto *combo = dynamic_cast<const Combo *>(editor);
        if (editor->kind() == Editor::Kind::ButtonEdit) {
            // The script must be waiting before the side button opens the dialog.
            desktop.onDialog([wanted = text](Window &dialog) {
                dialog.type("edtSearch", wanted).enter("edtSearch").press("btnOK");
            });
            window.pressSideButton(name);
        } else if (editor->kind() == Editor::Kind::Check) {
            // Whatever text is given ticks the box; an empty one clears it.
            window.tick(name, !text.isEmpty());
        } else if (editor->kind() == Editor::Kind::CheckCombo || editor->kind() == Editor::Kind::Lookup
                   || (combo && combo->lineEdit()->isReadOnly())) {
            window.pick(name, text);
        } else {
            window.type(name, text);
        }
    }
    return window;
}

} // namespace quvex::test

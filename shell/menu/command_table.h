#pragma once

#include <QList>
#include <QString>

namespace quvex {

/// One entry of the main menu: a command ("OP_01"), a top menu ("OP") or a nested menu ("BS01").
struct Command
{
    enum Flag : unsigned {
        NewGroup = 1 << 0,   ///< A separator stands before it.
        Free = 1 << 1,       ///< Everybody may use it: no grant is checked and no use is logged.
        BillEditor = 1 << 2, ///< The catalogue records its form class, by which the workflow finds its flows.
        AsPage = 1 << 3,     ///< Always a docked page, whatever the user's setting.
        AsModal = 1 << 4,    ///< Always a dialog.
        Tagged = 1 << 5,     ///< Its form, which another command opens too, gets the Tag 1.
    };

    QString code;
    QString caption;
    QString parent;    ///< The code of its menu; empty for a top menu.
    QString formClass; ///< Empty for menus and for the commands that the main window carries out itself.
    unsigned flags = 0;

    bool is(Flag flag) const { return (flags & flag) != 0; }
    bool isMenu() const { return !code.contains(u'_'); }

    /// The caption without its access key: "员工信息".
    QString name() const;
    /// The names from the top menu down: "基础信息-客户相关-销售员管理".
    QString path() const;
    /// What the menu catalogue holds as its form class.
    QString catalogueClass() const { return is(BillEditor) ? formClass : QString(); }
};

/// The whole menu in its order, each menu before its entries. The menus, the catalogue and the first grants of an
/// installation are all made from it.
const QList<Command> &commandTable();

/// The entry with this code, or null.
const Command *findCommand(const QString &code);

} // namespace quvex

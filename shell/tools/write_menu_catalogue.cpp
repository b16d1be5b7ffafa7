// Run by the build: writes the script with which "quvex-server init" fills the menu catalogue of a new installation,
// so that the server needs nothing of the client.

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "shell/menu/command_table.h"

#include <QStringList>

#include <iostream>

using namespace quvex;

namespace {

QString catalogueScript()
{
    QStringList rows;
    for (const Command &command : commandTable()) {
        if (!command.isMenu()) {
            rows << QString("    ('%1', '%2', '%3', '%4', 1, '管理员')")
                        .arg(command.code, command.name(), command.path(), command.catalogueClass());
        }
    }
    return "INSERT INTO SS_Menu_List (MenuCode, MenuName, FormPath, FormClass, CreateId, CreateBy) VALUES\n"
           + rows.join(",\n") + ";\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "Usage: write_menu_catalogue FILE\n";
        return 2;
    }
    try {
        writeFile(QString::fromLocal8Bit(argv[1]), catalogueScript().toUtf8());
    } catch (const Error &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

#pragma once

#include "shell/menu/command_table.h"

namespace quvex::test {

/// The menu codes, for a test that takes each window as its parameter.
inline std::vector<std::string> commandsWhere(bool (*wanted)(const Command &))
{
    std::vector<std::string> codes;
    for (const Command &command : commandTable()) {
        if (wanted(command))
            codes.push_back(command.code.toStdString());
    }
    return codes;
}

inline std::vector<std::string> commandsWithWindows()
{
    return commandsWhere([](const Command &command) { return !command.formClass.isEmpty(); });
}

/// The entry windows of bills.
inline std::vector<std::string> billEditors()
{
    return commandsWhere([](const Command &command) { return bool(command.flags & Command::BillEditor); });
}

} // namespace quvex::test

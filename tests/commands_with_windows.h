#pragma once

#include "shell/menu/command_table.h"

namespace quvex::test {

/// The menu codes, for a test that takes each window as its parameter.
inline std::vector<std::string> commandsWithWindows()
{
    std::vector<std::string> codes;
    for (const Command &command : commandTable()) {
        if (!command.formClass.isEmpty())
            codes.push_back(command.code.toStdString());
    }
    return codes;
}

} // namespace quvex::test

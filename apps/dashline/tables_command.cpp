/*
 * Runs the data tables check, first moving the resource root when a folder is given.
 */
#include "tables_command.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "data/tables_check.h"
#include "error_line.h"
#include "platform/resources/resources.h"

namespace app {

int RunTablesCheck(const std::string& resources) {
    if (!resources.empty()) {
        std::error_code ec;
        // With `ec`, a path that cannot be examined counts as not found instead of throwing.
        if (!std::filesystem::is_directory(std::filesystem::path(resources) / "Json", ec)) {
            ErrorLine("resources folder not found (no Json/ inside): " + resources);
            return 2;
        }
        platform::Resources::SetRoot(resources);
    }
    return game::TablesCheck::Run(std::cout);
}

}  // namespace app

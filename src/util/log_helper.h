#pragma once
// Developer logging with categories. A category is logged when it is not suppressed and either
// "root" or the category itself is enabled; initially only "root" is, so everything is logged.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class LogHelper {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Logs only when CanLogging(logType).
    static void Log(std::string_view logType, std::string_view message);

    static bool CanLogging(std::string_view logType);

    // Enabled categories, initially {"root"}.
    static std::vector<std::string>& loggerProperties();
    // Suppressed categories, initially empty; they win over enabled ones.
    static std::vector<std::string>& exceptloggerProperties();
    // Both lists back to their initial content.
    static void ResetFilters();
};

}  // namespace game

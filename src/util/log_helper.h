#pragma once
// Developer logging with categories. A category is logged when it is not suppressed and either
// "root" or the category itself is enabled; initially only "root" is, so everything is logged.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math_types.h"

namespace platform {
class SceneObject;
}

namespace game {

class LogHelper {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // The same about an object: its name follows the message, so the line says what it was about.
    static void Log(std::string_view message, const platform::SceneObject* context);
    static void LogWarning(std::string_view message, const platform::SceneObject* context);
    static void LogError(std::string_view message, const platform::SceneObject* context);
    // Logs only when CanLogging(logType).
    static void Log(std::string_view logType, std::string_view message);

    static bool CanLogging(std::string_view logType);

    // Enabled categories, initially {"root"}.
    static std::vector<std::string>& loggerProperties();
    // Suppressed categories, initially empty; they win over enabled ones.
    static std::vector<std::string>& exceptloggerProperties();
    // Both lists back to their initial content.
    static void ResetFilters();

    // A development build (assertions on), as opposed to a release build.
    static bool isDebugBuild();
    // Lines in the world on the debug overlay, for `duration` seconds (0: this frame); there is
    // no depth test, whatever `depthTest` says.
    static void DrawLine(const platform::Vector3& start, const platform::Vector3& end,
                         const platform::Color& color, float duration = 0, bool depthTest = true);
    static void DrawRay(const platform::Vector3& start, const platform::Vector3& dir,
                        const platform::Color& color, float duration = 0, bool depthTest = true);
};

}  // namespace game

/*
 * Forwards developer messages and debug lines to the platform. The overloads taking an object
 * build one text with About and pass it to the plain overloads, which print unconditionally. Only
 * the overload taking a category asks CanLogging first, and that answer comes from two lists
 * shared by the whole program, which callers can edit through the returned references.
 */
#include "util/log_helper.h"

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/render/debug_draw.h"
#include "platform/scene/scene_object.h"

namespace game {
namespace {

bool LogListHas(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string About(std::string_view message, const platform::SceneObject* context) {
    std::string line(message);
    if (context) line += " (" + context->name() + ")";
    return line;
}

}  // namespace

void LogHelper::Log(std::string_view message, const platform::SceneObject* context) {
    Log(About(message, context));
}
void LogHelper::LogWarning(std::string_view message, const platform::SceneObject* context) {
    LogWarning(About(message, context));
}
void LogHelper::LogError(std::string_view message, const platform::SceneObject* context) {
    LogError(About(message, context));
}

// NDEBUG is read when this source is compiled, so callers built with other settings get the same
// answer.
bool LogHelper::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void LogHelper::DrawLine(const platform::Vector3& start, const platform::Vector3& end,
                         const platform::Color& color, float duration, bool depthTest) {
    platform::DebugDraw::DrawLine(start, end, color, duration, depthTest);
}

void LogHelper::DrawRay(const platform::Vector3& start, const platform::Vector3& dir,
                        const platform::Color& color, float duration, bool depthTest) {
    platform::DebugDraw::DrawRay(start, dir, color, duration, depthTest);
}

std::vector<std::string>& LogHelper::loggerProperties() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::vector<std::string> list{"root"};
    return list;
}

std::vector<std::string>& LogHelper::exceptloggerProperties() {
    static std::vector<std::string> list;
    return list;
}

void LogHelper::ResetFilters() {
    loggerProperties() = {"root"};
    exceptloggerProperties().clear();
}

bool LogHelper::CanLogging(std::string_view logType) {
    // Suppression is tested first. With "root" enabled and "net" suppressed, "net" is refused and
    // "ui" passes; to let only "ui" through, "root" must leave the enabled list.
    if (LogListHas(exceptloggerProperties(), logType)) return false;
    return LogListHas(loggerProperties(), "root") || LogListHas(loggerProperties(), logType);
}

void LogHelper::Log(std::string_view message) {
    platform::Debug::Log(message);
}
void LogHelper::LogWarning(std::string_view message) {
    platform::Debug::LogWarning(message);
}
void LogHelper::LogError(std::string_view message) {
    platform::Debug::LogError(message);
}

// A string as second argument selects this overload, and the first is then the category, not the
// message.
void LogHelper::Log(std::string_view logType, std::string_view message) {
    if (CanLogging(logType)) platform::Debug::Log(message);
}

}  // namespace game

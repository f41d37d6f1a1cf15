#include "util/log_helper.h"

#include <algorithm>

#include "platform/app/debug.h"

namespace game {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

std::vector<std::string>& LogHelper::loggerProperties() {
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
    if (Contains(exceptloggerProperties(), logType)) return false;
    return Contains(loggerProperties(), "root") || Contains(loggerProperties(), logType);
}

void LogHelper::Log(std::string_view message) { platform::Debug::Log(message); }
void LogHelper::LogWarning(std::string_view message) { platform::Debug::LogWarning(message); }
void LogHelper::LogError(std::string_view message) { platform::Debug::LogError(message); }

void LogHelper::Log(std::string_view logType, std::string_view message) {
    if (CanLogging(logType)) platform::Debug::Log(message);
}

}  // namespace game

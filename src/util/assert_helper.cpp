/*
 * Reports failed checks as error lines and lets the caller carry on; Assert logs through
 * AssertFail first and then asks for the pause.
 */
#include "util/assert_helper.h"

#include <string>

#include "platform/app/debug.h"
#include "util/common_util.h"

namespace game {

void AssertHelper::Assert(bool isAssumeThisIsTrue, std::string_view message) {
    if (isAssumeThisIsTrue) return;
    AssertFail(message);
    CommonUtil::EditorPause();
}

void AssertHelper::Assert(bool isAssumeThisIsTrue) {
    Assert(isAssumeThisIsTrue, "False");
}

void AssertHelper::AssertFail(std::string_view msg) {
    platform::Debug::LogError(std::string("Assert Failed! ").append(msg));
}

}  // namespace game

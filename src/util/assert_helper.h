#pragma once
// Soft assertions for development checks that must not stop the game: a failure is one error
// line, "Assert Failed! " and the message. (DASH_ASSERT is for our own bugs and aborts.)

#include <string_view>

namespace game {

class AssertHelper {
  public:
    // On false: logs the failure, then asks for the development pause.
    static void Assert(bool isAssumeThisIsTrue, std::string_view message);
    // The same with the message "False".
    static void Assert(bool isAssumeThisIsTrue);
    // Logs the failure; no pause.
    static void AssertFail(std::string_view msg);
};

}  // namespace game

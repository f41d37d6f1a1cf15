// The save writer's queue: a job that throws is logged and the queue goes on writing.
#include "platform/store/write_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/debug.h"

namespace {

TEST(WriteQueueTest, AJobThatThrowsIsLoggedAndTheNextJobStillRuns) {
    // Runs the same checks in both modes, as the exception is thrown on a different thread in
    // each.
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "on its own thread" : "on the caller's thread");
        std::vector<std::string> errors;
        platform::Debug::SetSink([&](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
        });
        bool ran = false;
        {
            platform::WriteQueue queue(threaded);
            queue.Submit([] { throw std::runtime_error("disk on fire"); });
            // A job that throws must still count as finished, so that Wait returns and busy()
            // reads false.
            queue.Wait();
            EXPECT_FALSE(queue.busy());
            queue.Submit([&] { ran = true; });
            queue.Wait();
        }
        // The sink holds errors by reference, so it is removed before that vector goes out of
        // scope at the end of the pass.
        platform::Debug::SetSink(nullptr);
        EXPECT_TRUE(ran) << "the queue stopped after the failed job";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("disk on fire"), std::string::npos) << errors[0];
    }
}

}  // namespace

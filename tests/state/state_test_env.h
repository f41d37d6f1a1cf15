#pragma once
// What every player-state test needs: the small fixture tables of tests/fixtures/state, an
// in-memory settings store as the current one, a world (the resource manager and the game
// manager are scene-object singletons), a clock the test sets, and the log lines written.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"

namespace state_test {

// The injected wall clock, in Unix microseconds.
inline int64_t g_nowMicros = 1'700'000'000'000'000;
inline int64_t FakeClock() {
    return g_nowMicros;
}
inline void AdvanceClock(double seconds) {
    g_nowMicros += static_cast<int64_t>(seconds * 1e6);
}

class StateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Resources::SetRoot(std::string(DASHLINE_FIXTURES_DIR) + "/state");
        // A scene change (using another arena) reloads the game scene.
        platform::World::RegisterScene("GameScene",
                                       [](platform::World& w) { w.CreateObject("GameScene"); });
        platform::SettingsStore::SetCurrent(&store);
        platform::DateTime::SetClock(&FakeClock);
        platform::Time::Reset();
        platform::Random::Seed(7);
        game::TimeMgr::Reset();
        game::GameMgr::Quited = false;
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
            lines.emplace_back(line);
        });
        NewWorld();
    }
    void TearDown() override {
        world.reset();
        platform::Debug::SetSink(nullptr);
        platform::DateTime::SetClock(nullptr);
        platform::SettingsStore::SetCurrent(nullptr);
    }

    // A fresh process on the same store: the old world (and every singleton in it) goes first.
    void NewWorld() {
        world.reset();
        world = std::make_unique<platform::World>();
    }
    // One frame of `sec` seconds.
    void Step(double sec = 1.0 / 60) { world->Step(sec); }

    platform::SettingsStore store;  // declared first: outlives the world and its quit saves
    std::unique_ptr<platform::World> world;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

}  // namespace state_test

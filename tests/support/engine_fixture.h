// A test engine on a fake clock: frames of a fixed step, scenes built in code, the log
// captured, and a fresh game session.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/code_scene_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/game_session.h"

namespace lakerace::testing {

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture() : engine_(clock_) {
        auto source = std::make_unique<CodeSceneSource>();
        source_ = source.get();
        engine_.scenes().set_source(std::move(source));
    }

    // Registers scene `name` in the build list, built by `build`.
    void add_scene(const std::string& name, CodeSceneSource::Builder build) {
        source_->add_scene(name, std::move(build));
        build_list_.push_back(name);
        engine_.scenes().set_build_list(build_list_);
    }

    // Advances the fake clock by `dt` and runs one frame.
    void frame(double dt = kFrame) {
        clock_.advance(dt);
        engine_.run_frame();
    }
    void frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i)
            frame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    void run_for(double seconds, double dt = kFrame) {
        frames(static_cast<int>(std::llround(seconds / dt)), dt);
    }

    Scene& active_scene() { return *engine_.scenes().active(); }
    // The game session of this engine: fresh for each test.
    GameSession& session() { return GameSession::of(engine_.services()); }

    ScopedLogCapture log_;
    FakeClock clock_;
    Engine engine_;
    CodeSceneSource* source_ = nullptr;
    std::vector<std::string> build_list_;
};

}  // namespace lakerace::testing

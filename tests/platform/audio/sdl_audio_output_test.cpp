// A machine without a usable sound device: the game says so in one line and plays silent, and
// what the sound system prints on the way goes to the log instead of the terminal.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/core/log.h"
#include "support/stderr_file.h"

namespace lakerace {
namespace {

bool sdl_has_audio_driver(const std::string& name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        if (name == SDL_GetAudioDriver(i))
            return true;
    }
    return false;
}

TEST(SdlAudioOutputTest, WithoutASoundDeviceOneLineSaysSoAndTheSoundSystemsNoiseGoesToTheLog) {
    // ALSA asked for a device no machine has complains on stderr, as it does without a card.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "lakerace_no_such_device", 1);
    testing::StderrFile stderr_file;
    ScopedLogCapture log;
    std::ostringstream terminal;
    std::unique_ptr<SdlAudioOutput> output =
        SdlAudioOutput::open(std::make_shared<Mixer>(), terminal);
    ::unsetenv("AUDIODEV");
    ::unsetenv("SDL_AUDIODRIVER");

    EXPECT_EQ(output, nullptr);
    const std::string said = terminal.str();
    EXPECT_NE(said.find("; playing silent\n"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line: " << said;
    EXPECT_EQ(stderr_file.text(), "");
    auto logged = [&](std::string_view start) {
        return std::ranges::any_of(
            log.sink().lines(), [&](const LogLine& line) { return line.text.starts_with(start); });
    };
    EXPECT_TRUE(log.sink().contains(said.substr(0, said.size() - 1)));
    if (sdl_has_audio_driver("alsa")) {
        EXPECT_TRUE(logged("sound: ALSA lib")) << "ALSA's lines are not in the log";
    }
}

}  // namespace
}  // namespace lakerace

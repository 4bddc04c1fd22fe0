// The device commands of the scenario language, run against the fake phone directly.
#include <gtest/gtest.h>

#include <memory>

#include "platform/script/device_script_commands.h"
#include "platform/device/build_version_class.h"
#include "platform/device/fake_device_services.h"
#include "platform/device/java_bridge_error.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_runner.h"

namespace lakerace {
namespace {

class DeviceScriptCommandsTest : public ::testing::Test {
  protected:
    // The commands find the fake through the engine's services when they run, not when they are
    // registered; the last test depends on this by swapping the service afterwards.
    DeviceScriptCommandsTest() {
        register_device_script_commands(commands_);
        engine_.services().provide<FakeDeviceServices>(device_);
    }

    Status run(const std::string& text) { return runner_.run_text(text, "device.script"); }
    // The level is read through the fake's Java class, so a scripted bridge failure comes out here
    // as an exception.
    int api_level() const {
        return device_->open_java_class(kBuildVersionClassName)->get_static_int(kSdkIntFieldName);
    }

    // Members are built in this order and several take earlier ones: the engine needs the clock,
    // the context needs engine, clock, prefs and log, and the runner needs commands and context.
    FakeClock clock_;
    Engine engine_{clock_};
    MemoryPrefsStore prefs_;
    ScopedLogCapture log_;
    ScriptContext context_{engine_, clock_, prefs_, log_.sink()};
    ScriptCommands commands_;
    ScriptRunner runner_{commands_, context_};
    std::shared_ptr<FakeDeviceServices> device_ = std::make_shared<FakeDeviceServices>();
};

TEST_F(DeviceScriptCommandsTest, SetUpCommandsReachTheFakePhone) {
    // One script line is one command, and quotes keep "Slow Phone" a single argument.
    ASSERT_TRUE(run("device reachability 1\ndevice model \"Slow Phone\"\ndevice memory 512\n"
                    "device api-level 27\n")
                    .ok());
    EXPECT_EQ(device_->internet_reachability(), NetworkReachability::kViaCarrierDataNetwork);
    EXPECT_EQ(device_->device_model(), "Slow Phone");
    EXPECT_EQ(device_->system_memory_mb(), 512);
    EXPECT_EQ(api_level(), 27);

    // With "fails" and a message in place of a number, the next read of the level throws, even
    // though 27 was set before.
    ASSERT_TRUE(run("device reachability 0\ndevice api-level fails \"no bridge\"\n").ok());
    EXPECT_EQ(device_->internet_reachability(), NetworkReachability::kNotReachable);
    EXPECT_THROW(api_level(), JavaBridgeError);
}

TEST_F(DeviceScriptCommandsTest, ExpectationsReadWhatTheGameAskedOfThePhone) {
    // With no addresses after it, "expect links" asks that no link has been opened.
    EXPECT_TRUE(run("expect links\nexpect screen may sleep\n").ok());
    EXPECT_EQ(run("expect screen awake\n").message(),
              "device.script:1: expected the screen kept awake, found it allowed to sleep");

    // From here the test plays the game's part and calls the device directly; the script only
    // looks at the outcome.
    device_->keep_screen_awake(true);
    ASSERT_TRUE(device_->open_url("https://store.example.com/a").ok());
    ASSERT_TRUE(device_->open_url("https://store.example.com/b").ok());
    EXPECT_TRUE(run("expect screen awake\n"
                    "expect links https://store.example.com/a https://store.example.com/b\n")
                    .ok());
    // The order of opening counts: the same two links the other way round are refused, and the
    // message lists both orders.
    EXPECT_EQ(
        run("expect links https://store.example.com/b https://store.example.com/a\n").message(),
        "device.script:1: expected the links opened to be \"https://store.example.com/b\", "
        "\"https://store.example.com/a\", found \"https://store.example.com/a\", "
        "\"https://store.example.com/b\"");
}

TEST_F(DeviceScriptCommandsTest, WithoutTheFakePhoneEveryCommandSaysSo) {
    // Providing null takes the service's place in the engine, while device_ still keeps the fake
    // itself alive.
    engine_.services().provide<FakeDeviceServices>(nullptr);
    EXPECT_EQ(run("device model X\n").message(),
              "device.script:1: the device commands need the scripted device services");
}

}  // namespace
}  // namespace lakerace

/*
 * Checks that the fake device services behave like a device where callers can notice: the API
 * level is read through a class handle that must be released, and links pass the https rule before
 * they are recorded. The tests set the fake up, act on it as a caller would, then look at its
 * counters and records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/build_version_class.h"
#include "platform/device/fake_device_services.h"
#include "platform/device/java_bridge_error.h"

namespace lakerace {
namespace {

// How a caller reads the API level: the class is released when the read throws too.
int read_sdk_int(DeviceServices& device) {
    // The handle is a local, so leaving the function releases it both on return and when the next
    // line throws.
    auto build_version = device.open_java_class(kBuildVersionClassName);
    return build_version->get_static_int(kSdkIntFieldName);
}

TEST(FakeDevice, ApiLevelReadCanBeMadeToFailAndTheClassIsReleasedEitherWay) {
    FakeDeviceServices device;
    device.set_api_level(27);
    EXPECT_EQ(read_sdk_int(device), 27);
    EXPECT_EQ(device.open_java_classes(), 0);

    device.fail_api_level_read("JNI detached");
    try {
        read_sdk_int(device);
        // This records a failure without throwing, so the handler below cannot mistake it for the
        // expected error.
        ADD_FAILURE() << "the read did not fail";
    } catch (const JavaBridgeError& error) {
        EXPECT_STREQ(error.what(), "reading android.os.Build$VERSION.SDK_INT failed: JNI detached");
    }
    EXPECT_EQ(device.open_java_classes(), 0);

    // Setting a level also ends the failure asked for earlier; otherwise this read would throw
    // again.
    device.set_api_level(28);
    EXPECT_EQ(read_sdk_int(device), 28);
}

TEST(FakeDevice, RecordsAcceptedLinksOnlyAndTheScreenSetting) {
    FakeDeviceServices device;
    EXPECT_TRUE(device.open_url("https://example.com/a").ok());
    EXPECT_FALSE(device.open_url("http://example.com/b").ok());
    EXPECT_TRUE(device.open_url("https://example.com/c").ok());
    // The refused link in the middle leaves no entry, and the accepted ones keep their order.
    EXPECT_THAT(device.opened_links(),
                ::testing::ElementsAre("https://example.com/a", "https://example.com/c"));

    EXPECT_FALSE(device.screen_kept_awake());
    device.keep_screen_awake(true);
    EXPECT_TRUE(device.screen_kept_awake());
}

}  // namespace
}  // namespace lakerace

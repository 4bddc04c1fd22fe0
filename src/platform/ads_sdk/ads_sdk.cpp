#include "platform/ads_sdk/ads_sdk.h"

#include <stdexcept>

#include "platform/ads_sdk/ads_sdk_core.h"

namespace lakerace {
namespace {

AdsSdkSettings checked(AdsSdkSettings settings) {
    if (Status status = settings.validate(); !status.ok())
        throw std::invalid_argument(status.message());
    return settings;
}

}  // namespace

AdsSdk::AdsSdk(MainThreadExecutor& main_thread_executor, AdsSdkSettings settings)
    : main_thread_executor_(main_thread_executor),
      core_(std::make_shared<AdsSdkCore>(checked(std::move(settings)))) {}

AdsSdk::~AdsSdk() {
    // Stop the thread before letting go of the core: a receiver that briefly holds the core
    // through an ad handle must never be the one to destroy it, on the thread being stopped.
    core_->loop().stop();
}

void AdsSdk::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    core_->initialize(std::move(on_complete));
}

ScreenState AdsSdk::screen() const {
    return core_->screen();
}

bool AdsSdk::close_full_screen_ad() {
    return core_->close_full_screen_ad();
}

}  // namespace lakerace

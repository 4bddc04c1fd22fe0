/*
 * Scripts the local SDK's checks by changing its private state under its own mutex, the one its
 * workers and pump() read that state under.
 */
#include "platform/analytics_sdk/local/analytics_sdk_test_control.h"

namespace lakerace {

void AnalyticsSdkTestControl::set_check_outcome(std::optional<DependencyStatus> outcome) {
    std::lock_guard lock(sdk_.mutex_);
    sdk_.forced_outcome_ = outcome;
}

void AnalyticsSdkTestControl::hold_checks() {
    std::lock_guard lock(sdk_.mutex_);
    sdk_.held_ = true;
}

void AnalyticsSdkTestControl::release_checks() {
    {
        std::lock_guard lock(sdk_.mutex_);
        sdk_.held_ = false;
    }
    sdk_.changed_.notify_all();
}

void AnalyticsSdkTestControl::wait_for_checks() {
    // With no worker threads nobody else would finish the queued checks, and the wait below would
    // block this thread for good.
    sdk_.pump();
    std::unique_lock lock(sdk_.mutex_);
    sdk_.changed_.wait(lock, [this] { return sdk_.checks_running_ == 0; });
}

int AnalyticsSdkTestControl::checks_started() const {
    std::lock_guard lock(sdk_.mutex_);
    return sdk_.checks_started_;
}

}  // namespace lakerace

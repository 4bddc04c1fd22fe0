/*
 * Keeps one handler across scenes and enables analytics in two steps: starting the component
 * launches the SDK's dependency check, and the check's callback sets the flag that event sending
 * tests. Until then events are dropped, not queued.
 */
#include "analytics/analytics_handler.h"

#include <fmt/format.h>

#include "platform/analytics_sdk/analytics_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/device_services.h"

namespace lakerace {

void AnalyticsHandler::on_create() {
    if (instance) {
        object().destroy();
        return;
    }
    instance = this;
    engine().scenes().keep_across_switches(object());
}

void AnalyticsHandler::on_start() {
    InitAnalytics();
}

void AnalyticsHandler::InitAnalytics() {
    if (dependency_check_.started())
        return;
    NetworkReachability reachability =
        engine().services().get<DeviceServices>().internet_reachability();
    // Only these two answers count as online. On any other, dependency_check_ stays unstarted, so
    // the guard above does not block a later call.
    if (reachability != NetworkReachability::kViaCarrierDataNetwork &&
        reachability != NetworkReachability::kViaLocalAreaNetwork)
        return;
    AnalyticsSdk& sdk = engine().services().get<AnalyticsSdk>();
    dependency_check_ = sdk.check_dependencies(
        [this, &sdk](DependencyStatus status) { on_dependencies_checked(sdk, status); });
}

void AnalyticsHandler::on_dependencies_checked(AnalyticsSdk& sdk, DependencyStatus status) {
    if (status != DependencyStatus::kAvailable) {
        debug_log::error(fmt::format("Could not resolve all Mervane dependencies: {0}",
                                     dependency_status_name(status)));
        return;
    }
    (void)sdk.default_app();
    // Collection goes on before the flag is set, so an event that passes the test in _SendEvents
    // finds collection already enabled.
    sdk.set_collection_enabled(true);
    isAnalyticsEnabled.store(true);
}

void AnalyticsHandler::_SendEvents(const std::string& _event) {
    if (isAnalyticsEnabled.load())
        engine().services().get<AnalyticsSdk>().log_event(_event);
}

}  // namespace lakerace

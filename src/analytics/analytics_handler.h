// The one analytics handler of the run: it initialises the analytics SDK once, when the device
// is online at start, and forwards the event names scene hooks send it. It survives scene
// switches; a copy created by a later scene load removes itself.
#pragma once

#include <atomic>
#include <string>

#include "platform/analytics_sdk/dependency_check.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class AnalyticsSdk;

class AnalyticsHandler : public Component {
  public:
    // The handler in charge; empty until the first one is created, never cleared.
    static inline Handle<AnalyticsHandler> instance;

    // Set once, from false to true, by the SDK's completion callback on its worker thread and
    // read by `_SendEvents` on the main thread.
    std::atomic<bool> isAnalyticsEnabled{false};

    // Starts the SDK's dependency check when the internet is reachable; returns at once. No
    // later retry: a run that starts offline never enables analytics. The SDK initialises once
    // per run, so a call after a check has started does nothing.
    void InitAnalytics();
    // Logs the event `_event`, without parameters, once analytics is enabled; drops it before.
    void _SendEvents(const std::string& _event);

  protected:
    void on_create() override;
    void on_start() override;

  private:
    // Runs on the SDK's worker thread.
    void on_dependencies_checked(AnalyticsSdk& sdk, DependencyStatus status);

    // Declared last: dropping it waits for a running callback, which still uses the flag.
    DependencyCheck dependency_check_;
};

}  // namespace lakerace

// The analytics SDK the game reports named events through: a dependency check that completes on
// a worker thread, the default app instance, the collection switch and event logging. Provided
// through `engine.services().get<AnalyticsSdk>()`; every call is safe from any thread.
#pragma once

#include <string_view>

#include "platform/analytics_sdk/analytics_app.h"
#include "platform/analytics_sdk/dependency_check.h"

namespace lakerace {

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    // Starts the dependency check and returns at once; `on_done` runs on a worker thread with
    // the outcome, unless the returned check has been dropped by then.
    virtual DependencyCheck check_dependencies(DependencyCheck::Continuation on_done) = 0;
    virtual const AnalyticsApp& default_app() = 0;
    virtual void set_collection_enabled(bool enabled) = 0;
    // Records one event by name, without parameters. Dropped until a check has reported the
    // SDK available and while collection is off.
    virtual void log_event(std::string_view name) = 0;
};

}  // namespace lakerace

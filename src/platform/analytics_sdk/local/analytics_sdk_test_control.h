// The scriptable side of the local analytics SDK, for tests and the scenario runner: chooses
// the outcome of its dependency checks, holds them back and waits for them. Holds a reference:
// the SDK must outlive it.
#pragma once

#include <optional>

#include "platform/analytics_sdk/dependency_status.h"
#include "platform/analytics_sdk/local/local_analytics_sdk.h"

namespace lakerace {

class AnalyticsSdkTestControl {
  public:
    explicit AnalyticsSdkTestControl(LocalAnalyticsSdk& sdk) : sdk_(sdk) {}

    // Checks complete with `outcome` instead of looking at the disk (nullopt: look again).
    void set_check_outcome(std::optional<DependencyStatus> outcome);
    // Checks started while held wait on their worker until released.
    void hold_checks();
    void release_checks();
    // Blocks until every check started so far has completed and its continuation returned
    // (without worker threads, runs them). Release held checks first.
    void wait_for_checks();
    int checks_started() const;

  private:
    LocalAnalyticsSdk& sdk_;
};

}  // namespace lakerace

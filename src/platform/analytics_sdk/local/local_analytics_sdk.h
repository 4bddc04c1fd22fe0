// The analytics SDK of this game: events go to a local JSON Lines file in the user's data
// directory (one line per event: timestamp, event name, session id). Each dependency check runs
// on a worker thread of its own, or, without threads, on the thread that pumps the SDK; tests
// and scripts choose its outcome and hold it back through AnalyticsSdkTestControl.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/analytics_sdk/analytics_sdk.h"
#include "platform/analytics_sdk/local/event_log_file.h"
#include "platform/analytics_sdk/local/local_analytics_options.h"

namespace lakerace {

class LocalAnalyticsSdk final : public AnalyticsSdk {
  public:
    explicit LocalAnalyticsSdk(LocalAnalyticsOptions options);
    // Abandons held checks (their continuations never run) and joins every worker.
    ~LocalAnalyticsSdk() override;
    LocalAnalyticsSdk(const LocalAnalyticsSdk&) = delete;
    LocalAnalyticsSdk& operator=(const LocalAnalyticsSdk&) = delete;

    // Available when the options name a data directory and an app id and the events file can
    // be opened for appending.
    DependencyCheck check_dependencies(DependencyCheck::Continuation on_done) override;
    const AnalyticsApp& default_app() override;
    void set_collection_enabled(bool enabled) override;
    // A failed write is logged and the event is lost; the next event tries again.
    void log_event(std::string_view name) override;
    // Without worker threads, runs the checks started so far and not held back, on the caller;
    // else nothing.
    void pump();

    const std::string& session_id() const { return session_id_; }
    std::filesystem::path events_path() const { return file_.path(); }

  private:
    friend class AnalyticsSdkTestControl;

    void run_check(DependencyCheck::Completer completer);
    void finish_check(DependencyCheck::Completer completer, std::optional<DependencyStatus> forced);
    DependencyStatus look_at_configuration();

    const LocalAnalyticsOptions options_;
    const AnalyticsApp app_;
    const std::string session_id_;
    std::atomic<bool> collection_enabled_{false};
    std::atomic<bool> available_{false};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<DependencyStatus> forced_outcome_;
    bool held_ = false;
    bool shutting_down_ = false;
    int checks_started_ = 0;
    int checks_running_ = 0;
    std::vector<std::thread> workers_;
    std::vector<DependencyCheck::Completer> waiting_checks_;  // without worker threads

    std::mutex file_mutex_;
    EventLogFile file_;
};

}  // namespace lakerace

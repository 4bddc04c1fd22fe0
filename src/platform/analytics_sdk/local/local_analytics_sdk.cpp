/*
 * Runs dependency checks and, once one has reported the SDK available, writes events as JSON
 * lines. A check goes to a worker of its own or to a queue that pump() empties; both paths end in
 * finish_check(), which opens the gate log_event() tests. mutex_ guards the bookkeeping of checks
 * and file_mutex_ the events file. Neither is held while a continuation runs, so a continuation
 * may call back into the SDK.
 */
#include "platform/analytics_sdk/local/local_analytics_sdk.h"

#include <ctime>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace lakerace {

namespace {

std::string random_session_id() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    std::string id;
    // Two hex digits per byte, zero-padded (10 gives "0a"), so the id always has 32 characters.
    for (int i = 0; i < 16; ++i)
        id += fmt::format("{:02x}", byte(device));
    return id;
}

std::string utc_timestamp_now() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm utc{};
    // The reentrant form, because events may be logged from several threads at once and gmtime
    // shares one buffer.
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       static_cast<int>(millis.count()));
}

}  // namespace

// app_, session_id_ and file_ read options_, not the moved-from parameter, so options_ must stay
// declared ahead of them.
LocalAnalyticsSdk::LocalAnalyticsSdk(LocalAnalyticsOptions options)
    : options_(std::move(options)),
      app_{.name = "default", .app_id = options_.app_id},
      session_id_(options_.session_id.empty() ? random_session_id() : options_.session_id),
      file_(options_.data_dir / "analytics" / "events.jsonl", options_.max_file_bytes,
            options_.kept_files) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    // Both lists are taken out under the lock but the joins happen after it, since a worker needs
    // mutex_ to leave run_check(). Checks still queued are never completed; a worker already past
    // its wait finishes its check, continuation included, before join() returns.
    std::vector<std::thread> workers;
    std::vector<DependencyCheck::Completer> waiting;
    {
        std::lock_guard lock(mutex_);
        shutting_down_ = true;
        held_ = false;
        // No worker starts once shutting_down_ is set, so these are all of them.
        workers.swap(workers_);
        waiting.swap(waiting_checks_);
    }
    changed_.notify_all();
    for (auto& worker : workers)
        worker.join();
}

DependencyCheck LocalAnalyticsSdk::check_dependencies(DependencyCheck::Continuation on_done) {
    // Structured bindings are not moved implicitly on return, and a DependencyCheck cannot be
    // copied, hence the explicit std::move below.
    auto [check, completer] = DependencyCheck::start(std::move(on_done));
    std::lock_guard lock(mutex_);
    ++checks_started_;
    if (shutting_down_)
        return std::move(check);
    ++checks_running_;
    if (!options_.own_threads) {
        waiting_checks_.push_back(std::move(completer));
        return std::move(check);
    }
    workers_.emplace_back(
        [this, completer = std::move(completer)]() mutable { run_check(std::move(completer)); });
    // Counted before the worker exists; it cannot finish before this lock is let go.
    return std::move(check);
}

void LocalAnalyticsSdk::pump() {
    std::vector<DependencyCheck::Completer> due;
    std::optional<DependencyStatus> forced;
    {
        std::lock_guard lock(mutex_);
        if (held_ || shutting_down_)
            return;
        // Swapped out so the checks finish without the lock: a continuation that starts another
        // check adds it to the now empty list, for the next pump.
        due.swap(waiting_checks_);
        forced = forced_outcome_;
    }
    for (DependencyCheck::Completer& completer : due)
        finish_check(std::move(completer), forced);
}

void LocalAnalyticsSdk::run_check(DependencyCheck::Completer completer) {
    std::optional<DependencyStatus> forced;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !held_ || shutting_down_; });
        // Shutdown wins even when nothing was held: the check is counted off but its continuation
        // does not run.
        if (shutting_down_) {
            --checks_running_;
            changed_.notify_all();
            return;
        }
        forced = forced_outcome_;
    }
    finish_check(std::move(completer), forced);
}

void LocalAnalyticsSdk::finish_check(DependencyCheck::Completer completer,
                                     std::optional<DependencyStatus> forced) {
    // A forced outcome skips the disk entirely, so after a forced kAvailable the file is first
    // opened by log_event()'s append.
    DependencyStatus status = forced ? *forced : look_at_configuration();
    // Opened before complete(), so the continuation can already log events.
    if (status == DependencyStatus::kAvailable)
        available_.store(true);
    completer.complete(status);
    {
        std::lock_guard lock(mutex_);
        // Counted down only after the continuation has returned, which is what wait_for_checks()
        // relies on.
        --checks_running_;
    }
    changed_.notify_all();
}

DependencyStatus LocalAnalyticsSdk::look_at_configuration() {
    if (options_.data_dir.empty() || options_.app_id.empty())
        return DependencyStatus::kMissingConfiguration;
    std::lock_guard lock(file_mutex_);
    Status opened = file_.open();
    return opened.ok() ? DependencyStatus::kAvailable
                       : DependencyStatus::kUnwritableEventsDirectory;
}

const AnalyticsApp& LocalAnalyticsSdk::default_app() {
    return app_;
}

void LocalAnalyticsSdk::set_collection_enabled(bool enabled) {
    collection_enabled_.store(enabled);
}

void LocalAnalyticsSdk::log_event(std::string_view name) {
    if (!available_.load() || !collection_enabled_.load())
        return;
    // The ordered type keeps the keys as written here. The dump has no indentation and escapes
    // line breaks inside a name, so one event is always one line.
    nlohmann::ordered_json line = {
        {"timestamp", utc_timestamp_now()}, {"event", name}, {"session_id", session_id_}};
    // Event names are scene content: bytes that are not UTF-8 are replaced, not a crash.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The lambda lets go of file_mutex_ before a failure is logged. The directory can be empty
    // here when a forced outcome made the SDK available.
    Status written = [&] {
        // A relative path would land in whatever directory the game was started from.
        if (options_.data_dir.empty())
            return Status::failure("no data directory is configured");
        std::lock_guard lock(file_mutex_);
        return file_.append(text);
    }();
    if (!written.ok())
        debug_log::error(
            fmt::format("analytics event \"{}\" was lost: {}", name, written.message()));
}

}  // namespace lakerace

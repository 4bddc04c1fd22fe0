/*
 * Answers the game's device questions from settings first and the host second, and opens links by
 * spawning a separate program. A started opener goes into a list of children, and its outcome is
 * learned only when a later open_url, take_link_failures, wait or the destructor reaps it. Refused
 * links, failed starts and failed exits all pass through one function that logs them and queues
 * them until the caller takes them.
 */
#include "platform/device/desktop_device_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/build_version_class.h"
#include "platform/device/host_device_services.h"
#include "platform/device/host_info.h"
#include "platform/device/java_bridge_error.h"
#include "platform/device/link_rules.h"

// POSIX leaves this declaration to the program; open_url passes it on so the opener runs with the
// game's own environment.
extern char** environ;

namespace lakerace {

namespace {

// Why an opener that exited with `status` opened nothing.
std::string opener_failure(const std::string& program, int status) {
    // The exit status means something only for a process that exited by itself, so the signal case
    // has to come first.
    if (WIFSIGNALED(status))
        return fmt::format("\"{}\" was stopped by signal {}", program, WTERMSIG(status));
    const int code = WEXITSTATUS(status);
    // xdg-open's status when nothing on the machine can open the link.
    constexpr int kNoProgramFound = 3;
    if (code == kNoProgramFound)
        return fmt::format("\"{}\" found no web browser", program);
    return fmt::format("\"{}\" failed with exit status {}", program, code);
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(DesktopDeviceSettings settings)
    : settings_(std::move(settings)) {}

DesktopDeviceServices::~DesktopDeviceServices() {
    // Openers still running are left to finish on their own; init collects them after we exit.
    reap_openers();
}

NetworkReachability DesktopDeviceServices::internet_reachability() const {
    if (settings_.offline)
        return NetworkReachability::kNotReachable;
    // Presence decides, not value: an override equal to kNotReachable still wins over the host.
    if (settings_.reachability)
        return *settings_.reachability;
    return detect_host_reachability();
}

std::string DesktopDeviceServices::device_model() const {
    return settings_.device_model ? *settings_.device_model : host_model_name();
}

int DesktopDeviceServices::system_memory_mb() const {
    // An override of 0 is reported as 0, since only an unset optional falls through to the host.
    return settings_.system_memory_mb ? *settings_.system_memory_mb : host_memory_mb();
}

std::unique_ptr<JavaClass> DesktopDeviceServices::open_java_class(std::string_view class_name) {
    if (class_name != kBuildVersionClassName)
        throw JavaBridgeError(fmt::format("no Java class \"{}\" on the desktop", class_name));
    // api_level is a plain int, so the class always gets a level and needs no read error text.
    return std::make_unique<BuildVersionClass>(settings_.api_level, std::string());
}

Status DesktopDeviceServices::open_url(std::string_view url) {
    // Each new link first collects finished openers, so exited children do not pile up as zombies
    // between calls to take_link_failures.
    reap_openers();
    if (Status allowed = check_openable_link(url); !allowed.ok())
        return link_failed(allowed.message());
    // argv wants writable char pointers, so the program and link are copied into strings that
    // outlive the spawn call.
    std::string program = settings_.link_opener;
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    // The opener's chatter (xdg-open lists every browser it tried) stays off the terminal.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. The "p" form searches PATH when the
    // program name holds no slash.
    int error = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error != 0)
        return link_failed(fmt::format("link \"{}\" was not opened: cannot start \"{}\": {}", url,
                                       program, std::strerror(error)));
    // Success means only that the opener started. The link is kept with the pid so that a later
    // failure can name it.
    openers_.push_back({pid, std::move(link)});
    return Status::success();
}

std::vector<std::string> DesktopDeviceServices::take_link_failures() {
    reap_openers();
    return std::exchange(link_failures_, {});
}

Status DesktopDeviceServices::link_failed(std::string message) {
    debug_log::error(message);
    // Copied here and moved only on the next line; swapping the two would queue an emptied
    // message.
    link_failures_.push_back(message);
    return Status::failure(std::move(message));
}

void DesktopDeviceServices::reap_openers(bool wait) {
    std::erase_if(openers_, [&](const Opener& opener) {
        int status = 0;
        pid_t done = 0;
        do {
            // With WNOHANG a result of 0 means the child has not exited yet; a blocking wait is
            // repeated when a signal interrupts it.
            done = waitpid(opener.pid, &status, wait ? 0 : WNOHANG);
        } while (done == -1 && errno == EINTR);
        if (done == 0)
            return false;  // still running
        // A waitpid error other than EINTR drops the entry without reporting a failure, as the
        // opener's outcome is unknown. link_failed changes link_failures_ only, never the list
        // being erased from here.
        if (done == opener.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            (void)link_failed(fmt::format("link \"{}\" was not opened: {}", opener.link,
                                          opener_failure(settings_.link_opener, status)));
        return true;
    });
}

std::shared_ptr<DeviceServices> make_host_device_services(bool offline) {
    return std::make_shared<DesktopDeviceServices>(DesktopDeviceSettings{.offline = offline});
}

}  // namespace lakerace

#include "app/frontend/exit_watchdog.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace lakerace {

namespace {

// Long enough for a frame and the window's teardown, short enough that a stop feels immediate.
constexpr int kSignalGraceMs = 800;
// The display's loss is seen at once on our own connection; teardown then gets this long.
constexpr int kDisplayGraceMs = 900;
// What the destructor writes to wake the thread; the signal handler writes the signal number.
constexpr unsigned char kFinishedByte = 0;
constexpr int kDisplayLostStatus = 1;

// The handler may only do what is safe in a signal handler: write one byte to this pipe.
int wake_pipe[2] = {-1, -1};
std::atomic<bool> display_loss_said{false};

void on_signal(int number) {
    const auto byte = static_cast<unsigned char>(number);
    (void)!::write(wake_pipe[1], &byte, 1);
}

void say(const char* line) {
    (void)!::write(STDERR_FILENO, line, std::strlen(line));
}

void say_display_lost() {
    if (!display_loss_said.exchange(true))
        say("lakerace: lost the connection to the X display, so the game ends\n");
}

// Xlib calls this when its connection breaks and then exits; end at once, with our own line.
int on_display_io_error(Display*) {
    say_display_lost();
    ::_exit(kDisplayLostStatus);
}

bool on_x11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

ExitWatchdog::ExitWatchdog() {
    if (::pipe2(wake_pipe, O_CLOEXEC) != 0)
        wake_pipe[0] = wake_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a display that has gone raises SIGPIPE, which would end the game without a
    // word; ignored, the write fails and the connection reports its loss instead.
    signal(SIGPIPE, SIG_IGN);

    int display_fd = -1;
    if (on_x11()) {
        XSetIOErrorHandler(on_display_io_error);
        // A connection of our own, only ever read: it closes when the server goes, whatever
        // the window's connection is stuck in.
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) {
            display_ = connection;
            display_fd = xcb_get_file_descriptor(connection);
        } else {
            xcb_disconnect(connection);
        }
    }
    thread_ = std::thread([this, display_fd] { watch(display_fd); });
}

ExitWatchdog::~ExitWatchdog() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finished_changed_.notify_all();
    const unsigned char byte = kFinishedByte;
    (void)!::write(wake_pipe[1], &byte, 1);
    thread_.join();
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    if (display_)
        xcb_disconnect(static_cast<xcb_connection_t*>(display_));
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe[0] = wake_pipe[1] = -1;
}

void ExitWatchdog::watch(int display_fd) {
    pollfd watched[2] = {{wake_pipe[0], POLLIN, 0}, {display_fd, POLLIN, 0}};
    const nfds_t count = display_fd >= 0 ? 2 : 1;
    for (;;) {
        if (::poll(watched, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[0].revents != 0) {
            unsigned char byte = kFinishedByte;
            if (::read(wake_pipe[0], &byte, 1) != 1 || byte == kFinishedByte)
                return;
            exit_status_ = 128 + byte;
            stop_within(kSignalGraceMs);
            return;
        }
        if (count == 2 && watched[1].revents != 0) {
            // Nothing on this connection matters but that reading it shows when it has closed.
            auto* connection = static_cast<xcb_connection_t*>(display_);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
                std::free(event);
            if (xcb_connection_has_error(connection) != 0) {
                say_display_lost();
                exit_status_ = kDisplayLostStatus;
                stop_within(kDisplayGraceMs);
                return;
            }
        }
    }
}

void ExitWatchdog::stop_within(int grace_ms) {
    stop_requested_ = true;
    std::unique_lock lock(mutex_);
    if (finished_changed_.wait_for(lock, std::chrono::milliseconds(grace_ms),
                                   [this] { return finished_; }))
        return;
    say("lakerace: the game did not end in time, so it is stopped\n");
    ::_exit(exit_status_);
}

}  // namespace lakerace

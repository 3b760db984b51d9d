/*
 * Sends the end signals through a socket pair to the Qt thread. The constructor makes a
 * non-blocking pair, watches its read end with a notifier and then installs one handler for all
 * three signals. The handler writes a byte to the write end, and the notifier's slot calls
 * onEndRequest. The pair is file-scope because a signal handler can reach no object.
 */
#include "ui/app/UnixSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rondeka {

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a pending request.
    [[maybe_unused]] ssize_t n = write(g_signalPipe[1], &byte, 1);
}

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

UnixSignals::UnixSignals(std::function<void()> onEndRequest, QObject* parent)
    : QObject(parent), onEndRequest_(std::move(onEndRequest)) {
    // When the pair cannot be made, no handler is installed and the signals keep their default
    // action.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[64];
        // Reading until empty turns several signals that came before the slot ran into one call.
        while (read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (onEndRequest_) onEndRequest_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kEndSignals) sigaction(sig, &action, nullptr);
}

UnixSignals::~UnixSignals() {
    // The handlers go back to default before the pair closes, so no late signal writes into a
    // descriptor being closed.
    for (int sig : kEndSignals) signal(sig, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : g_signalPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

}  // namespace rondeka

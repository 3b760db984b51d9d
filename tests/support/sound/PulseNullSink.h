#pragma once
// A PulseAudio sound server of the test's own, whose one output is a null sink, and a recorder
// of what reaches that sink (parec on its monitor). The server runs in a private runtime and
// home folder, so that any number of them (tests run side by side) and the desktop's own never
// meet; it accepts clients on its socket without a cookie. Root may run it: it is started as
// a per-user server, never with --system.
//
// Both processes end with this object, or with the process that made it if that dies first.

#include <sys/types.h>

#include <string>
#include <vector>

#include "ToneRecording.h"

namespace rondeka::test {

class PulseNullSink {
public:
    static constexpr int kRate = 44100;

    // Starts the server and waits until it accepts clients. Throws std::runtime_error when it
    // cannot be started (the reason is in its log, which the message names).
    PulseNullSink();
    ~PulseNullSink();
    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    // Sends libpulse in this process, and in the processes it starts, to this server.
    void UseInThisProcess() const;

    // Records the sink's monitor (mono, 16-bit, kRate) from now on; returns once sound data
    // flows. Throws std::runtime_error when the recorder does not start.
    void StartRecording();
    // What was recorded so far, while the recording goes on.
    Recording RecordingSoFar() const;
    // Ends the recording and answers it.
    Recording StopRecording();

private:
    std::string Path(const std::string& name) const { return folder_ + name; }
    // Starts a program with arguments, its output to outputPath and its errors to the log.
    pid_t Spawn(const std::vector<std::string>& arguments, const std::string& outputPath) const;
    static void End(pid_t& pid, int signal);

    std::string folder_;  // with a trailing "/"
    std::string server_;  // the address clients use
    pid_t server_pid_ = -1;
    pid_t recorder_pid_ = -1;
};

}  // namespace rondeka::test

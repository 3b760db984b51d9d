/*
 * Runs a private PulseAudio server and, on demand, a parec recorder, both as child processes whose
 * files live in one temporary folder. The constructor makes the folder (home, runtime,
 * client.conf) and starts the server through Spawn, then polls its socket until it accepts
 * connections. StartRecording starts parec on the sink's monitor, writing to recording.raw, and
 * waits until data arrives; RecordingSoFar reads that file as it grows, and StopRecording ends
 * parec before reading it. folder_, server_ and the two pids are shared by all of these, and End
 * resets a pid to -1 so that the destructor only signals processes still running.
 */
#include "PulseNullSink.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rondeka::test {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The server's load argument and parec's device "<name>.monitor" are both built from this name, so
// they must match.
constexpr const char* kSinkName = "rondeka_check";

// WNOHANG makes this return at once; a true answer also reaps the child, so callers set its pid to
// -1 and never wait for it again.
bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Whether something listens on the Unix socket at path.
bool Accepts(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-filled and the copy stops one byte short, so sun_path always ends in a
    // zero; a longer path is cut off.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return accepted;
}

// Any error answers 0, so a caller that polls the size keeps waiting instead of failing.
std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

PulseNullSink::PulseNullSink() {
    // mkdtemp replaces the XXXXXX in place, which is why it is given the string's own buffer.
    std::string pattern = std::filesystem::temp_directory_path() / "rondeka-pulse-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern + "/";
    for (const char* sub : {"home", "runtime"}) std::filesystem::create_directory(Path(sub));
    // Replacing the permissions leaves the runtime folder to its owner only (mode 0700).
    std::filesystem::permissions(Path("runtime"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // Clients in this process (UseInThisProcess), parec's --server and every spawned child's
    // PULSE_SERVER all use this one address.
    server_ = "unix:" + Path("native");
    // A client that finds no server must not start one of the desktop's.
    std::ofstream(Path("client.conf")) << "autospawn = no\n";

    server_pid_ =
        Spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--disallow-exit",
               "--use-pid-file=no", "--log-target=stderr",
               // Without rewinds: a rewind lets a stream that starts overwrite sound the
               // monitor has recorded already, and its start goes missing from the recording
               // (never from a real device).
               std::string("--load=module-null-sink sink_name=") + kSinkName +
                   " rate=" + std::to_string(kRate) + " norewinds=1",
               "--load=module-native-protocol-unix auth-anonymous=1 socket=" + Path("native")},
              "/dev/null");
    const auto deadline = Clock::now() + 20s;
    // A throw here means the destructor never runs, so the folder and its log stay on disk for the
    // message to point at.
    while (!Accepts(Path("native"))) {
        if (Exited(server_pid_) || Clock::now() > deadline) {
            server_pid_ = -1;
            throw std::runtime_error("pulseaudio did not start; see " + Path("log"));
        }
        std::this_thread::sleep_for(20ms);
    }
}

// The recorder is ended before its server, and End waits up to 5 s for each.
PulseNullSink::~PulseNullSink() {
    End(recorder_pid_, SIGINT);
    End(server_pid_, SIGTERM);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void PulseNullSink::UseInThisProcess() const {
    setenv("PULSE_SERVER", server_.c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", Path("client.conf").c_str(), 1);
}

// argv and env point into strings owned by this frame and by arguments, which the forked child has
// its own copies of until exec.
pid_t PulseNullSink::Spawn(const std::vector<std::string>& arguments,
                           const std::string& outputPath) const {
    // Everything the child needs is made before fork: only async-signal-safe calls after it.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string home = "HOME=" + Path("home");
    const std::string runtime = "XDG_RUNTIME_DIR=" + Path("runtime");
    const std::string config = "XDG_CONFIG_HOME=" + Path("home");
    const std::string client = "PULSE_CLIENTCONFIG=" + Path("client.conf");
    const std::string server = "PULSE_SERVER=" + server_;
    const std::string path =
        std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    // This is the child's whole environment: only these six variables are passed on.
    std::vector<char*> env = {const_cast<char*>(home.c_str()),
                              const_cast<char*>(runtime.c_str()),
                              const_cast<char*>(config.c_str()),
                              const_cast<char*>(client.c_str()),
                              const_cast<char*>(server.c_str()),
                              const_cast<char*>(path.c_str()),
                              nullptr};
    // With O_CLOEXEC both descriptors close at exec, except the dup2 copies on stdout and stderr;
    // O_APPEND lets the server and the recorder share one log.
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int log = open(Path("log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (output < 0 || log < 0)
        throw std::runtime_error("cannot open the output of " + arguments[0]);
    // If the parent has died between fork and prctl, the death signal will never come, so the
    // child checks getppid and leaves.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Ends with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(output, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execvpe(argv[0], argv.data(), env.data());
        // Reached only when exec fails; the parent then sees an early exit through Exited.
        _exit(127);
    }
    close(output);
    close(log);
    if (pid < 0) throw std::runtime_error("fork failed");
    return pid;
}

// The pid is taken by reference and set to -1, so a second call does nothing; a process that has
// not ended after 5 s is killed and waited for.
void PulseNullSink::End(pid_t& pid, int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    const auto deadline = Clock::now() + 5s;
    while (!Exited(pid)) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    pid = -1;
}

// Spawn truncates recording.raw, so a restarted recording starts empty.
void PulseNullSink::StartRecording() {
    End(recorder_pid_, SIGINT);
    recorder_pid_ =
        Spawn({"parec", "--server=" + server_, std::string("--device=") + kSinkName + ".monitor",
               "--format=s16le", "--rate=" + std::to_string(kRate), "--channels=1", "--raw",
               "--latency-msec=100"},
              Path("recording.raw"));
    // The monitor gives silence from the start: data flowing means it records.
    const auto deadline = Clock::now() + 20s;
    // kRate / 5 is 8820 bytes, that is 4410 mono 16-bit samples or 0.1 s of sound.
    while (SizeOf(Path("recording.raw")) < kRate / 5) {
        if (Exited(recorder_pid_) || Clock::now() > deadline) {
            recorder_pid_ = -1;
            throw std::runtime_error("parec did not record; see " + Path("log"));
        }
        std::this_thread::sleep_for(10ms);
    }
}

// ReadRecording drops a trailing odd byte, so a sample parec is halfway through writing is left
// out.
Recording PulseNullSink::RecordingSoFar() const {
    return ReadRecording(Path("recording.raw"), kRate);
}

Recording PulseNullSink::StopRecording() {
    // parec is ended first, so the file is read only after it has stopped growing.
    End(recorder_pid_, SIGINT);
    return ReadRecording(Path("recording.raw"), kRate);
}

}  // namespace rondeka::test

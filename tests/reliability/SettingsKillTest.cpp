// A process writing the settings file is killed with SIGKILL at random moments, again and
// again. After every kill the file must hold exactly what it held before the write under way
// or exactly what that write makes, byte for byte, and what the killed writer left beside it
// is cleared at the next start. RONDEKA_KILL_COUNT sets the number of kills (stress.sh runs
// 1,000); RONDEKA_KILL_SEED repeats a run.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "SettingsWriteSteps.h"
#include "core/settings/AtomicFile.h"
#include "support/TempFolder.h"

namespace rondeka::test {
namespace {

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atol(text) : fallback;
}

// Starts the writer on path from step first; its announcements come through the pipe.
pid_t StartWriter(const std::string& path, int64_t first, int& announcements) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const std::string step = std::to_string(first);
        ::execl(RONDEKA_SETTINGS_WRITER, RONDEKA_SETTINGS_WRITER, path.c_str(), step.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    announcements = fds[0];
    return pid;
}

// The last step announced on fd before it closed; nullopt when none was.
std::optional<int64_t> LastAnnouncedStep(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, got);
    ::close(fd);
    const auto end = text.rfind('\n');
    if (end == std::string::npos) return std::nullopt;
    const auto start = text.rfind('\n', end - 1);
    return std::atoll(text.c_str() + (start == std::string::npos || end == 0 ? 0 : start + 1));
}

TEST(SettingsKillTest, EveryKillLeavesTheOldOrTheNewFileWhole) {
    const long kills = EnvironmentNumber("RONDEKA_KILL_COUNT", 40);
    const auto seed = static_cast<unsigned>(
        EnvironmentNumber("RONDEKA_KILL_SEED", static_cast<long>(std::random_device{}())));
    std::mt19937 random(seed);
    // Up to 120 ms: a few kills land while the writer starts, most during its writes (each
    // takes some milliseconds, most of them waiting for the disk).
    std::uniform_int_distribution<int> delayMicroseconds(0, 120000);

    TempFolder folder;
    TempFolder replay;
    const std::string path = folder.path() + "Rondeka.ini";
    const std::string replayPath = replay.path() + "Rondeka.ini";
    // Lines the program does not own, which every write must keep.
    const std::string start =
        "; kept by hand\r\n[Other]\r\nx=1\r\n[Rondeka]\r\nrepeat=1\r\n# note\r\n";
    WriteBytes(path, start);
    WriteBytes(replayPath, start);
    SettingsFile model(replayPath);

    int64_t next = 0;  // the first step that has not reached the file
    long sawOld = 0, sawNew = 0, leftovers = 0;
    for (long kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        int announcements = -1;
        const pid_t writer = StartWriter(path, next, announcements);
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        const std::optional<int64_t> last = LastAnnouncedStep(announcements);

        // Replays the finished steps, then the one under way, on the copy.
        const std::string actual = ReadBytes(path);
        std::string before = ReadBytes(replayPath);
        std::string after = before;
        if (last) {
            for (; next < *last; ++next) ASSERT_TRUE(ApplySettingsWriteStep(model, next));
            before = ReadBytes(replayPath);
            ASSERT_TRUE(ApplySettingsWriteStep(model, *last));
            after = ReadBytes(replayPath);
        }
        if (actual == after && last) {
            ++sawNew;
            next = *last + 1;
        } else {
            ASSERT_EQ(actual, before) << "neither the old nor the new file";
            ++sawOld;
            WriteBytes(replayPath, before);
        }

        // The next start clears what the killed writer left, and only that.
        leftovers += RemoveStaleTemporaryFiles(path);
        ASSERT_EQ(folder.Names(), std::vector<std::string>{"Rondeka.ini"});
    }
    std::cout << "kills survived: " << kills << " (old file " << sawOld << ", new file " << sawNew
              << "), temporary files cleared: " << leftovers << ", steps written: " << next
              << ", seed " << seed << "\n";
}

}  // namespace
}  // namespace rondeka::test

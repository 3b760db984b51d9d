// Writes of the settings file that cannot succeed (a full disk, a folder that has gone) fail,
// say so and leave the old file as it was; and the temporary files of a killed writer are
// cleared at the next start, and nothing else is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/media/MediaTypeTable.h"
#include "core/program/Lifecycle.h"
#include "core/settings/AtomicFile.h"
#include "core/settings/SettingModes.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsFile.h"
#include "support/FakeUserInterface.h"
#include "support/TempFolder.h"

namespace rondeka::test {
namespace {

const std::string kOld = "; mine\r\n[Rondeka]\r\nrepeat=2\r\nLastFileName=/videos/a.avi\r\n";

bool WriteAll(SettingsFile& file) {
    MediaTypeTable table;
    InitMediaTypeTable(table);
    return file.WriteAllSettings({{28800, 16200}, "/videos/", "rondeka"}, {}, Settings{}, table);
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Exit codes of the child that runs on a full disk.
enum FullDiskStep {
    kPassed = 0,
    kWriteWentIn,
    kOldFileChanged,
    kLeftSomething,
    kNoRoomAfter,
    kCannotMount = 77
};

// In a mount namespace of its own, the folder becomes a 64 KiB file system that a filler
// file then fills to the last byte.
int RunOnFullDisk(const std::string& folder) {
    const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (::unshare(flags) != 0) return kCannotMount;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        return kCannotMount;
    }
    const std::string path = folder + "Rondeka.ini";
    WriteBytes(path, kOld);
    const std::string filler = folder + "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);

    SettingsFile file(path);
    if (file.WriteSetting("LastFileName", "/videos/b.avi") || WriteAll(file)) return kWriteWentIn;
    if (ReadBytes(path) != kOld) return kOldFileChanged;
    if (Sorted(TempFolder::NamesIn(folder)) != std::vector<std::string>{"Rondeka.ini", "filler"}) {
        return kLeftSomething;
    }
    // Room again: the program, which ran on, writes as before.
    ::unlink(filler.c_str());
    if (!file.WriteSetting("LastFileName", "/videos/b.avi") || !WriteAll(file)) return kNoRoomAfter;
    return kPassed;
}

TEST(SettingsWriteFailureTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(RunOnFullDisk(folder.path()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), kPassed);
}

TEST(SettingsWriteFailureTest, AFolderThatHasGoneFailsEveryWrite) {
    TempFolder folder;
    const std::string settingsFolder = folder.path() + "program/";
    std::filesystem::create_directory(settingsFolder);
    SettingsFile file(settingsFolder + "Rondeka.ini");
    ASSERT_TRUE(file.WriteSetting("repeat", "1"));
    std::filesystem::remove_all(settingsFolder);

    EXPECT_FALSE(file.WriteSetting("repeat", "2"));
    EXPECT_FALSE(WriteAll(file));
    EXPECT_FALSE(file.ProbeSettingsFile("12:00:00"));
    // Reading goes on with the defaults.
    Settings settings;
    MediaTypeTable table;
    InitMediaTypeTable(table);
    file.ReadAllSettings({{28800, 16200}, "/videos/", "rondeka"}, settings, table);
    EXPECT_TRUE(settings.kaifolder);
    EXPECT_EQ(file.RemoveStaleTemporaryFiles(), 0);
    EXPECT_TRUE(folder.Names().empty());
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(StaleTemporaryFileTest, OnlyOurOwnLeftoversAreRemoved) {
    TempFolder folder;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"Rondeka.ini.tmp-" + ended + "-1-123456789", true},  // its writer was killed
        {"Rondeka.ini.tmp-" + self + "-7-1", true},           // an earlier process with our id
        {"Rondeka.ini.tmp-" + running + "-1-5", false},       // a write under way elsewhere
        {"Rondeka.ini.tmp-" + ended + "-1", false},           // not our pattern
        {"Rondeka.ini.tmp-" + ended + "-1-2.bak", false},
        {"Rondeka.ini.tmp-x" + ended + "-1-2", false},
        {"Rondeka.ini.tmp--1-2", false},
        {"Other.ini.tmp-" + ended + "-1-2", false},  // another file's
        {"Rondeka.ini", false},
    };
    for (const Case& c : cases) WriteBytes(folder.path() + c.name, "x");
    // A folder with our pattern is not a file we made.
    std::filesystem::create_directory(folder.path() + "Rondeka.ini.tmp-" + ended + "-2-2");
    // Any leftover older than a write could ever take goes, whoever has its id now.
    const std::string old = "Rondeka.ini.tmp-" + running + "-9-9";
    WriteBytes(folder.path() + old, "x");
    const timespec twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ::utimensat(AT_FDCWD, (folder.path() + old).c_str(), twoHoursAgo, 0);

    EXPECT_EQ(SettingsFile(folder.path() + "Rondeka.ini").RemoveStaleTemporaryFiles(), 3);
    std::vector<std::string> kept = {"Rondeka.ini.tmp-" + ended + "-2-2"};
    for (const Case& c : cases) {
        if (!c.removed) kept.push_back(c.name);
    }
    EXPECT_EQ(Sorted(folder.Names()), Sorted(kept));
}

TEST(StaleTemporaryFileTest, TheNextStartClearsThem) {
    TempFolder folder;
    const std::string path = folder.path() + "Rondeka.ini";
    WriteBytes(path, kOld);
    WriteBytes(path + ".tmp-" + std::to_string(EndedProcess()) + "-3-4", "[Rondeka]\r\nrep");
    AppState state;
    FakeUserInterface ui;
    SettingsFile file(path);
    Lifecycle lifecycle(state, ui, file);
    EXPECT_EQ(lifecycle.RunStartUpSteps(false), Lifecycle::StartOutcome::WithSettings);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Rondeka.ini"});
    EXPECT_EQ(state.settings.repeat, repeat_mode::kWholeList);
}

}  // namespace
}  // namespace rondeka::test

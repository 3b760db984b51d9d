/*
 * Checks that an InstanceLock reports another running copy exactly while some other lock on the
 * same path is alive, and none once all of them are gone or when the lock file cannot be opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/program/InstanceLock.h"

namespace rondeka {
namespace {

TEST(InstanceLockTest, SeesEveryOtherRunningCopyAndNoneAfterTheyEnd) {
    // The process id in the name gives each test run its own lock file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("rondeka-test-" + std::to_string(getpid()) + ".lock"))
                                 .string();
    auto first = std::make_unique<InstanceLock>(path);
    EXPECT_FALSE(first->OtherCopyRunning());

    auto second = std::make_unique<InstanceLock>(path);
    EXPECT_TRUE(second->OtherCopyRunning());

    // With the first copy gone, the second still counts for a third.
    first.reset();
    auto third = std::make_unique<InstanceLock>(path);
    EXPECT_TRUE(third->OtherCopyRunning());

    second.reset();
    third.reset();
    EXPECT_FALSE(InstanceLock(path).OtherCopyRunning());
    std::filesystem::remove(path);
}

TEST(InstanceLockTest, LockFileThatCannotBeOpenedMeansNoOtherCopy) {
    // Opening fails under a folder that does not exist, and that failure must read as no other
    // copy.
    EXPECT_FALSE(InstanceLock("/nonexistent-folder/rondeka.lock").OtherCopyRunning());
}

}  // namespace
}  // namespace rondeka

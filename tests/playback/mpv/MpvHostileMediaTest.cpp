// Broken and hostile media through the folder search, the play sequencer and the real libmpv
// component with null outputs: every file gives the component's error message or passes
// quietly, never a crash or a hang; Next moves on each time; the list reaches its end.
//
// The unreadable file needs an ordinary user, whom permission bits stop: run as root, this
// executable becomes "nobody" for good before the test (it holds only this test).

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "MpvTestSupport.h"
#include "core/AppState.h"
#include "core/settings/FirstStartExtensions.h"
#include "playback/PlaybackController.h"
#include "playlist/FolderSearch.h"
#include "support/FakeUserInterface.h"
#include "support/TempFolder.h"

namespace rondeka::test {
namespace {

constexpr std::string_view kCannotPlay = "おそらく、このファイルを正常に再生することはできません。";
constexpr std::string_view kListEnded = "全てのファイルの再生が終了しました";

// Hands folder to "nobody" and becomes that user, when running as root.
bool BecomeOrdinaryUser(const std::string& folder) {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        ::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
    }
    ::lchown(folder.c_str(), nobody->pw_uid, nobody->pw_gid);
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0;
}

TEST(MpvHostileMediaTest, EveryBrokenFileErrsOrPassesAndTheListStillEnds) {
    TempFolder folder;
    const std::string root = folder.path();
    std::filesystem::copy(MediaPath("hostile"), root);
    std::filesystem::copy_file(MediaPath("clip.avi"), root + "removed-before-play.avi");
    std::filesystem::copy_file(MediaPath("clip.avi"), root + "unreadable.avi");
    ASSERT_EQ(::mkfifo((root + "pipe.mp3").c_str(), 0644), 0);
    ASSERT_TRUE(BecomeOrdinaryUser(root)) << "cannot become an ordinary user";
    ASSERT_EQ(::chmod((root + "unreadable.avi").c_str(), 0), 0);

    AppState state;
    ResetPlayList(state.playList);
    InitMediaTypeTable(state.mediaTypes);
    for (MediaTypeGroup& group : state.mediaTypes) group.Enabled = true;
    state.settings.UsrOptExt = std::string(kFirstStartExtensions);
    state.settings.EnableUsrOptExt = true;
    state.settings.ShowEndMsg = true;
    FakeUserInterface ui;
    SearchFolder(state, ui, root, 0);

    // Every file but the pipe and the play list's unlisted target is found.
    std::map<std::string, std::string> outcome;  // file name -> what playing it gave
    for (int i = 1; i <= state.playList.PlayListCount; ++i) {
        outcome[FileNameOf(state.playList.entries[i].FullPath)] = "";
    }
    EXPECT_EQ(outcome.count("pipe.mp3"), 0u);
    EXPECT_EQ(outcome.count("followed.bin"), 0u);
    EXPECT_EQ(outcome.size(), 53u);
    std::filesystem::remove(root + "removed-before-play.avi");
    // A good clip last: it plays, and the list ends with its message as always.
    PlayList& list = state.playList;
    list.entries.resize(static_cast<size_t>(list.PlayListCount) + 2);
    list.entries[++list.PlayListCount] = EntryForFile(MediaPath("clip.avi"));
    list.PlayListBound = std::max(list.PlayListBound, list.PlayListCount);

    const auto media = MakeComponent(MpvOptions::Video::kNull, true);
    PlaybackController controller(state, *media, ui);
    controller.sequencer().SetPlayCount();
    state.playList.CurrentIndex = 1;
    controller.sequencer().PlayEntry(state.playList.CurrentIndex);

    // Answers each message as a user would: Next after an error, until the end message. Short
    // files play through without a word, and several may pass between two looks; a message stops
    // the sequencer at the entry it is about.
    auto pathAt = [&](int16_t index) { return state.playList.entries[index].FullPath; };
    size_t seen = 0;
    bool ended = false;
    while (!ended) {
        const int16_t at = state.playList.CurrentIndex;
        ASSERT_TRUE(WaitFor(
            [&] { return ui.messages.size() > seen || state.playList.CurrentIndex != at; }, 20000))
            << "stuck at " << pathAt(at) << ", state " << media->CurrentState() << ", ready "
            << media->ReadyState();
        const int16_t now = state.playList.CurrentIndex;
        for (int16_t passed = at; passed < now; ++passed) {
            std::string& what = outcome[FileNameOf(pathAt(passed))];
            if (what.empty()) what = "played, moved on";
        }
        if (ui.messages.size() == seen) continue;
        const std::string name = FileNameOf(pathAt(now));
        const std::string text = ui.messages[seen++].text;
        if (text == kListEnded) {
            ended = true;
            if (outcome[name].empty()) outcome[name] = "played";
        } else {
            EXPECT_NE(text.find(kCannotPlay), std::string::npos) << text;
            EXPECT_EQ(text.rfind(pathAt(now) + "\r\n", 0), 0u) << text;  // names its own file
            outcome[name] = "error message";
            controller.sequencer().PlayNext();
        }
    }
    EXPECT_EQ(state.playList.CurrentIndex, state.playList.PlayListCount);
    EXPECT_EQ(outcome["clip.avi"], "played");
    // The play list dressed as a video is refused, never followed.
    EXPECT_EQ(outcome["playlist.avi"], "error message");
    EXPECT_EQ(outcome["removed-before-play.avi"], "error message");
    EXPECT_EQ(outcome["unreadable.avi"], "error message");
    EXPECT_EQ(outcome["zero-bytes.avi"], "error message");
    for (const auto& [name, what] : outcome)
        std::cout << "HOSTILE " << name << ": " << what << "\n";
}

}  // namespace
}  // namespace rondeka::test

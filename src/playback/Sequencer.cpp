#include "playback/Sequencer.h"

#include <utility>

#include "core/AppState.h"
#include "core/errors/RuntimeError.h"
#include "core/errors/TryStep.h"
#include "core/media/MediaTypeTable.h"
#include "core/settings/SettingModes.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playback/MediaComponent.h"

namespace rondeka {

namespace {

constexpr const char* kEndMessage = UiTextMark("Sequencer", "全てのファイルの再生が終了しました");
constexpr const char* kFirstEntryMessage = UiTextMark("Sequencer", "これ以上戻れません");
constexpr const char* kCannotPlayMessage =
    UiTextMark("Sequencer", "おそらく、このファイルを正常に再生することはできません。");

// Sets a busy flag for the lifetime of the guard, so the flag is cleared on every way out,
// an exception included.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

Sequencer::Sequencer(AppState& state, MediaComponent& media, UserInterface& ui)
    : state_(state), media_(media), ui_(ui) {}

const std::string& Sequencer::PathAt(int16_t index) const {
    const PlayList& list = state_.playList;
    if (index < 0 || index > list.PlayListCount ||
        static_cast<size_t>(index) >= list.entries.size()) {
        throw RuntimeError(error_code::kSubscript, "no play list entry at this index");
    }
    return list.entries[static_cast<size_t>(index)].FullPath;
}

void Sequencer::PlayEntry(int16_t& index) {
    PlayList& list = state_.playList;
    if (index < 1) index = 1;
    if (index > list.PlayListCount) index = list.PlayListCount;

    // With an empty list the index is now 0 and there is no entry to load or record.
    const bool hasEntry = index >= 1;
    if (hasEntry) {
        TryStep([&] {
            media_.SetFileName(PathAt(index));
            PrepareFollowingEntry();
        });
        TryStep([&] { state_.settings.LastFileName = PathAt(index); });
    }
    state_.settings.LastPath = state_.settings.dirpath;
    TryStep([&] { RefreshPlayTitle(); });
    TryStep([&] { ui_.MainWindow().UpdateToolbarButtons(); });
    TryStep([&] { SyncListSelection(); });
}

void Sequencer::PlayCurrentEntryCopy() {
    int16_t index = state_.playList.CurrentIndex;
    PlayEntry(index);
}

void Sequencer::PlayNext() {
    if (nextBusy_) return;
    BusyGuard busy(nextBusy_);

    PlayList& list = state_.playList;
    if (list.CurrentIndex <= 0) return;
    // On the last entry without repeat all there is nowhere to go, and nothing is said.
    if (const int16_t following = FollowingIndex(); following > 0) {
        list.CurrentIndex = following;
        PlayCurrentEntryCopy();
    }
}

void Sequencer::PlayPrevious() {
    if (previousBusy_) return;
    BusyGuard busy(previousBusy_);

    PlayList& list = state_.playList;
    if (list.CurrentIndex <= 0) return;
    if (list.CurrentIndex == 1) {
        // No wrap to the last entry, whatever the repeat setting says.
        ui_.ShowMessage(OkMessage(UiText("Sequencer", kFirstEntryMessage)));
        return;
    }
    --list.CurrentIndex;
    PlayCurrentEntryCopy();
}

void Sequencer::ReplayClick() {
    if (state_.playList.CurrentIndex != 0) PlayCurrentEntryCopy();
}

void Sequencer::SetPlayCount() {
    media_.SetPlayCount(
        state_.settings.repeat == repeat_mode::kEachFile ? repeat_mode::kPlaysPerFileRepeated : 1);
    PrepareFollowingEntry();
}

int16_t Sequencer::FollowingIndex() const {
    const PlayList& list = state_.playList;
    if (list.CurrentIndex <= 0 || list.PlayListCount <= 0) return 0;
    if (list.CurrentIndex < list.PlayListCount) return static_cast<int16_t>(list.CurrentIndex + 1);
    return state_.settings.repeat == repeat_mode::kWholeList ? 1 : 0;
}

void Sequencer::PrepareFollowingEntry() {
    const int16_t following = FollowingIndex();
    media_.SetNextFileName(following > 0 ? PathAt(following) : std::string());
}

void Sequencer::SetPlayTitle(const std::string& path) {
    const PlayList& list = state_.playList;
    ui_.SetMainTitle("(" + std::to_string(list.CurrentIndex) + "/" +
                     std::to_string(list.PlayListCount) + ") " +
                     (state_.settings.fullpath ? path : FileNameOf(path)));
}

void Sequencer::RefreshPlayTitle() {
    // An empty list has no entry to name, not even the empty slot 0: the caption stays as it is.
    if (state_.playList.PlayListCount <= 0) {
        throw RuntimeError(error_code::kSubscript, "the play list is empty");
    }
    // While CurrentIndex is 0 this is the empty slot 0, so the title is the counter alone.
    SetPlayTitle(PathAt(state_.playList.CurrentIndex));
}

void Sequencer::SyncListSelection() {
    const PlayList& list = state_.playList;
    if (list.CurrentIndex < 1 || list.CurrentIndex > list.PlayListCount) return;
    if (!ui_.IsWindowOpen(WindowId::FileListView)) return;
    ui_.PlayListWindow().SelectLine(list.CurrentIndex - 1);
}

void Sequencer::ShowEndMessage() {
    if (state_.settings.ShowEndMsg) ui_.ShowMessage(OkMessage(UiText("Sequencer", kEndMessage)));
}

void Sequencer::OnStateChange() {
    PlayList& list = state_.playList;
    // Nothing loaded on purpose (no list, or a caller that stopped the component for itself).
    if (list.CurrentIndex <= 0 || list.PlayListCount <= 0) return;

    const int current = media_.CurrentState();
    const int ready = media_.ReadyState();
    if (current == media_state::kStopped && ready == ready_state::kComplete) {
        // The file has ended (or was stopped with the component's own controls). A following
        // file the component opened ahead is already playing, and PlayEntry takes it over.
        if (const int16_t following = FollowingIndex(); following > 0) {
            list.CurrentIndex = following;
            PlayEntry(list.CurrentIndex);
        } else {
            // The list is done: the current entry stays on the last one.
            ui_.MainWindow().SetToolButtonEnabled(button::hidari, false);
            ui_.MainWindow().SetToolButtonEnabled(button::migi, false);
            ShowEndMessage();
        }
    } else if (current == media_state::kPaused) {
        ui_.MainWindow().SetToolButtonValue(button::Pause, 1);
    } else if (current == media_state::kRunning) {
        ui_.MainWindow().SetToolButtonValue(button::Pause, 0);
    }
}

void Sequencer::OnComponentError() {
    if (media_.ReadyState() != ready_state::kLoading) return;
    if (media_.CurrentState() == media_state::kRunning) return;
    // A minimised or maximised window is left undisturbed.
    if (!ui_.MainWindow().IsNormal()) return;

    const PlayList& list = state_.playList;
    const int16_t index = list.CurrentIndex;
    const bool inList = index >= 0 && static_cast<size_t>(index) < list.entries.size();
    const std::string path = inList ? list.entries[static_cast<size_t>(index)].FullPath : "";
    ui_.ShowMessage(
        OkMessage(path + "\r\n" + UiText("Sequencer", kCannotPlayMessage), MessageIcon::Error));
}

}  // namespace rondeka

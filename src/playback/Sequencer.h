#pragma once
// The play sequencer: decides which play list entry the media component plays and when. It
// loads entries, moves to the next or previous one on request, follows the repeat setting when
// a file ends, and keeps the main window title, the toolbar and the play list window's
// selection in step with CurrentIndex.

#include <cstdint>
#include <string>

#include "playlist/EntryPlayer.h"

namespace rondeka {

struct AppState;
class MediaComponent;
class UserInterface;

class Sequencer : public EntryPlayer {
public:
    Sequencer(AppState& state, MediaComponent& media, UserInterface& ui);
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Clamps index into 1..PlayListCount in place (0 when the list is empty), loads that entry
    // and records it as the last one played. Every step is tried even when an earlier one
    // failed: a file the component refuses still becomes the current entry.
    void PlayEntry(int16_t& index) override;

    // Next and previous entry. A call that arrives while the same operation is still running
    // (re-entered through pending events) returns at once.
    void PlayNext();
    void PlayPrevious();
    // Loads the current entry again, so it plays from its start.
    void ReplayClick();

    // The component plays each file 1000 times under "repeat one file", else once. The repeat
    // setting may have changed what follows the current entry, so that is told again.
    void SetPlayCount();

    // The entry the end-of-file rule moves to when the current one ends: the next one, or the
    // first after the last under repeat all; 0 when there is none.
    int16_t FollowingIndex() const;
    // Tells the component which file follows the current one unless the user acts, so that it
    // can open that file ahead and play on into it without a gap.
    void PrepareFollowingEntry();

    // Main window title "(CurrentIndex/PlayListCount) name"; name is the whole path when the
    // fullpath setting is on, else its file-name part.
    void SetPlayTitle(const std::string& path);
    // SetPlayTitle for the entry at CurrentIndex. Throws RuntimeError when the list holds no
    // entry there.
    void RefreshPlayTitle();
    // Selects the current entry's line in the play list window when that window is open.
    void SyncListSelection();
    // "All files have finished playing", when the ShowEndMsg setting asks for it.
    void ShowEndMessage();

    // Handler of the component's StateChange: moves on when a file has ended, and keeps the
    // Pause button's pressed look in step with the component.
    void OnStateChange();
    // Handler of the component's Error: warns that the file will not play while it is still
    // loading and the main window is in its normal state.
    void OnComponentError();

private:
    // Full path of the play list slot at index; throws RuntimeError outside 0..PlayListCount.
    const std::string& PathAt(int16_t index) const;
    // PlayEntry with a copy, so the clamping does not write back into CurrentIndex.
    void PlayCurrentEntryCopy();

    AppState& state_;
    MediaComponent& media_;
    UserInterface& ui_;
    // Set while PlayNext / PlayPrevious run; they last for the whole run of the program.
    bool nextBusy_ = false;
    bool previousBusy_ = false;
};

}  // namespace rondeka

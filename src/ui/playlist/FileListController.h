#pragma once
// The play list window's controller: builds the window's lines once when it loads, keeps the
// playing entry selected, plays the entry whose line the user clicks, hands keys in the list to
// the keyboard shortcuts, and keeps the window's place in the settings.

#include <memory>

#include "core/PlayListWindowPort.h"
#include "ui/playlist/ListBoxHS.h"

namespace rondeka {

struct AppState;
class FileListView;
class PlaybackController;
class UserInterface;

class FileListController : public PlayListWindowPort {
public:
    // playback plays a clicked entry and takes the keys pressed in the list.
    FileListController(AppState& state, UserInterface& ui, PlaybackController& playback);
    ~FileListController() override;

    // The window attaches itself while it exists (null when it has gone).
    void SetView(FileListView* view);
    // A window is going: it stops being the view unless a newer window has taken its place.
    void ViewGone(const FileListView* view);

    // The window's load: fills the lines, selects the playing entry and restores the place; the
    // toolbar's ShowList button shows pressed until the window closes.
    void Load();
    // The window became the active window: the playing entry is selected again.
    void Activated();
    // The window was resized: the list fills it.
    void Resized();
    // The window is closing: its place is kept, in whole twips, for the next time.
    void Closing();

    // A mouse click on a line: plays that line's entry, unless keys are being handled.
    void ListClicked();
    // A key pressed in the list: on to the keyboard shortcuts; Enter then plays the highlighted
    // line as a click does. Selection changes made by the key (the list's own moves) play
    // nothing until the key is released.
    void ListKeyDown(int keyCode, int shift);
    void ListKeyUp();

    // PlayListWindowPort: the sequencer selects the entry it plays.
    void SelectLine(int line) override;

    // Fills the list with the lines of the play list; false when a step failed.
    bool FillFileList();
    // The place the window was last closed at; 5000 x 5000 twips the first time.
    void RestoreListWindowPlace();
    // Plays the entry of the selected line.
    void PlaySelectedEntry();

    const ListBoxHS* ListBox() const { return listBox_.get(); }

private:
    void SelectCurrentEntry();

    AppState& state_;
    UserInterface& ui_;
    PlaybackController& playback_;
    FileListView* view_ = nullptr;
    std::unique_ptr<ListBoxHS> listBox_;
    // While true, clicks on the list are not acted upon.
    bool IgnoreListClick = false;
};

}  // namespace rondeka

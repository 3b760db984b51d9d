#include "ui/drop/DropStart.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/errors/RuntimeError.h"
#include "core/media/MediaTypeTable.h"
#include "core/media/PlayableFile.h"
#include "playback/MediaComponent.h"
#include "playlist/CommandLine.h"
#include "playlist/PathKind.h"
#include "playlist/PathNames.h"

namespace rondeka {

bool AnyDialogOpen(const std::vector<WindowId>& openWindows) {
    return std::any_of(openWindows.begin(), openWindows.end(), [](WindowId w) {
        return w != WindowId::Main && w != WindowId::FileListView;
    });
}

bool CanStartFromDrop(const std::vector<std::string>& paths, bool dialogOpen,
                      const AppState& state) {
    if (dialogOpen || paths.size() != 1 || paths.front().empty()) return false;
    const std::string path = ToLongPathName(paths.front());
    switch (GetPathKind(path)) {
        case PathIsFolder:
            return true;
        case PathIsFile:
            return CanPlayFile(FileNameOf(path), state.mediaTypes, state.settings);
        default:
            return false;
    }
}

void StartFromDrop(const std::string& path, AppState& state, UserInterface& ui,
                   MediaComponent& media, EntryPlayer& player) {
    // The play list window shows the lines of the list it was made with: it closes, as before
    // a search from the folder dialog, so that a line never plays an entry of another list.
    if (ui.IsWindowOpen(WindowId::FileListView)) ui.CloseWindow(WindowId::FileListView);
    try {
        media.Stop();
    } catch (const RuntimeError&) {
        // A component that cannot stop is replaced by the next file all the same.
    }
    ResetPlayList(state.playList);
    state.flags.ResumeFromLast = false;  // a dropped folder plays from its first entry
    ui.SetMainTitle(state.AppName);
    ui.MainWindow().UpdateToolbarButtons();
    StartFromCommandLine(path, state, ui, player);
}

}  // namespace rondeka

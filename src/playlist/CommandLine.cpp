/*
 * Turns the program's first argument into playback: a playable file becomes a one-entry play list
 * that plays at once, and a folder goes to the play list builder after the list is reset.
 */
#include "playlist/CommandLine.h"

#include "core/AppState.h"
#include "core/media/MediaTypeTable.h"
#include "core/media/PlayableFile.h"
#include "core/windows/UserInterface.h"
#include "playlist/EntryPlayer.h"
#include "playlist/FolderSearch.h"
#include "playlist/PathKind.h"
#include "playlist/PathNames.h"
#include "playlist/PlayListBuilder.h"

namespace rondeka {

void StartFromCommandLine(const std::string& argument, AppState& state, UserInterface& ui,
                          EntryPlayer& player) {
    // An empty argument returns before the path is resolved, leaving the state untouched.
    if (argument.empty()) return;
    const std::string path = ToLongPathName(argument);
    const int32_t kind = GetPathKind(path);

    if (kind == PathIsFile && CanPlayFile(FileNameOf(path), state.mediaTypes, state.settings)) {
        PlayList& list = state.playList;
        // Entries are used from index 1, so the one file goes into entries[1], with the vector
        // sized past it.
        list.PlayListCount = 1;
        list.PlayListBound = 2;
        list.entries.resize(3);
        list.entries[1] = EntryForFile(path);
        ui.MainWindow().UpdateToolbarButtons();
        // PlayEntry may correct CurrentIndex in place into 1..PlayListCount, which is 1 here.
        player.PlayEntry(list.CurrentIndex);
    }
    if (kind == PathIsFolder) {
        ResetPlayList(state.playList);
        BuildPlayList(state, ui, player, path);
    }
}

}  // namespace rondeka

/*
 * Drives one folder from search to play: it stores the folder dialog's place, shows the progress
 * dialog, runs SearchFolder, ends the dialogs, checks for a cancel or an empty result, orders the
 * list, chooses the start entry and hands it to the player. Two local flags record how far the
 * work got, so that the failure path undoes only the dialog state that was set up and drops a list
 * that never reached play. A RuntimeError keeps its own code; bad_alloc, out_of_range and other
 * std::exception types get fixed codes, and that code goes to the run-time error reporter.
 */
#include "playlist/PlayListBuilder.h"

#include <cstdint>
#include <new>
#include <stdexcept>

#include "core/AppState.h"
#include "core/errors/ErrorReport.h"
#include "core/errors/RuntimeError.h"
#include "core/settings/WindowPlace.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playlist/EntryPlayer.h"
#include "playlist/FolderSearch.h"
#include "playlist/PlayOrder.h"

namespace rondeka {
namespace {

// What the run-time error reporter names as the failing work.
constexpr const char* kFailurePlace = UiTextMark("PlayListBuilder", "ソート処理");

// Leaves the stored place alone when the dialog is not open, as on a start from the command line.
void StoreFolderDialogPlace(AppState& state, UserInterface& ui) {
    if (!ui.IsWindowOpen(WindowId::DirSel)) return;
    StoreWindowPlace(ui, WindowId::DirSel, state.settings.frmDirSelx, state.settings.frmDirSely);
}

void CloseFolderDialog(UserInterface& ui) {
    if (ui.IsWindowOpen(WindowId::DirSel)) ui.CloseWindow(WindowId::DirSel);
}

// Re-enables the main window and closes the progress dialog if it is still open.
void EndSearchDialogs(UserInterface& ui) {
    ui.SetWindowEnabled(WindowId::Main, true);
    if (ui.IsWindowOpen(WindowId::Seek)) ui.CloseWindow(WindowId::Seek);
}

}  // namespace

bool NoPlayableFiles(const PlayList& list, UserInterface& ui) {
    if (list.PlayListCount > 0) return false;
    ui.ShowMessage(OkMessage(UiText("PlayListBuilder",
                                    "再生可能なファイルを検出できませんでした。\r\n"
                                    "指定するフォルダを変更してみてください。")));
    return true;
}

// A linear scan of slots 1..PlayListCount; at() throws out_of_range when the count passes the
// slots, which BuildPlayList reports as a subscript error.
int32_t FindLastFileIndex(const PlayList& list, const std::string& lastFileName) {
    for (int32_t i = 1; i <= list.PlayListCount; ++i) {
        if (list.entries.at(i).FullPath == lastFileName) return i;
    }
    return 1;
}

void BuildPlayList(AppState& state, UserInterface& ui, EntryPlayer& player,
                   const std::string& folder) {
    PlayList& list = state.playList;
    bool searchDialogUp = false;  // the progress dialog is shown and the main window disabled
    bool startChosen = false;     // the list is complete and an entry was chosen to play
    int code = 0;
    try {
        StoreFolderDialogPlace(state, ui);
        ui.MainWindow().SetNormal();
        searchDialogUp = true;
        ui.ShowWindow(WindowId::Seek);
        if (state.settings.WindowTemae) ui.SetWindowTopmost(WindowId::Seek, true);
        if (ui.IsWindowOpen(WindowId::DirSel)) ui.HideWindow(WindowId::DirSel);

        state.flags.SearchCancelled = false;
        // The answer is not used: the outcome is read from state.playList and from the cancel
        // flag, which is cleared just before.
        SearchFolder(state, ui, folder, 0);

        // Ended before the outcome is checked, so every return below leaves the main window
        // enabled; clearing searchDialogUp keeps the failure path from ending them twice.
        EndSearchDialogs(ui);
        searchDialogUp = false;
        // Entries appended before the cancel are dropped by the count alone; CurrentIndex is left
        // as it was.
        if (state.flags.SearchCancelled) {
            list.PlayListCount = 0;
            CloseFolderDialog(ui);
            return;
        }
        if (NoPlayableFiles(list, ui)) {
            CloseFolderDialog(ui);
            return;
        }
        CloseFolderDialog(ui);
        OrderPlayList(list, state.settings.jyunjyo, ui);

        // With resume on, the saved last file is looked up by exact path; no match, or resume off,
        // starts at entry 1.
        list.CurrentIndex = static_cast<int16_t>(
            state.flags.ResumeFromLast ? FindLastFileIndex(list, state.settings.LastFileName) : 1);
        // Set before play, so a failure in PlayEntry or in showing the file list keeps the ordered
        // list and its chosen index.
        startChosen = true;
        ui.MainWindow().UpdateToolbarButtons();
        player.PlayEntry(list.CurrentIndex);
        if (state.settings.ShowFileListAuto) {
            ui.ShowWindow(WindowId::FileListView);
        }
        return;
    } catch (const RuntimeError& failure) {
        code = failure.code();
    } catch (const std::bad_alloc&) {
        code = error_code::kOutOfMemory;
    } catch (const std::out_of_range&) {
        code = error_code::kSubscript;
    } catch (const std::exception&) {
        code = error_code::kInternal;
    }

    // A failure must not leave the user locked out: the main window is enabled again and both
    // dialogs are closed. A list that never got as far as play is dropped, as after a cancel.
    if (searchDialogUp) EndSearchDialogs(ui);
    // Safe to call on every failure, since CloseFolderDialog does nothing when the dialog is not
    // open.
    CloseFolderDialog(ui);
    // A failure in OrderPlayList, for example, empties the list; one in PlayEntry keeps it.
    if (!startChosen) {
        list.PlayListCount = 0;
        list.CurrentIndex = 0;
    }
    ReportRuntimeError(state.settings, ui, UiText("PlayListBuilder", kFailurePlace), code);
}

}  // namespace rondeka

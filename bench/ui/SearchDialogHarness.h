#pragma once
// BuildPlayList as the running program does it, with the real search progress dialog on the
// screen, but without a main window or a media component: nothing is played.

#include <string>

#include "core/AppState.h"
#include "core/windows/MainWindowPort.h"
#include "playlist/EntryPlayer.h"
#include "playlist/PlayListBuilder.h"
#include "ui/app/QtUserInterface.h"
#include "ui/search/SearchProgressController.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka::bench {

class SearchDialogHarness {
public:
    SearchDialogHarness() {
        InitMediaTypeTable(state.mediaTypes);
        state.settings.kaifolder = true;
        ui_.SetMainWindowPort(&mainWindow_);
        ui_.SetSearchProgressController(&progress_);
        windows_.SetFactory(WindowId::Seek, [this] {
            return new SearchProgressDialog(nullptr, progress_, windows_);
        });
    }

    // Searches folder into a fresh play list; answers how many files were found.
    int Build(const std::string& folder) {
        ResetPlayList(state.playList);
        BuildPlayList(state, ui_, player_, folder);
        return state.playList.PlayListCount;
    }

    AppState state;

private:
    struct NoMainWindow : MainWindowPort {
        void UpdateToolbarButtons() override {}
        void ShowPlaybackButtons(bool) override {}
        void SetToolButtonEnabled(const char*, bool) override {}
        void SetToolButtonValue(const char*, int) override {}
        void SetToolButtonVisible(int, bool) override {}
        bool IsNormal() const override { return true; }
        void SetNormal() override {}
    };
    struct NoPlayer : EntryPlayer {
        void PlayEntry(int16_t&) override {}
    };

    WindowRegistry windows_;
    QtUserInterface ui_{state, windows_};
    SearchProgressController progress_{state, ui_};
    NoMainWindow mainWindow_;
    NoPlayer player_;
};

}  // namespace rondeka::bench

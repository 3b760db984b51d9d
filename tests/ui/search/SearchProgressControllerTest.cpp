#include "ui/search/SearchProgressController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppState.h"
#include "support/FakeUserInterface.h"
#include "ui/search/SearchProgressView.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;

class RecordingSearchView : public SearchProgressView {
public:
    std::vector<std::string> folders, titles;
    std::vector<int> progress;
    void ShowFolder(const std::string& folder) override { folders.push_back(folder); }
    void ShowProgress(int value) override { progress.push_back(value); }
    void ShowTitle(const std::string& title) override { titles.push_back(title); }
};

class SearchProgressControllerTest : public testing::Test {
protected:
    AppState state_;
    FakeUserInterface ui_;
    SearchProgressController controller_{state_, ui_};
    RecordingSearchView view_;
};

TEST_F(SearchProgressControllerTest, DrawsOnlyTheLatestReportWhenAsked) {
    controller_.SetView(&view_);  // a new dialog starts with an empty folder label
    EXPECT_EQ(view_.folders, std::vector<std::string>{""});
    EXPECT_TRUE(view_.titles.empty());  // keeps its own caption until the first count

    controller_.SetFolder("/a/");
    controller_.SetFolder("/a/b/");
    controller_.SetProgress(3);
    controller_.SetTitle("2個発見");
    controller_.Draw();
    EXPECT_EQ(view_.folders.back(), "/a/b/");
    EXPECT_EQ(view_.folders.size(), 2u);
    EXPECT_EQ(view_.progress.back(), 3);
    EXPECT_EQ(view_.titles, std::vector<std::string>{"2個発見"});

    controller_.SetView(nullptr);  // the dialog has gone: reports are kept, nothing drawn
    controller_.SetFolder("/c/");
    controller_.Draw();
    EXPECT_EQ(view_.folders.size(), 2u);
}

// Who cancels decides what closes: the Cancel button closes both dialogs itself; the close box
// or Esc only stops the search, as the dialog closes anyway; the program's own close of the
// dialog at the end of a search cancels nothing.
TEST_F(SearchProgressControllerTest, CancelRulesByWhoClosed) {
    struct Case {
        const char* how;
        bool cancels;
        bool closesFolderDialog;
    };
    for (const Case& c : {Case{"button", true, true}, Case{"user", true, false},
                          Case{"program", false, false}}) {
        SCOPED_TRACE(c.how);
        FakeUserInterface ui;
        ui.ShowWindow(WindowId::DirSel);
        ui.ShowWindow(WindowId::Seek);
        ui.SetWindowEnabled(WindowId::Main, false);
        AppState state;
        SearchProgressController controller(state, ui);

        const std::string how = c.how;
        if (how == "button") controller.CancelClicked();
        if (how == "user") controller.Closing(true);
        if (how == "program") controller.Closing(false);

        EXPECT_EQ(state.flags.SearchCancelled, c.cancels);
        EXPECT_EQ(ui.enabled[WindowId::Main], c.cancels);
        EXPECT_EQ(ui.IsWindowOpen(WindowId::DirSel), !c.closesFolderDialog);
        EXPECT_EQ(ui.IsWindowOpen(WindowId::Seek), !c.closesFolderDialog);
    }
}

}  // namespace
}  // namespace rondeka

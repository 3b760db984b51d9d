#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/media/ExtensionList.h"
#include "support/FakeUserInterface.h"
#include "ui/extensions/AddExtController.h"
#include "ui/extensions/AddExtView.h"

namespace rondeka {
namespace {

// The extensions dialog as the user types into it; changes of its text box are reported to
// the controller as the real text box reports them.
class FakeAddExtView : public AddExtView {
public:
    explicit FakeAddExtView(AddExtController& controller) : controller_(controller) {}

    std::vector<std::string> shown;
    int selected = -1;
    std::string text;
    bool addEnabled = true, deleteEnabled = true;
    int focusCalls = 0;

    void ShowItems(const std::vector<std::string>& items) override { shown = items; }
    void SelectItem(int index) override { selected = index; }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override {
        text = t;
        controller_.TextChanged();
    }
    void FocusText() override { ++focusCalls; }
    void SetAddEnabled(bool on) override { addEnabled = on; }
    bool AddEnabled() const override { return addEnabled; }
    void SetDeleteEnabled(bool on) override { deleteEnabled = on; }

    // The user types into the text box.
    void Type(const std::string& t) { SetText(t); }

private:
    AddExtController& controller_;
};

class AddExtControllerTest : public testing::Test {
protected:
    // Opens the dialog over the given pending list.
    void Open(const std::string& pending) {
        state.flags.PendingUsrOptExt = pending;
        ui.ShowWindow(WindowId::AddExt);
        controller.SetView(&view);
    }
    void Add(const std::string& typed) {
        view.Type(typed);
        controller.AddClicked();
    }

    AppState state;
    test::FakeUserInterface ui;
    AddExtController controller{state, ui};
    FakeAddExtView view{controller};
};

TEST_F(AddExtControllerTest, LoadingListsEveryPieceAndDisablesBothButtons) {
    struct Case {
        std::string pending;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"", {}},
        {"OGG", {"OGG"}},
        {"AAA,,BBB", {"AAA", "", "BBB"}},
        {",ogg,", {"", "ogg", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        Open(c.pending);
        EXPECT_EQ(view.shown, c.items);
        EXPECT_EQ(view.selected, -1);
        EXPECT_FALSE(view.addEnabled);
        EXPECT_FALSE(view.deleteEnabled);
    }
}

TEST_F(AddExtControllerTest, AddingCleansTheExtensionAndSkipsDuplicates) {
    struct Case {
        std::string typed;
        std::vector<std::string> items;  // afterwards, starting from "OGG"
        std::string textAfter;           // what the text box holds afterwards
    };
    const Case cases[] = {
        {".mp4", {"OGG", "MP4"}, ""},
        {"mp4", {"OGG", "MP4"}, ""},
        {"..avi", {"OGG", "AVI"}, ""},
        {"a.b", {"OGG", "A.B"}, ""},    // only leading dots go
        {"mp 4", {"OGG", "MP 4"}, ""},  // a space is allowed
        {"OGG", {"OGG"}, ""},           // listed already: nothing added
        {"...", {"OGG"}, "..."},        // nothing left to add: the text stays
        {"m*v", {"OGG"}, "m*v"},        // forbidden characters: told, nothing added
        {"mp4,avi", {"OGG"}, "mp4,avi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Open("OGG");
        view.selected = -1;
        ui.messages.clear();
        const int focus = view.focusCalls;
        Add(c.typed);
        EXPECT_EQ(view.shown, c.items);
        EXPECT_EQ(controller.Items(), c.items);
        EXPECT_EQ(view.text, c.textAfter);
        EXPECT_EQ(view.focusCalls, focus + 1);
        const bool forbidden = !HasNoneOf(c.typed, ForbiddenExtChars);
        if (forbidden) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, "以下の文字は使用できません。\r\n\\/:,;*?\"<>|");
            EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        // Whenever something was added or found listed, the first item is selected.
        EXPECT_EQ(view.selected, c.textAfter.empty() ? 0 : -1);
    }
}

TEST_F(AddExtControllerTest, AnItemLoadedInLowerCaseIsNotTheTypedOne) {
    Open("mp4");
    Add("mp4");
    EXPECT_EQ(controller.Items(), (std::vector<std::string>{"mp4", "MP4"}));
}

TEST_F(AddExtControllerTest, EnterAddsOnlyWhenThereIsText) {
    Open("");
    controller.EnterPressed();
    EXPECT_TRUE(controller.Items().empty());
    EXPECT_FALSE(view.addEnabled);

    view.Type("ogg");
    EXPECT_TRUE(view.addEnabled);
    controller.EnterPressed();
    EXPECT_EQ(controller.Items(), std::vector<std::string>{"OGG"});
    EXPECT_FALSE(view.addEnabled);  // the text box was emptied
}

TEST_F(AddExtControllerTest, DeletingMovesTheSelectionUpAndReturnsTheText) {
    Open("AAA,BBB,CCC");
    controller.ListClicked(2);
    EXPECT_TRUE(view.deleteEnabled);
    controller.DeleteClicked();
    EXPECT_EQ(view.shown, (std::vector<std::string>{"AAA", "BBB"}));
    EXPECT_EQ(view.selected, 1);
    EXPECT_TRUE(view.deleteEnabled);
    EXPECT_EQ(view.text, "CCC");
    EXPECT_TRUE(view.addEnabled);

    controller.ListClicked(0);
    controller.DeleteClicked();  // the first item: the new first one is selected
    EXPECT_EQ(view.shown, std::vector<std::string>{"BBB"});
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(view.text, "AAA");

    controller.DeleteClicked();  // the only item
    EXPECT_TRUE(view.shown.empty());
    EXPECT_FALSE(view.deleteEnabled);
    EXPECT_EQ(view.text, "BBB");
    controller.OkClicked();
    EXPECT_EQ(state.flags.PendingUsrOptExt, "");
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::AddExt));
}

TEST_F(AddExtControllerTest, AnEmptyItemIsDeletedOnlyWhenADeletionMovedOntoIt) {
    Open("AAA,,BBB");
    controller.ListClicked(1);
    EXPECT_FALSE(view.deleteEnabled);  // selected with the mouse

    controller.ListClicked(2);
    controller.DeleteClicked();
    EXPECT_EQ(view.selected, 1);
    EXPECT_TRUE(view.deleteEnabled);  // moved onto by the deletion
    controller.DeleteClicked();
    EXPECT_EQ(controller.Items(), std::vector<std::string>{"AAA"});
    EXPECT_EQ(view.text, "");
}

TEST_F(AddExtControllerTest, OkJoinsTheListAndCancelKeepsThePendingList) {
    Open("AAA,,BBB");
    controller.OkClicked();  // left in place, the same text comes back
    EXPECT_EQ(state.flags.PendingUsrOptExt, "AAA,,BBB");

    Open("OGG");
    Add("flac");
    controller.CancelClicked();
    EXPECT_EQ(state.flags.PendingUsrOptExt, "OGG");
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::AddExt));

    Open("OGG");
    Add("flac");
    controller.OkClicked();
    EXPECT_EQ(state.flags.PendingUsrOptExt, "OGG,FLAC");
}

}  // namespace
}  // namespace rondeka

// The main window under a real window system (Xvfb in the test run): its toolbar and the
// fitting of the window to the picture, measured on the window itself.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "playback/PlaybackController.h"
#include "support/FakeMainWindow.h"
#include "support/FakeMediaComponent.h"
#include "support/FindControls.h"
#include "support/WaitFor.h"
#include "ui/main/MainWindow.h"
#include "ui/app/QtUserInterface.h"
#include "ui/main/ToolbarModel.h"
#include "ui/shared/WindowMetrics.h"

namespace rondeka {
namespace {

using test::FakeMediaComponent;
using test::StaysTrue;
using test::WaitFor;

class Clicks : public MainWindowHandlers {
public:
    std::vector<std::string> keys;
    int resized = 0;
    void SetView(MainWindowView*) override {}
    void ViewGone(const MainWindowView*) override {}
    void ButtonClick(const std::string& key) override { keys.push_back(key); }
    void Activated() override {}
    void Resized() override { ++resized; }
    void CloseRequested() override {}
    void Closed() override {}
    bool CanDrop(const std::vector<std::string>&) override { return false; }
    void Dropped(const std::string&) override {}
};

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        state_.AppName = "Rondeka";
        InitMediaTypeTable(state_.mediaTypes);
        ResetPlayList(state_.playList);
        state_.settings.ShowSaiseiControl = true;
        windows_.Add(WindowId::Main, &window_);
        ui_.SetMainWindowPort(&port_);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // The window's outer size in twips, to the nearest pixel.
    void ExpectOuterSize(double width, double height) {
        const TwipsRect rect = ui_.WindowRect(WindowId::Main);
        const double onePixel = Twips(1, &window_);
        EXPECT_NEAR(rect.width, width, onePixel);
        EXPECT_NEAR(rect.height, height, onePixel);
    }

    AppState state_;
    ToolbarModel model_;
    Clicks clicks_;
    WindowRegistry windows_;
    MainWindow window_{model_, clicks_, windows_};
    QtUserInterface ui_{state_, windows_};
    test::FakeMainWindow port_;
    FakeMediaComponent media_;
    PlaybackController playback_{state_, media_, ui_};
};

TEST_F(MainWindowTest, EveryShownButtonFitsTheNarrowestWindow) {
    for (bool shown : {true, false}) {
        state_.settings.ShowSaiseiControl = shown;
        model_.ShowPlaybackButtons(shown);
        window_.DrawToolbar(model_);
        playback_.sizing().SetMainWindowWidth();
        QTRY_COMPARE(window_.width(), Px(playback_.sizing().BaseWidth(), &window_));
        QApplication::processEvents();
        int visible = 0;
        for (QAction* action : window_.Toolbar()->actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            ++visible;
            QWidget* button = window_.Toolbar()->widgetForAction(action);
            ASSERT_NE(button, nullptr) << action->objectName().toStdString();
            // Inside the toolbar's width, not pushed into its overflow menu.
            EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
            EXPECT_LE(button->geometry().right(), window_.Toolbar()->width())
                << action->objectName().toStdString();
        }
        EXPECT_EQ(visible, shown ? 11 : 4);
    }
}

TEST_F(MainWindowTest, ShowsTheProgramsIconInSmallAndLargeSizes) {
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = window_.windowIcon().pixmap(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // Drawn, not an empty square: the middle is opaque.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

TEST_F(MainWindowTest, ButtonsCarryTheirTooltipsAndClicksReachTheHandlers) {
    QAction* exit = window_.findChild<QAction*>("Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->toolTip(), QStringLiteral("終了"));
    QAction* temae = window_.findChild<QAction*>("Temae");
    ASSERT_NE(temae, nullptr);
    QTest::mouseClick(window_.Button("Temae"), Qt::LeftButton);
    EXPECT_EQ(clicks_.keys, std::vector<std::string>{"Temae"});
    // Pressed is the model's to say: a click alone leaves the button as the model has it.
    EXPECT_FALSE(temae->isChecked());
    model_.ButtonByKey("Temae").Value = 1;
    window_.DrawToolbar(model_);
    EXPECT_TRUE(temae->isChecked());
}

// What a screen reader is told: the window is a frame named by its title; every button is a
// push button named and described by its tooltip, never a check box or its key; a button that
// holds a state reads pressed (and checked) while the model presses it.
TEST_F(MainWindowTest, ScreenReadersReadEachButtonByItsTooltipAndPressedState) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window_);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), window_.windowTitle());
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        const ToolButton& button = model_.Button(i);
        if (button.Separator) continue;
        SCOPED_TRACE(button.Key);
        QAction* action = window_.findChild<QAction*>(QString::fromStdString(button.Key));
        ASSERT_NE(action, nullptr);
        QWidget* widget = window_.Button(button.Key);
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(read, nullptr);
        const QString tip = QString::fromStdString(button.ToolTipText);
        EXPECT_EQ(read->role(), QAccessible::PushButton);
        EXPECT_EQ(read->text(QAccessible::Name), tip);
        EXPECT_EQ(read->text(QAccessible::Description), tip);
        EXPECT_FALSE(read->state().pressed);
        EXPECT_EQ(widget->focusPolicy(), Qt::TabFocus);  // reached with Tab, not by clicks
        if (!button.Toggle) continue;
        model_.ButtonByKey(button.Key).Value = 1;
        window_.DrawToolbar(model_);
        EXPECT_TRUE(read->state().pressed);
        EXPECT_TRUE(read->state().checked);
        model_.ButtonByKey(button.Key).Value = 0;
        window_.DrawToolbar(model_);
        EXPECT_FALSE(read->state().pressed);
    }
}

// Pressing a button that holds a state does not turn it over: whether it shows pressed is the
// model's to say, whichever way it is pressed (a click, Space, Enter, a screen reader's press).
TEST_F(MainWindowTest, KeysAndScreenReadersPressTheButtonsAsAClickDoes) {
    QAction* pause = window_.findChild<QAction*>("Pause");
    QWidget* pauseButton = window_.Button("Pause");
    QWidget* exitButton = window_.Button("Exit");
    // Each press reaches the handlers once (a press may run after a short show of the button
    // going down, as a screen reader's does). The window has the keyboard for each (another
    // test on the display may have taken it).
    const auto pressed = [&](QWidget* button, const std::function<void()>& press) {
        const size_t before = clicks_.keys.size();
        if (!test::MakeActive(&window_)) return false;
        button->setFocus(Qt::TabFocusReason);
        press();
        return WaitFor([&] { return clicks_.keys.size() == before + 1; });
    };
    EXPECT_TRUE(pressed(pauseButton, [&] { QTest::keyClick(pauseButton, Qt::Key_Space); }));
    EXPECT_TRUE(pressed(pauseButton, [&] { QTest::keyClick(pauseButton, Qt::Key_Return); }));
    EXPECT_TRUE(pressed(pauseButton,
                        [&] { QTest::keyClick(pauseButton, Qt::Key_Enter, Qt::KeypadModifier); }));
    EXPECT_TRUE(pressed(pauseButton, [&] {
        QAccessible::queryAccessibleInterface(pauseButton)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    }));
    EXPECT_TRUE(pressed(exitButton, [&] { QTest::keyClick(exitButton, Qt::Key_Return); }));
    EXPECT_EQ(clicks_.keys, (std::vector<std::string>{"Pause", "Pause", "Pause", "Pause", "Exit"}));
    EXPECT_FALSE(pause->isChecked());
}

// The sizing itself is VideoSizingTest's; here a fit reaches the real window as its outer size.
TEST_F(MainWindowTest, AFitReachesTheWindowAsItsOuterSize) {
    for (bool buttons : {true, false}) {
        state_.settings.ShowSaiseiControl = buttons;
        state_.playList.PlayListCount = 1;
        state_.playList.CurrentIndex = 1;
        media_.top = 480;
        media_.width = 3000;
        media_.height = 2000;
        media_.pictureWidth = 200;
        media_.pictureHeight = 133;
        playback_.sizing().FitWindowToVideo();
        const double width = buttons ? 4700 : 3070;
        QTRY_VERIFY(std::abs(window_.width() - Px(width, &window_)) <= 1);
        ExpectOuterSize(width, 2880);
    }
}

TEST_F(MainWindowTest, ResizesOfItsOwnAreNotTakenForTheUsers) {
    QApplication::processEvents();
    clicks_.resized = 0;
    ui_.SetWindowSize(WindowId::Main, 6000, 3000);
    QTRY_COMPARE(window_.width(), Px(6000, &window_));
    EXPECT_TRUE(StaysTrue([&] { return clicks_.resized == 0; }));
    window_.resize(window_.width() + 40, window_.height());  // as a user's drag would
    QTRY_COMPARE(clicks_.resized, 1);
}

}  // namespace
}  // namespace rondeka

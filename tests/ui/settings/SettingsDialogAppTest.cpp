// The settings dialog in the whole program, as a user meets it under Xvfb: opened from the
// toolbar while a file plays, applied, and closed; and a play order chosen there, which the
// play list follows only from its next build.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/SettingModes.h"
#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "ui/app/Application.h"
#include "ui/extensions/AddExtDialog.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::Captioned;
using test::MediaPath;
using test::WaitFor;
using test::WriteBytes;

class SettingsDialogAppTest : public test::RunningProgramTest {
protected:
    static bool PauseShown(Application& app) {
        return app.Window()->findChild<QAction*>("Pause")->isChecked();
    }
    static ConfigDialog* OpenSettings(Application& app) {
        app.Window()->findChild<QAction*>("Config")->trigger();
        auto* dialog = app.Window()->findChild<ConfigDialog*>();
        if (dialog == nullptr || !QTest::qWaitForWindowExposed(dialog)) return nullptr;
        return dialog;
    }
    static std::vector<std::string> ListedNames(Application& app) {
        std::vector<std::string> names;
        const PlayList& list = app.State().playList;
        for (int i = 1; i <= list.PlayListCount; ++i) {
            names.push_back(std::filesystem::path(list.entries[i].FullPath).filename());
        }
        return names;
    }

    // Answers every message box (the end of the list) with its default button.
    test::MessageAnswerer answerer_;
};

TEST_F(SettingsDialogAppTest, ConfigPausesTheFileApplyWritesAndOkPlaysOn) {
    WriteBytes(settingsPath_, "[Rondeka]\r\nrepeat=1\r\n");  // the file plays on and on
    RunProgram(MediaPath("long.avi"), [&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/1) long.avi"; }));
        ASSERT_TRUE(WaitFor([&] { return app.Window()->height() > 100; }));  // it has opened
        ASSERT_FALSE(PauseShown(app));

        ConfigDialog* dialog = OpenSettings(app);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(WaitFor([&] { return PauseShown(app); }));
        EXPECT_TRUE(app.Window()->isEnabled());  // modeless: the main window stays live

        dialog->findChild<QTabWidget*>()->setCurrentIndex(3);
        QTest::mouseClick(Captioned<QRadioButton>(dialog, "ﾌｧｲﾙｻｲｽﾞ大から"), Qt::LeftButton);
        QTest::mouseClick(Captioned<QPushButton>(dialog, "適用"), Qt::LeftButton);
        EXPECT_EQ(Value("jyunjyo"), "4");
        EXPECT_EQ(Value("tabnumber"), "3");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(PauseShown(app));  // still paused while the dialog is open

        QTest::mouseClick(Captioned<QPushButton>(dialog, "OK"), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return app.Window()->findChild<ConfigDialog*>() == nullptr; }));
        EXPECT_TRUE(WaitFor([&] { return !PauseShown(app); }));  // the file plays on
        EXPECT_EQ(Title(app), "(1/1) long.avi");
        app.Window()->close();
    });
    EXPECT_EQ(Value("jyunjyo"), "4");
}

TEST_F(SettingsDialogAppTest, APlayOrderChosenTakesEffectAtTheNextSearch) {
    const std::string clips = folder_.path() + "clips/";
    std::filesystem::create_directory(clips);
    for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
        std::filesystem::copy_file(MediaPath("long.avi"), clips + name);
    }
    WriteBytes(settingsPath_, "[Rondeka]\r\njyunjyo=6\r\nrepeat=1\r\n");  // by path, ascending
    RunProgram(clips, [&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/3) a.avi"; }));
        ConfigDialog* dialog = OpenSettings(app);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QTabWidget*>()->setCurrentIndex(3);
        QTest::mouseClick(Captioned<QRadioButton>(dialog, "ﾌｧｲﾙ名(ﾌﾟﾙﾊﾟｽ)逆順"), Qt::LeftButton);
        QTest::mouseClick(Captioned<QPushButton>(dialog, "OK"), Qt::LeftButton);
        EXPECT_EQ(app.State().settings.jyunjyo, play_order::kPathDescending);
        // The list being played keeps its order.
        EXPECT_EQ(ListedNames(app), (std::vector<std::string>{"a.avi", "b.avi", "c.avi"}));
        EXPECT_EQ(Title(app), "(1/3) a.avi");
        app.Window()->close();
    });
    RunProgram(clips, [&](Application& app) {
        EXPECT_EQ(ListedNames(app), (std::vector<std::string>{"c.avi", "b.avi", "a.avi"}));
        EXPECT_TRUE(WaitFor([&] { return Title(app) == "(1/3) c.avi"; }));
        app.Window()->close();
    });
}

// The extensions dialog opens beside the settings dialog and may outlive it; a list confirmed
// after the settings dialog has closed is not stored.
TEST_F(SettingsDialogAppTest, TheExtensionsDialogOutlivesTheSettingsDialog) {
    WriteBytes(settingsPath_, "[Rondeka]\r\nUsrOptExt=ogg\r\n");
    RunProgram("", [&](Application& app) {
        ConfigDialog* settings = OpenSettings(app);
        ASSERT_NE(settings, nullptr);
        settings->findChild<QTabWidget*>()->setCurrentIndex(0);
        QTest::mouseClick(Captioned<QPushButton>(settings, "その他の拡張子"), Qt::LeftButton);
        auto* extensions = app.Window()->findChild<AddExtDialog*>();
        ASSERT_NE(extensions, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(extensions));

        QTest::mouseClick(Captioned<QPushButton>(settings, "キャンセル"), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return app.Window()->findChild<ConfigDialog*>() == nullptr; }));
        EXPECT_TRUE(extensions->isVisible());

        auto* text = extensions->findChild<QLineEdit*>();
        QTest::keyClicks(text, "flac");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::mouseClick(Captioned<QPushButton>(extensions, "OK"), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return app.Window()->findChild<AddExtDialog*>() == nullptr; }));
        EXPECT_EQ(app.State().flags.PendingUsrOptExt, "OGG,FLAC");

        // The next opening starts again from the stored list.
        ASSERT_NE(OpenSettings(app), nullptr);
        EXPECT_EQ(app.State().flags.PendingUsrOptExt, "OGG");
        app.Window()->close();
    });
    EXPECT_EQ(Value("UsrOptExt"), "OGG");
}

}  // namespace
}  // namespace rondeka

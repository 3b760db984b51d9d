// The whole program with a desktop in English: its windows and messages speak English, as
// the translation built into it gives them, while the settings file stays as in Japanese.

#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/program/InstanceLock.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "ui/app/Application.h"
#include "ui/app/ProgramLanguage.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::MessageAnswerer;
using test::WaitFor;
using test::WriteBytes;

class EnglishProgramTest : public test::RunningProgramTest {
protected:
    EnglishProgramTest() { UseLanguage(LanguageFor("", "", "en_US.UTF-8")); }
    ~EnglishProgramTest() override { UseLanguage(UiLanguage::Japanese); }
};

TEST_F(EnglishProgramTest, MessagesAndTheirButtonsAreEnglish) {
    WriteBytes(settingsPath_, "[Rondeka]\r\nfrmMainx=1500\r\nfrmMainy=1500\r\n");
    InstanceLock firstCopy;  // another copy is running: the program asks first
    test::TempFolder nothingPlayable;
    MessageAnswerer answerer;  // answers each box with its default button
    RunProgram(nothingPlayable.path(), [&](Application& app) { app.Window()->close(); });
    ASSERT_EQ(answerer.texts, (std::vector<std::string>{
                                  "Rondeka is already running. Start a second copy?",
                                  "No playable files were found.\nPlease try another folder."}));
    EXPECT_EQ(answerer.buttons[0], "OK|Cancel|");
    EXPECT_EQ(Value("RevisionVersion"), "262");  // the file is written as in Japanese
}

TEST_F(EnglishProgramTest, ToolbarAndSettingsDialogAreEnglish) {
    RunProgram("", [&](Application& app) {
        EXPECT_EQ(app.Window()->findChild<QAction*>("NextFile")->toolTip().toStdString(),
                  "Next (\"PageDown\" or \"+\")");
        app.Window()->findChild<QAction*>("Config")->trigger();
        auto* dialog = app.Window()->findChild<ConfigDialog*>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Settings");
        auto* tabs = dialog->findChild<QTabWidget*>();
        std::vector<std::string> captions;
        for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(captions, (std::vector<std::string>{"Extensions", "Size", "Display", "Play Order",
                                                      "Shortcuts", "Version"}));
        dialog->close();
        EXPECT_TRUE(WaitFor([&] { return app.Window()->findChild<ConfigDialog*>() == nullptr; }));
        app.Window()->close();
    });
}

}  // namespace
}  // namespace rondeka

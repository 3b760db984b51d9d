// The settings and extensions dialogs on the screen: every caption fits its control, no two
// controls overlap, and the keys and buttons reach the controllers. With RONDEKA_SCREENSHOT_DIR
// set, each tab and the extensions dialog are saved there as PNG files for looking at.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Lifecycle.h"
#include "core/SettingsFile.h"
#include "support/CaptionFit.h"
#include "support/FindControls.h"
#include "support/KeepPicture.h"
#include "support/PlaybackFixture.h"
#include "support/TempFolder.h"
#include "ui/extensions/AddExtController.h"
#include "ui/extensions/AddExtDialog.h"
#include "ui/settings/ConfigController.h"
#include "ui/settings/ConfigDialog.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {
namespace {

using test::CaptionsThatDoNotFit;
using test::KeepPicture;
using test::Overlaps;

class ConfigDialogTest : public test::PlaybackTest {
protected:
    ConfigDialogTest() {
        InitMediaTypeTable(state.mediaTypes);
        state.settings.UsrOptExt = "OGG,FLAC,,mp4";
        windows_.SetFactory(WindowId::Config,
                            [this] { return new ConfigDialog(nullptr, config_, windows_); });
    }

    ~ConfigDialogTest() override {
        // Closed dialogs are deleted later; they go before the controllers they point to.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ConfigDialog* Open() {
        ui.onLoadWindow = [this](WindowId w) {
            if (w == WindowId::Config) windows_.Load(w);
        };
        config_.SettingsCommand();
        auto* dialog = static_cast<ConfigDialog*>(windows_.Find(WindowId::Config));
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    test::TempFolder folder_;
    SettingsFile settingsFile_{folder_.path() + "Rondeka.ini"};
    Lifecycle lifecycle_{state, ui, settingsFile_};
    WindowRegistry windows_;
    ConfigController config_{state, ui, media, controller, settingsFile_, lifecycle_};
    AddExtController addExt_{state, ui};
};

TEST_F(ConfigDialogTest, EveryTabShowsItsCaptionsWholeAndApart) {
    ConfigDialog* dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("設定"));
    auto* tabs = dialog->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), kConfigTabCount);
    // All six tabs in view at once.
    EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        KeepPicture(dialog, "config-tab" + std::to_string(t));
    }
    EXPECT_EQ(CaptionsThatDoNotFit(dialog), "");
    EXPECT_EQ(Overlaps(dialog), "");
    dialog->close();
}

TEST_F(ConfigDialogTest, FullScreenIsShownButCannotBeChosen) {
    state.settings.screensize = screen_size::kFullScreen;
    ConfigDialog* dialog = Open();
    QRadioButton* fullScreen = nullptr;
    for (auto* r : dialog->findChildren<QRadioButton*>()) {
        if (r->text() == QStringLiteral("フルスクリーン")) fullScreen = r;
    }
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_TRUE(fullScreen->isChecked());
    EXPECT_FALSE(fullScreen->isEnabled());
    dialog->close();
}

// Tab visits every control of a page from the page's tab, in reading order (rows from the top,
// each from the left), then the dialog's buttons; the box of the user's own extensions, which
// has no caption, is named by the button beside it.
TEST_F(ConfigDialogTest, TabReadsEachPageInReadingOrder) {
    ConfigDialog* dialog = Open();
    ASSERT_TRUE(test::MakeActive(dialog));
    auto* tabs = dialog->findChild<QTabWidget*>();
    for (int t = 0; t < tabs->count(); ++t) {
        SCOPED_TRACE(t);
        tabs->setCurrentIndex(t);
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        QWidget* page = tabs->currentWidget();
        std::vector<QWidget*> visited;
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(test::TypeInto(dialog, Qt::Key_Tab));
            QWidget* focus = QApplication::focusWidget();
            if (!page->isAncestorOf(focus)) break;
            visited.push_back(focus);
        }
        // Options of a group are one stop each here (arrows move between them in a group).
        int reachable = 0;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            reachable +=
                (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled();
        }
        EXPECT_EQ(static_cast<int>(visited.size()), reachable);
        for (size_t i = 1; i < visited.size(); ++i) {
            const QPoint a = visited[i - 1]->mapTo(page, QPoint(0, 0));
            const QPoint b = visited[i]->mapTo(page, QPoint(0, 0));
            EXPECT_LT(std::pair(a.y(), a.x()), std::pair(b.y(), b.x()))
                << visited[i]->accessibleName().toStdString();
        }
    }
    auto* userBox = test::Captioned<QCheckBox>(dialog, "");
    ASSERT_NE(userBox, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(userBox)->text(QAccessible::Name),
              QStringLiteral("その他の拡張子"));
    dialog->close();
}

TEST_F(ConfigDialogTest, EscClosesAndTheControlsReachTheController) {
    PlayingEntry(1, 1);
    ConfigDialog* dialog = Open();
    EXPECT_EQ(media.state, media_state::kPaused);
    QPushButton* selectAll = nullptr;
    for (auto* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("全て選択")) selectAll = b;
    }
    ASSERT_NE(selectAll, nullptr);
    dialog->findChild<QTabWidget*>()->setCurrentIndex(0);
    QTest::mouseClick(selectAll, Qt::LeftButton);
    EXPECT_EQ(selectAll->text(), QStringLiteral("全て解除"));

    ASSERT_TRUE(test::MakeActive(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(windows_.Find(WindowId::Config), nullptr);
    EXPECT_EQ(media.state, media_state::kRunning);
}

TEST_F(ConfigDialogTest, TheExtensionsDialogFitsAndTakesEnter) {
    AddExtController& controller = addExt_;
    state.flags.PendingUsrOptExt = "OGG,,FLAC";
    auto* dialog = new AddExtDialog(nullptr, nullptr, controller, windows_);
    windows_.Add(WindowId::AddExt, dialog);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_TRUE(test::MakeActive(dialog));
    EXPECT_EQ(CaptionsThatDoNotFit(dialog), "");
    EXPECT_EQ(Overlaps(dialog), "");

    auto* text = dialog->findChild<QLineEdit*>();
    QTest::keyClicks(text, ".mp4");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(controller.Items(), (std::vector<std::string>{"OGG", "", "FLAC", "MP4"}));
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_TRUE(dialog->isVisible());  // Enter added; it did not press a button
    QTest::keyClicks(text, "avi");
    KeepPicture(dialog, "addext");

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(windows_.Find(WindowId::AddExt), nullptr);
    EXPECT_EQ(state.flags.PendingUsrOptExt, "OGG,,FLAC");
}

}  // namespace
}  // namespace rondeka

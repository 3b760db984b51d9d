// Playback through the libmpv component: opening, ending, replaying, seeking, pausing,
// failing, and the picture rendered by libmpv.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "MpvTestSupport.h"
#include "playback/KeyCodes.h"
#include "playback/mpv/MpvVideoWindow.h"

namespace rondeka::test {
namespace {

class MpvPlaybackTest : public MpvComponentTest {
protected:
    void WaitForEnd(int ends = 1) {
        ASSERT_TRUE(WaitFor([&] { return sink.Ends() >= ends; }))
            << "state " << media->CurrentState() << " ready " << media->ReadyState();
    }
    void WaitForState(int state) {
        ASSERT_TRUE(WaitFor([&] { return media->CurrentState() == state; }))
            << "state " << media->CurrentState();
    }
};

TEST_F(MpvPlaybackTest, NothingLoadedAtFirst) {
    EXPECT_EQ(media->CurrentState(), media_state::kNothingLoaded);
    EXPECT_EQ(media->FileName(), "");
    // Transport calls with nothing loaded change nothing and raise nothing.
    media->Run();
    media->Pause();
    media->Stop();
    media->SetPosition(1);
    EXPECT_TRUE(StaysTrue([&] {
        return media->CurrentState() == media_state::kNothingLoaded && sink.changes.empty();
    }));
}

TEST_F(MpvPlaybackTest, SettingTheFileNameOpensAndRunsIt) {
    media->SetFileName(MediaPath("long.avi"));
    // Loading: not running yet.
    EXPECT_EQ(media->ReadyState(), ready_state::kLoading);
    EXPECT_EQ(media->CurrentState(), media_state::kStopped);
    EXPECT_EQ(media->FileName(), MediaPath("long.avi"));

    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty(); }));
    ASSERT_EQ(sink.opened.size(), 1u);
    // Opened, with the component already fitted to the 160x120 picture (15 twips a pixel).
    EXPECT_EQ(sink.opened[0].ready, ready_state::kComplete);
    EXPECT_EQ(sink.opened[0].width, 160 * 15);
    EXPECT_EQ(sink.opened[0].height, 120 * 15);
    EXPECT_EQ(media->PictureWidth(), 160);
    EXPECT_EQ(media->PictureHeight(), 120);
    EXPECT_NEAR(media->Duration(), 4.0, 0.05);

    WaitForState(media_state::kRunning);
    EXPECT_TRUE(WaitFor([&] { return sink.SawState(media_state::kRunning); }));
    EXPECT_TRUE(WaitFor([&] { return media->Position() > 0.2; }));
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(MpvPlaybackTest, TheEndLeavesTheFileLoadedAndStopped) {
    Open("clip.avi");
    WaitForEnd();
    const RecordingSink::Change& end = sink.changes.back();
    EXPECT_EQ(end.newState, media_state::kStopped);
    EXPECT_EQ(end.state, media_state::kStopped);
    EXPECT_EQ(end.ready, ready_state::kComplete);
    EXPECT_EQ(media->FileName(), MediaPath("clip.avi"));
    EXPECT_NEAR(media->Duration(), 1.0, 0.05);
    // It stays so: the component does not move on by itself.
    EXPECT_TRUE(StaysTrue(
        [&] { return media->CurrentState() == media_state::kStopped && sink.Ends() == 1; }));
}

TEST_F(MpvPlaybackTest, AFileEndingWhileItOpensStillReportsItsEnd) {
    // Played without waiting for real time, a 0.2 s clip may end before its opening is
    // reported; the end must still arrive, after OpenComplete.
    auto fastMedia = MakeComponent(MpvOptions::Video::kNull, /*untimed=*/true);
    RecordingSink fast(*fastMedia);
    for (int play = 1; play <= 3; ++play) {
        fastMedia->SetFileName(MediaPath("blip.avi"));
        ASSERT_TRUE(WaitFor([&] { return fast.Ends() == play; })) << "play " << play;
        EXPECT_EQ(fast.opened.size(), static_cast<size_t>(play));
    }
}

TEST_F(MpvPlaybackTest, PlayCountPlaysEachFileThatOften) {
    // Plays the clip to its end and counts how often the position jumped back to the start.
    auto playsOf = [&](const std::string& clip) {
        const int endsBefore = sink.Ends();
        Open(clip);
        int plays = 1;
        double last = 0;
        const bool ended = WaitFor([&] {
            const double position = media->Position();
            if (position < last - 0.3) ++plays;
            last = position;
            return sink.Ends() > endsBefore;
        });
        EXPECT_TRUE(ended) << clip;
        return plays;
    };
    media->SetPlayCount(2);
    EXPECT_EQ(media->PlayCount(), 2);
    // Files play in real time, so two plays of a one-second clip take well over a second.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(playsOf("clip.avi"), 2);
    EXPECT_GE(clock.elapsed(), 1700);
    // The count stays in force for the next file.
    EXPECT_EQ(playsOf("clip.mov"), 2);
    // And back to one play.
    media->SetPlayCount(1);
    EXPECT_EQ(playsOf("clip.avi"), 1);
}

TEST_F(MpvPlaybackTest, RunAfterTheEndPlaysAgainFromTheStart) {
    Open("clip.avi");
    WaitForEnd();
    const size_t changesAtEnd = sink.changes.size();
    media->Run();
    EXPECT_EQ(media->CurrentState(), media_state::kRunning);
    EXPECT_LT(media->Position(), 0.1);
    ASSERT_TRUE(WaitFor([&] { return sink.changes.size() > changesAtEnd; }));
    EXPECT_EQ(sink.changes[changesAtEnd].newState, media_state::kRunning);
    WaitForEnd(2);
}

TEST_F(MpvPlaybackTest, PauseAndRunReportTheirStates) {
    Open("long.avi");
    WaitForState(media_state::kRunning);
    ASSERT_TRUE(WaitFor([&] { return sink.SawState(media_state::kRunning); }));
    sink.changes.clear();

    media->Pause();
    EXPECT_EQ(media->CurrentState(), media_state::kPaused);
    ASSERT_TRUE(WaitFor([&] { return !sink.changes.empty(); }));
    EXPECT_EQ(sink.changes.back().newState, media_state::kPaused);
    // Paused means the position holds still: mpv's last report may still be on its way (a
    // frame at most), and then nothing moves.
    const double paused = media->Position();
    double held = paused;
    int moves = 0;
    const auto holdsStill = [&] {
        if (media->Position() != held) {
            ++moves;
            held = media->Position();
        }
        return moves <= 1 && held - paused < 0.25;
    };
    EXPECT_TRUE(StaysTrue(holdsStill)) << "moved from " << paused << " to " << held;

    media->Run();
    ASSERT_TRUE(WaitFor([&] { return sink.changes.back().newState == media_state::kRunning; }));
    EXPECT_TRUE(WaitFor([&] { return media->Position() > held + 0.2; }));
    // No end was reported on the way.
    EXPECT_EQ(sink.Ends(), 0);
}

TEST_F(MpvPlaybackTest, StopKeepsTheFileAtItsStartAndRunPlaysIt) {
    Open("long.avi");
    ASSERT_TRUE(WaitFor([&] { return media->Position() > 0.3; }));
    media->Stop();
    ASSERT_TRUE(WaitFor([&] { return sink.Ends() == 1; }));
    EXPECT_EQ(media->CurrentState(), media_state::kStopped);
    EXPECT_EQ(media->ReadyState(), ready_state::kComplete);
    EXPECT_EQ(media->Position(), 0);
    EXPECT_TRUE(StaysTrue([&] { return media->Position() < 0.05; }));

    media->Run();
    EXPECT_TRUE(WaitFor([&] { return media->Position() > 0.3; }));
    EXPECT_EQ(media->CurrentState(), media_state::kRunning);
}

TEST_F(MpvPlaybackTest, SeeksMoveByASecondAndShowAtOnce) {
    Open("long.avi");
    WaitForState(media_state::kRunning);
    media->Pause();
    media->SetPosition(3.0);
    EXPECT_EQ(media->Position(), 3.0);
    // Two quick rewinds, as two presses of the rewind key: each starts from the last.
    media->SetPosition(media->Position() - 1.0);
    media->SetPosition(media->Position() - 1.0);
    EXPECT_EQ(media->Position(), 1.0);
    // mpv lands exactly there, and nothing stale moves the mirror away from it.
    EXPECT_TRUE(StaysTrue([&] { return std::abs(media->Position() - 1.0) <= 0.01; }))
        << media->Position();

    // Fast forward while running.
    media->Run();
    const double before = media->Position();
    media->SetPosition(before + 1.0);
    EXPECT_EQ(media->Position(), before + 1.0);
    EXPECT_TRUE(WaitFor([&] { return media->Position() > before + 1.1; }));
    EXPECT_LT(media->Position(), before + 2.0);

    // Outside the file: clamped to its start and its end.
    media->SetPosition(-5);
    EXPECT_EQ(media->Position(), 0);
    media->SetPosition(99);
    EXPECT_EQ(media->Position(), media->Duration());
    WaitForEnd();  // seeking to the end ends the file
}

TEST_F(MpvPlaybackTest, AFileThatCannotBeOpenedRaisesErrorWhileLoading) {
    media->SetFileName(MediaPath("broken.avi"));
    ASSERT_TRUE(WaitFor([&] { return !sink.errors.empty(); }));
    ASSERT_EQ(sink.errorStates.size(), 1u);
    EXPECT_EQ(sink.errorStates[0].ready, ready_state::kLoading);
    EXPECT_NE(sink.errorStates[0].state, media_state::kRunning);
    EXPECT_FALSE(sink.errors[0].second.empty());
    // And it stays so: no OpenComplete, no end, no move.
    EXPECT_TRUE(StaysTrue([&] {
        return media->ReadyState() == ready_state::kLoading &&
               media->CurrentState() != media_state::kRunning && sink.opened.empty() &&
               sink.Ends() == 0;
    }));
    media->Run();
    EXPECT_NE(media->CurrentState(), media_state::kRunning);

    // The next file plays as usual.
    Open("clip.mpg");
    EXPECT_EQ(media->PictureWidth(), 160);
}

TEST_F(MpvPlaybackTest, AMissingFileRaisesError) {
    media->SetFileName(MediaPath("no such file.avi"));
    ASSERT_TRUE(WaitFor([&] { return !sink.errors.empty(); }));
    EXPECT_EQ(media->ReadyState(), ready_state::kLoading);
}

TEST_F(MpvPlaybackTest, ASoundFileHasNoPicture) {
    Open("tone.wav");
    EXPECT_EQ(media->PictureWidth(), 0);
    EXPECT_EQ(media->PictureHeight(), 0);
    EXPECT_EQ(sink.opened[0].ready, ready_state::kComplete);
    EXPECT_EQ(sink.opened[0].width, 0);
    EXPECT_EQ(sink.opened[0].height, 0);
    WaitForEnd();
}

TEST_F(MpvPlaybackTest, EachFileReportsItsOwnPicture) {
    Open("clip.avi");
    EXPECT_EQ(media->PictureWidth(), 160);
    sink.opened.clear();
    // A new file replaces the running one at once; only its own events arrive.
    Open("clip.mov");
    EXPECT_EQ(media->PictureWidth(), 176);
    EXPECT_EQ(media->PictureHeight(), 144);
    EXPECT_EQ(sink.opened.back().width, 176 * 15);
    WaitForEnd();
    EXPECT_EQ(sink.opened.size(), 1u);
}

TEST_F(MpvPlaybackTest, FileNamesAreBytesNotCommands) {
    // A name that is not UTF-8 and holds characters a command parser would take apart.
    const std::string name = testing::TempDir() + "odd \xE9 name; \"quote\" ${x}.avi";
    std::filesystem::copy_file(MediaPath("clip.avi"), name,
                               std::filesystem::copy_options::overwrite_existing);
    OpenPath(name);
    EXPECT_EQ(media->PictureWidth(), 160);
    EXPECT_EQ(media->FileName(), name);
    std::filesystem::remove(name);
}

TEST(MpvRenderTest, ThePictureIsDrawnIntoThePicturesWindow) {
    auto media = MakeComponent(MpvOptions::Video::kRender);
    if (!media->RendersPicture()) GTEST_SKIP() << "no display for the picture";
    RecordingSink sink(*media);
    // On X the picture's native window is made with the component, and a file opens in it
    // before the component is shown (as the program's window is still being built); mpv's
    // window then moves with it into the window shown. Where the component draws the picture
    // itself, the file waits until it is shown.
    media->SetFileName(MediaPath("long.avi"));
    if (media->VideoWindow() != nullptr) {
        ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty() || !sink.errors.empty(); }));
        ASSERT_FALSE(media->isVisible());
    }
    media->show();
    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty() || !sink.errors.empty(); }));
    ASSERT_TRUE(sink.errors.empty()) << sink.errors.front().second;
    ASSERT_TRUE(WaitFor([&] { return media->Position() > 0.5; }));
    media->Pause();

    auto litPixels = [&] { return BrightPixels(ImageOfPicture(*media)); };
    EXPECT_EQ(media->PictureWidget()->size(), QSize(160, 120));
    // Most of the test pattern is bright.
    EXPECT_TRUE(WaitFor([&] { return litPixels() > 40 * 30 / 2; })) << litPixels();
}

TEST(MpvRenderTest, TheFrameIsDrawnUprightInItsOwnColours) {
    // Red above blue, filling the picture at any scale (in device pixels).
    auto media = MakeComponent(MpvOptions::Video::kRender);
    if (!media->RendersPicture()) GTEST_SKIP() << "no display for the picture";
    RecordingSink sink(*media);
    media->SetFileName(MediaPath("halves.avi"));
    media->show();
    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty() || !sink.errors.empty(); }));
    ASSERT_TRUE(sink.errors.empty()) << sink.errors.front().second;
    ASSERT_TRUE(WaitFor([&] { return media->Position() > 0.5; }));
    media->Pause();

    const QSize pixels = media->PictureWidget()->size() * media->devicePixelRatio();
    auto colourAt = [&](double down) {
        const QImage frame = ImageOfPicture(*media);
        if (frame.size() != pixels) return QColor();
        return frame.pixelColor(frame.width() / 2, static_cast<int>(frame.height() * down));
    };
    auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    auto isBlue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    EXPECT_TRUE(WaitFor([&] { return isRed(colourAt(0.1)) && isBlue(colourAt(0.9)); }))
        << colourAt(0.1).name().toStdString() << " over " << colourAt(0.9).name().toStdString()
        << ", " << ImageOfPicture(*media).width() << " pixels wide, not " << pixels.width();
}

TEST(MpvRenderTest, ClicksOnThePictureReachTheProgramAndItNeverTakesTheFocus) {
    // The picture takes no input itself: on X, mpv's window inside the picture passes presses
    // up to the picture's window, which passes them on to the component; where the component
    // draws the picture itself, clicks fall through to it. The picture never takes the focus.
    auto media = MakeComponent(MpvOptions::Video::kRender);
    if (!media->RendersPicture()) GTEST_SKIP() << "no display for the picture";
    RecordingSink sink(*media);
    media->resize(320, 240);
    media->SetFileName(MediaPath("long.avi"));
    media->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(media.get()));
    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty(); }));
    EXPECT_EQ(media->PictureWidget()->focusPolicy(), Qt::NoFocus);
    // The clicks come as the window system delivers them: to the picture's own window on X,
    // else to the component's window (the picture sits at its top left).
    QWindow* picture = media->VideoWindow();
    if (picture != nullptr) {
        ASSERT_TRUE(picture->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    } else {
        picture = media->windowHandle();
    }

    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(8, 4));
    ASSERT_EQ(sink.presses.size(), 2u);
    // 15 twips a pixel at 96 DPI; the picture sits at the component's top left.
    EXPECT_EQ(sink.presses[0].button, 1);
    EXPECT_DOUBLE_EQ(sink.presses[0].x, 40 * 15.0);
    EXPECT_DOUBLE_EQ(sink.presses[0].y, 30 * 15.0);
    EXPECT_EQ(sink.presses[1].button, 2);
    EXPECT_DOUBLE_EQ(sink.presses[1].x, 8 * 15.0);
}

TEST(MpvRenderTest, KeysComeToTheProgramThroughItsWindow) {
    // A key the window system hands the main window goes to the component, not the picture.
    QWidget host;
    host.resize(640, 480);
    auto media = MakeComponent(MpvOptions::Video::kRender);
    if (!media->RendersPicture()) GTEST_SKIP() << "no display for the picture";
    media->setParent(&host);
    RecordingSink sink(*media);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    media->SetFileName(MediaPath("long.avi"));
    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty(); }));
    media->setFocus();
    QTest::keyClick(host.windowHandle(), Qt::Key_PageDown);
    ASSERT_EQ(sink.keys.size(), 1u);
    EXPECT_EQ(sink.keys[0], key_code::kPageDown);
}

TEST(MpvRenderTest, FilesOpenWhileThereIsNoPictureToShow) {
    // At first, and with a sound file, the component has no picture and so no size; files must
    // still open (mpv needs the picture's window, made when it is first shown, before the
    // first file).
    QWidget host;
    host.resize(640, 480);
    auto media = MakeComponent(MpvOptions::Video::kRender);
    media->setParent(&host);
    RecordingSink sink(*media);
    media->SetPictureSize(picture_size::kOwnSize);
    ASSERT_EQ(media->size(), QSize(0, 0));
    host.show();
    media->SetFileName(MediaPath("tone.wav"));
    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty() || !sink.errors.empty(); }));
    EXPECT_TRUE(sink.errors.empty());
    EXPECT_EQ(media->PictureWidth(), 0);
    media->SetFileName(MediaPath("clip.avi"));
    ASSERT_TRUE(WaitFor([&] { return sink.opened.size() == 2 || !sink.errors.empty(); }));
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front().second;
    EXPECT_EQ(media->size(), QSize(160, 120));
}

}  // namespace
}  // namespace rondeka::test

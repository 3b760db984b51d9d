// The libmpv component as a window inside the main window: its size in each picture-size mode,
// its panels, its place in twips, full screen, and the keys it passes on.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "MpvTestSupport.h"
#include "core/errors/RuntimeError.h"
#include "playback/KeyCodes.h"
#include "playback/mpv/MpvVideoWindow.h"
#include "support/PictureSizeModes.h"

namespace rondeka::test {
namespace {

constexpr double kTwipsPerPixel = 15;  // the test screen has 96 dots per inch

class MpvLayoutTest : public MpvComponentTest {
protected:
    // With its picture shown, as the program shows it: the sizes must not depend on how.
    MpvLayoutTest() : MpvComponentTest(MpvOptions::Video::kRender) {}
    // The component goes after its host: it leaves the host before the host does.
    ~MpvLayoutTest() override { media->setParent(nullptr); }

    void SetUp() override {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (screen != QSize(1920, 1080) || host.logicalDpiX() != 96) {
            GTEST_SKIP() << "needs the 1920x1080 screen at 96 dpi that test.sh gives Xvfb";
        }
        media->setParent(&host);
        host.resize(1600, 1000);
        host.show();
    }
    QSize PixelSize() const {
        return {static_cast<int>(media->Width() / kTwipsPerPixel),
                static_cast<int>(media->Height() / kTwipsPerPixel)};
    }

    QWidget host;  // the main window's stand-in
};

TEST_F(MpvLayoutTest, EachPictureSizeModeFitsTheComponent) {
    Open("long.avi");  // 160x120
    for (const PictureSizeOfMode& c : kPictureSizesOf160x120) {
        const QSize pixels(c.pixels.width, c.pixels.height);
        media->SetPictureSize(c.mode);
        EXPECT_EQ(media->PictureSize(), c.mode);
        EXPECT_EQ(PixelSize(), pixels) << "mode " << c.mode;
        EXPECT_EQ(media->size(), pixels) << "mode " << c.mode;
        EXPECT_EQ(media->PictureWidget()->size(), pixels) << "mode " << c.mode;
    }
}

TEST_F(MpvLayoutTest, OpenCompleteComesWithTheModesSize) {
    media->SetPictureSize(picture_size::kDouble);
    Open("clip.mov");  // 176x144
    EXPECT_EQ(sink.opened.back().width, 352 * kTwipsPerPixel);
    EXPECT_EQ(sink.opened.back().height, 288 * kTwipsPerPixel);
}

TEST_F(MpvLayoutTest, FillModeKeepsTheSizeTheProgramGave) {
    Open("long.avi");
    media->SetWidth(3000);
    media->SetHeight(1995);
    media->SetPictureSize(picture_size::kFillWindow);
    EXPECT_EQ(media->Width(), 3000);
    EXPECT_EQ(media->Height(), 1995);
    Open("clip.mov");  // another picture size changes nothing
    EXPECT_EQ(media->Width(), 3000);
    EXPECT_EQ(media->Height(), 1995);
    EXPECT_EQ(media->PictureWidget()->size(), QSize(200, 133));
    // The panels take their room from the picture.
    media->SetPositionBar(true);
    EXPECT_EQ(media->Height(), 1995);
    EXPECT_EQ(media->PictureWidget()->height(),
              133 - media->PositionBarWidget()->sizeHint().height());
}

TEST_F(MpvLayoutTest, PanelsAddTheirHeightUnderThePicture) {
    Open("long.avi");
    ASSERT_EQ(PixelSize(), QSize(160, 120));
    const int panelHeight = media->TimePanelWidget()->sizeHint().height();
    const int barHeight = media->PositionBarWidget()->sizeHint().height();
    ASSERT_GT(panelHeight, 0);
    ASSERT_GT(barHeight, 0);

    media->SetTimePanel(true);
    EXPECT_EQ(PixelSize().height(), 120 + panelHeight);
    EXPECT_TRUE(media->TimePanelWidget()->isVisible());
    // The panel follows the position: past the first second, of four.
    EXPECT_TRUE(WaitFor([&] {
        const QString text = media->TimePanelWidget()->text();
        return text.endsWith(" / 00:04") && !text.startsWith("00:00");
    })) << media->TimePanelWidget()->text().toStdString();

    media->SetPositionBar(true);
    EXPECT_EQ(PixelSize().height(), 120 + panelHeight + barHeight);
    EXPECT_EQ(media->PictureWidget()->geometry(), QRect(0, 0, 160, 120));
    EXPECT_GT(media->PositionBarWidget()->value(), 0);

    media->SetTimePanel(false);
    media->SetPositionBar(false);
    EXPECT_EQ(PixelSize(), QSize(160, 120));
}

TEST_F(MpvLayoutTest, ThePositionBarSetsThePosition) {
    Open("long.avi");
    media->SetPositionBar(true);
    media->Pause();
    QSlider* bar = media->PositionBarWidget();
    EXPECT_EQ(bar->maximum(), 40);  // tenths of a second
    bar->setSliderPosition(24);     // a frame of the 5 frames a second clip
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_DOUBLE_EQ(media->Position(), 2.4);
    EXPECT_TRUE(StaysTrue([&] { return std::abs(media->Position() - 2.4) <= 0.01; }))
        << media->Position();
}

TEST_F(MpvLayoutTest, ASoundFileWithPanelsStillShowsThem) {
    media->SetTimePanel(true);
    Open("tone.wav");
    EXPECT_EQ(media->PictureWidth(), 0);
    EXPECT_GT(media->Width(), 0);
    EXPECT_EQ(media->Height(), media->TimePanelWidget()->sizeHint().height() * kTwipsPerPixel);
    EXPECT_LE(media->PictureWidget()->height(), 1);  // no room, but a pixel for its window
}

TEST_F(MpvLayoutTest, PlaceAndSizeAreInTwips) {
    media->SetLeft(300);
    media->SetTop(480);
    media->SetPictureSize(picture_size::kFillWindow);
    media->SetWidth(4500);
    media->SetHeight(3000);
    EXPECT_EQ(media->geometry(), QRect(20, 32, 300, 200));
    EXPECT_EQ(media->Left(), 300);
    EXPECT_EQ(media->Top(), 480);
    EXPECT_EQ(media->Width(), 4500);
    EXPECT_EQ(media->Height(), 3000);

    for (auto set : {&MediaComponent::SetWidth, &MediaComponent::SetHeight}) {
        try {
            (media.get()->*set)(-15);
            ADD_FAILURE() << "a negative size was taken";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), error_code::kInvalidCall);
        }
    }
    EXPECT_EQ(media->geometry(), QRect(20, 32, 300, 200));
}

TEST_F(MpvLayoutTest, FullScreenFillsTheScreenAndComesBack) {
    Open("long.avi");
    media->SetLeft(0);
    media->SetTop(480);
    const QRect hosted = media->geometry();

    media->SetFullScreen(true);
    EXPECT_TRUE(media->FullScreen());
    EXPECT_TRUE(media->isWindow());
    EXPECT_TRUE(WaitFor([&] { return media->size() == media->screen()->geometry().size(); }));
    // Its place in the main window is kept, and the program's reads still see it.
    EXPECT_EQ(media->Width(), hosted.width() * kTwipsPerPixel);
    EXPECT_EQ(media->Top(), 480);

    media->SetFullScreen(false);
    EXPECT_FALSE(media->FullScreen());
    EXPECT_FALSE(media->isWindow());
    EXPECT_EQ(media->parentWidget(), &host);
    EXPECT_EQ(media->geometry(), hosted);
    EXPECT_TRUE(media->isVisible());
}

TEST_F(MpvLayoutTest, KeysReachTheProgramAsKeyCodes) {
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int shift;
    };
    const KeyCase cases[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, key_code::kKeypadPlus, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, key_code::kKeypadMinus, 0},
        {Qt::Key_PageDown, Qt::ShiftModifier, key_code::kPageDown, 1},
        {Qt::Key_PageUp, Qt::NoModifier, key_code::kPageUp, 0},
        {Qt::Key_Control, Qt::NoModifier, key_code::kCtrl, 2},  // the key sets its modifier
        {Qt::Key_Shift, Qt::NoModifier, key_code::kShift, 1},
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, key_code::kKeypadPlus, 2},
        {Qt::Key_Backspace, Qt::NoModifier, key_code::kBackSpace, 0},
        {Qt::Key_F9, Qt::NoModifier, key_code::kF9, 0},
        {Qt::Key_F12, Qt::NoModifier, key_code::kF12, 0},
    };
    // To the component and to its picture alike.
    for (QWidget* target : {static_cast<QWidget*>(media.get()), media->PictureWidget()}) {
        for (const KeyCase& c : cases) {
            sink.keys.clear();
            sink.shifts.clear();
            QTest::keyClick(target, c.key, c.modifiers);
            if (c.modifiers & Qt::ShiftModifier) {
                EXPECT_EQ(sink.keys.front(), key_code::kShift);
            }
            // A modifier held with the key is pressed first, and reported as its own key.
            ASSERT_FALSE(sink.keys.empty()) << "key 0x" << std::hex << c.key;
            EXPECT_EQ(sink.keys.back(), c.code);
            EXPECT_EQ(sink.shifts.back(), c.shift);
        }
    }
    // A key without a code is not passed on.
    sink.keys.clear();
    QTest::keyClick(media.get(), Qt::Key_Eacute);
    EXPECT_TRUE(sink.keys.empty());
}

TEST(MpvFullScreenRenderTest, ThePictureSurvivesFullScreen) {
    // The picture moves to a window of its own and back, and mpv goes on drawing into the same
    // native window on X, or through a render context made anew with the picture's OpenGL
    // context elsewhere; the program sees none of it.
    QWidget host;
    host.resize(640, 480);
    auto media = MakeComponent(MpvOptions::Video::kRender);
    if (!media->RendersPicture()) GTEST_SKIP() << "no display for the picture";
    media->setParent(&host);
    RecordingSink sink(*media);
    host.show();
    media->SetFileName(MediaPath("long.avi"));
    ASSERT_TRUE(WaitFor([&] { return !sink.opened.empty(); }));

    auto showsPicture = [&] {
        const QImage frame = ImageOfPicture(*media);
        return !frame.isNull() && BrightPixels(frame) > frame.width() * frame.height() / 16 / 2;
    };
    ASSERT_TRUE(WaitFor(showsPicture));
    // Asked only on X: elsewhere the question would make the picture a native window.
    const bool embedded = media->VideoWindow() != nullptr;
    const WId pictureWindow = embedded ? media->PictureWidget()->winId() : 0;
    ASSERT_TRUE(WaitFor([&] { return media->Position() > 0.5; }));
    const double before = media->Position();
    const size_t changesBefore = sink.changes.size();

    media->SetFullScreen(true);
    ASSERT_TRUE(WaitFor([&] { return media->size() == media->screen()->geometry().size(); }));
    EXPECT_TRUE(WaitFor(showsPicture));
    if (embedded) {
        EXPECT_EQ(media->PictureWidget()->winId(), pictureWindow);
    }
    media->SetFullScreen(false);
    EXPECT_TRUE(WaitFor(showsPicture));
    if (embedded) {
        EXPECT_EQ(media->PictureWidget()->winId(), pictureWindow);
    }
    // The file went on from where it was, and the program was told nothing.
    EXPECT_GE(media->Position(), before);
    EXPECT_EQ(media->CurrentState(), media_state::kRunning);
    EXPECT_EQ(sink.changes.size(), changesBefore);
    EXPECT_EQ(sink.opened.size(), 1u);
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front().second;
    EXPECT_TRUE(WaitFor([&] { return sink.Ends() == 1; }));
}

}  // namespace
}  // namespace rondeka::test

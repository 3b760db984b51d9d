#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

#include "ui/icons/ToolbarIcon.h"

namespace rondeka {
namespace {

QImage Render(int imageIndex, int size, QIcon::Mode mode = QIcon::Normal) {
    return ToolbarIcon(imageIndex)
        .pixmap(QSize(size, size), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

int PaintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    }
    return painted;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
}

TEST(ToolbarIcon, OnlyImageIndexesOneToTwelveHavePictures) {
    for (int index : {-1, 0, 13, 100}) EXPECT_TRUE(ToolbarIcon(index).isNull()) << index;
    for (int index = 1; index <= kToolbarImageCount; ++index) {
        EXPECT_FALSE(ToolbarIcon(index).isNull()) << index;
    }
}

// Each picture fills a fair part of its square and keeps a clear margin on a transparent
// background (one pixel at 16 px, two at 32 px), so nothing is clipped at the edges.
TEST(ToolbarIcon, EveryPictureIsDrawnInsideAClearMargin) {
    for (int size : {16, 32}) {
        const int margin = size / 16;
        for (int index = 1; index <= kToolbarImageCount; ++index) {
            SCOPED_TRACE(testing::Message() << "image " << index << " at " << size << " px");
            const QImage image = Render(index, size);
            ASSERT_EQ(image.size(), QSize(size, size));
            EXPECT_GE(PaintedPixels(image), size * size / 5);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const bool inMargin =
                        x < margin || y < margin || x >= size - margin || y >= size - margin;
                    if (inMargin) {
                        ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
                    }
                }
            }
        }
    }
}

// On a 2x screen the 16 px button gets a picture drawn at 32 device pixels, not an enlarged
// 16 px one.
TEST(ToolbarIcon, HighDensityScreensGetFullResolutionPictures) {
    for (int index = 1; index <= kToolbarImageCount; ++index) {
        const QPixmap pixmap = ToolbarIcon(index).pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(pixmap.width(), 32) << index;
        EXPECT_EQ(pixmap.height(), 32) << index;
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 2.0) << index;
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), Render(index, 32))
            << index;
    }
}

TEST(ToolbarIcon, NoTwoPicturesAreAlike) {
    for (int size : {16, 32}) {
        for (int a = 1; a <= kToolbarImageCount; ++a) {
            for (int b = a + 1; b <= kToolbarImageCount; ++b) {
                EXPECT_GE(DifferingPixels(Render(a, size), Render(b, size)), size * size / 10)
                    << "images " << a << " and " << b << " at " << size << " px";
            }
        }
    }
}

// Sets the application's colour scheme for one test and puts the old one back afterwards.
class ColourScheme {
public:
    explicit ColourScheme(const QColor& window) : saved_(QGuiApplication::palette()) {
        QGuiApplication::setPalette(QPalette(window));
    }
    ~ColourScheme() { QGuiApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// The disabled look keeps the shape but only in greys, so an unavailable button reads as such;
// under a light and under a dark colour scheme.
TEST(ToolbarIcon, DisabledPicturesAreGreyedVersionsOfTheSameShape) {
    for (const QColor& window : {QColor(0xef, 0xef, 0xef), QColor(0x2b, 0x2b, 0x2b)}) {
        ColourScheme scheme(window);
        for (int index = 1; index <= kToolbarImageCount; ++index) {
            SCOPED_TRACE(testing::Message()
                         << "image " << index << " on " << window.name().toStdString());
            const QImage normal = Render(index, 16);
            const QImage disabled = Render(index, 16, QIcon::Disabled);
            EXPECT_NE(normal, disabled);
            EXPECT_EQ(PaintedPixels(disabled), PaintedPixels(normal));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QRgb pixel = disabled.pixel(x, y);
                    const int chroma = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                                       std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                    ASSERT_LE(chroma, 2) << x << "," << y;
                }
            }
        }
    }
}

// Dark ink would vanish on a dark toolbar: under a dark colour scheme the ink turns light.
TEST(ToolbarIcon, InkStandsOutFromTheWindowColour) {
    const auto inkLightness = [] {
        const QImage stop = Render(kImageStop, 16);  // drawn in ink alone
        return QColor::fromRgb(stop.pixel(8, 8)).lightness();
    };
    {
        ColourScheme light(QColor(0xef, 0xef, 0xef));
        EXPECT_LT(inkLightness(), 100);
    }
    {
        ColourScheme dark(QColor(0x2b, 0x2b, 0x2b));
        EXPECT_GT(inkLightness(), 180);
    }
}

// Straight-edged pictures have only whole pixels, no blurred half-covered edges, at 16 px and at
// twice that.
TEST(ToolbarIcon, StraightEdgedPicturesAreSharp) {
    for (int index : {kImageStop, kImagePause, kImagePlayList}) {
        for (int size : {16, 32}) {
            const QImage image = Render(index, size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    ASSERT_TRUE(alpha == 0 || alpha == 255)
                        << "image " << index << " at " << size << " px, pixel " << x << "," << y;
                }
            }
        }
    }
}

// Painting through QIcon::paint (as list views and styles do) draws into the rectangle given,
// exactly as the pixmap looks, and nowhere else.
TEST(ToolbarIcon, PaintDrawsIntoTheGivenRectangleOnly) {
    const QRect target(16, 16, 16, 16);
    for (int index = 1; index <= kToolbarImageCount; ++index) {
        QImage canvas(48, 48, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        ToolbarIcon(index).paint(&painter, target);
        EXPECT_EQ(canvas.copy(target), Render(index, 16)) << index;
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(target, Qt::transparent);
        painter.end();
        EXPECT_EQ(PaintedPixels(canvas), 0) << "image " << index << " drew outside its rectangle";
    }
}

}  // namespace
}  // namespace rondeka

/*
 * Builds a silent component for tests, takes the picture it shows either from its own render
 * widget's framebuffer or, failing that, from the screen, and counts that picture's bright pixels
 * on a sparse grid.
 */
#include "MpvTestSupport.h"

#include "playback/mpv/MpvRenderWidget.h"
#include "support/ScreenGrab.h"

namespace rondeka::test {

std::unique_ptr<MpvMediaComponent> MakeComponent(MpvOptions::Video video, bool untimed) {
    MpvOptions options;
    options.video = video;
    options.audioOutput = "null";
    options.untimed = untimed;
    return std::make_unique<MpvMediaComponent>(options);
}

QImage ImageOfPicture(const MpvMediaComponent& media) {
    if (MpvRenderWidget* drawn = media.RenderWidget()) return drawn->grabFramebuffer();
    return GrabFromTheTop(*media.PictureWidget());
}

int BrightPixels(const QImage& image) {
    int bright = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const QRgb pixel = image.pixel(x, y);
            // Bright means red, green and blue sum above 60 of 765; on a 640 by 480 image the grid
            // samples 160 by 120, so the count is at most 19200.
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 60) ++bright;
        }
    }
    return bright;
}

}  // namespace rondeka::test

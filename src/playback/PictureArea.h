#pragma once
// How large the media component shows a picture in each picture-size mode.

namespace rondeka {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The picture area, in logical pixels, for a picture of the given display size on a screen of
// the given size: own size (0), twice (1), or a sixteenth, a quarter or a half of the screen's
// area with the picture's aspect kept (2, 3, 4). A picture without size (a file without video)
// takes no area. The fill mode (-1) has no size of its own and gives {0, 0}, as does any other
// mode.
PixelSize PictureAreaSize(int mode, PixelSize picture, PixelSize screen);

}  // namespace rondeka

#pragma once
// The toolbar's image list: the 1-based indexes of its twelve pictures. The toolbar model names
// a button's picture by index; the icons draw the picture of each index.

namespace rondeka {

// Image indexes of the toolbar's pictures.
enum ToolbarImage : int {
    kImageOpenFolder = 1,
    kImagePreviousFile = 2,
    kImageStop = 3,  // in the image list, but no button shows it
    kImagePause = 4,
    kImageNextFile = 5,
    kImageSettings = 6,
    kImageExit = 7,
    kImageRewind = 8,
    kImageFastForward = 9,
    kImageReplay = 10,
    kImageAlwaysInFront = 11,
    kImagePlayList = 12,
};

inline constexpr int kToolbarImageCount = 12;

}  // namespace rondeka

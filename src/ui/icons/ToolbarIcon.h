#pragma once
// The toolbar's image list: twelve pictures addressed by their 1-based image index.

#include <QIcon>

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

// The picture with the given image index (1..kToolbarImageCount), drawn at whatever size and
// device pixel ratio it is asked for; a null icon for any other index (0 means "no image").
QIcon ToolbarIcon(int imageIndex);

}  // namespace rondeka

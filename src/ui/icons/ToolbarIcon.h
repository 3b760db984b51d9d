#pragma once
// The toolbar's image list: twelve pictures addressed by their 1-based image index.

#include <QIcon>

#include "ui/main/ToolbarImages.h"

namespace rondeka {

// The picture with the given image index (1..kToolbarImageCount), drawn at whatever size and
// device pixel ratio it is asked for; a null icon for any other index (0 means "no image").
QIcon ToolbarIcon(int imageIndex);

}  // namespace rondeka

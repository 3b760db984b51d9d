#include "ui/icons/ToolbarIcon.h"

#include "ui/icons/ToolbarIconEngine.h"

namespace rondeka {

QIcon ToolbarIcon(int imageIndex) {
    if (imageIndex < 1 || imageIndex > kToolbarImageCount) return QIcon();
    return QIcon(new ToolbarIconEngine(imageIndex));  // the icon takes ownership of the engine
}

}  // namespace rondeka

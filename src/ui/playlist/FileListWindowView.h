#pragma once
// The play list window as its controller sees it: its title, its place, and the list of lines
// with its selection. The Qt window implements this; tests use a double.

#include <string>

#include "core/windows/Twips.h"
#include "ui/playlist/ListBoxControl.h"

namespace rondeka {

class FileListWindowView {
public:
    virtual ~FileListWindowView() = default;

    // The list box lstFileList.
    virtual ListBoxControl& List() = 0;
    // The selected line (from 0), or -1 when none is.
    virtual int SelectedLine() const = 0;
    // Selects a line and scrolls it into sight, as the window's own change: it plays nothing.
    // A line outside the list changes nothing.
    virtual void SelectLine(int line) = 0;
    // Places the list inside the window, twips; sizes below 0 are taken as 0.
    virtual void PlaceList(double left, double top, double width, double height) = 0;

    virtual void SetTitle(const std::string& title) = 0;
    // The window's outer (frame) place and size, twips.
    virtual TwipsRect Place() const = 0;
    virtual void SetPlace(const TwipsRect& place) = 0;
};

}  // namespace rondeka

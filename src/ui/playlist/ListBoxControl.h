#pragma once
// A list box as ListBoxHS drives it: its lines, its width, the width a line needs in its font,
// and its horizontal scroll extent. The Qt list implements this; tests use a double.

#include <string>
#include <vector>

namespace rondeka {

class ListBoxControl {
public:
    virtual ~ListBoxControl() = default;

    virtual int LineCount() const = 0;
    // The text of a line (from 0); empty outside the list.
    virtual std::string Line(int index) const = 0;
    virtual void AppendLines(const std::vector<std::string>& lines) = 0;
    // Puts text before the line at index; at LineCount() or beyond it is appended.
    virtual void InsertLine(int index, const std::string& text) = 0;
    virtual void RemoveLine(int index) = 0;
    virtual void ClearLines() = 0;

    // The whole width of the box in pixels, borders and vertical scroll bar included.
    virtual int WidthInPixels() const = 0;
    // The width in pixels that text takes as a line of this box, in the box's own font.
    virtual int MeasureLine(const std::string& text) const = 0;
    // How wide the lines can be scrolled, in pixels: 0 shows no horizontal scroll bar, a width
    // beyond the box's shows one.
    virtual void SetHorizontalExtent(int pixels) = 0;
};

}  // namespace rondeka

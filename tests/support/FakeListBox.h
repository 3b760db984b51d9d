#pragma once
// A list box without a display: it keeps its lines, takes a width, measures every character as
// ten pixels wide, and records the horizontal extent it was last given.

#include <algorithm>
#include <string>
#include <vector>

#include "ui/playlist/ListBoxControl.h"

namespace rondeka::test {

class FakeListBox : public ListBoxControl {
public:
    static constexpr int kPixelsPerCharacter = 10;

    std::vector<std::string> lines;
    int widthInPixels = 300;
    int extent = -1;  // -1 until an extent is set
    mutable int measurements = 0;

    int LineCount() const override { return static_cast<int>(lines.size()); }
    std::string Line(int index) const override {
        return index >= 0 && index < LineCount() ? lines[static_cast<size_t>(index)] : "";
    }
    void AppendLines(const std::vector<std::string>& more) override {
        lines.insert(lines.end(), more.begin(), more.end());
    }
    void InsertLine(int index, const std::string& text) override {
        lines.insert(lines.begin() + std::min(index, LineCount()), text);
    }
    void RemoveLine(int index) override { lines.erase(lines.begin() + index); }
    void ClearLines() override { lines.clear(); }
    int WidthInPixels() const override { return widthInPixels; }
    int MeasureLine(const std::string& text) const override {
        ++measurements;
        return static_cast<int>(text.size()) * kPixelsPerCharacter;
    }
    void SetHorizontalExtent(int pixels) override { extent = pixels; }

    // A line that measures exactly pixels wide (a multiple of ten).
    static std::string LineOfWidth(int pixels, char fill = 'x') {
        return std::string(static_cast<size_t>(pixels / kPixelsPerCharacter), fill);
    }
};

}  // namespace rondeka::test

#pragma once
// The play list window as the sequencer sees it, recording the lines it selected.

#include <vector>

#include "core/windows/PlayListWindowPort.h"

namespace rondeka::test {

class FakePlayListWindow : public PlayListWindowPort {
public:
    std::vector<int> selectedLines;
    void SelectLine(int line) override { selectedLines.push_back(line); }
};

}  // namespace rondeka::test

#pragma once
// The main window as the logic below the windows sees it, recording what it was asked.

#include <map>
#include <string>
#include <vector>

#include "core/windows/MainWindowPort.h"

namespace rondeka::test {

class FakeMainWindow : public MainWindowPort {
public:
    int updateToolbarCalls = 0;
    std::vector<bool> playbackButtonsShown;
    std::map<std::string, bool> buttonEnabled;
    std::map<std::string, int> buttonValue;
    std::map<int, bool> buttonVisible;  // by 1-based index
    bool normal = true;
    int setNormalCalls = 0;
    // When set, every request is noted here by name, in order (see FakeMediaComponent).
    std::vector<std::string>* journal = nullptr;

    void UpdateToolbarButtons() override {
        ++updateToolbarCalls;
        Note("UpdateToolbarButtons");
    }
    void ShowPlaybackButtons(bool show) override {
        playbackButtonsShown.push_back(show);
        Note("ShowPlaybackButtons");
    }
    void SetToolButtonEnabled(const char* key, bool on) override { buttonEnabled[key] = on; }
    void SetToolButtonValue(const char* key, int value) override { buttonValue[key] = value; }
    void SetToolButtonVisible(int index, bool visible) override { buttonVisible[index] = visible; }
    bool IsNormal() const override { return normal; }
    void SetNormal() override {
        normal = true;
        ++setNormalCalls;
        Note("SetNormal");
    }

private:
    void Note(const char* call) {
        if (journal != nullptr) journal->push_back(call);
    }
};

}  // namespace rondeka::test

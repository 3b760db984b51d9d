#pragma once
// The search progress dialog as the search sees it, recording every report.

#include <string>
#include <vector>

#include "core/windows/SearchProgressPort.h"

namespace rondeka::test {

class FakeSearchProgress : public SearchProgressPort {
public:
    std::vector<std::string> folders;
    std::vector<int> progress;
    std::vector<std::string> titles;

    void SetFolder(const std::string& folder) override { folders.push_back(folder); }
    void SetProgress(int value) override { progress.push_back(value); }
    void SetTitle(const std::string& title) override { titles.push_back(title); }
};

}  // namespace rondeka::test

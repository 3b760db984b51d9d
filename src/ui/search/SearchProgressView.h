#pragma once
// The search progress dialog as its controller sees it. The Qt dialog implements this; tests
// use a double.

#include <string>

namespace rondeka {

class SearchProgressView {
public:
    virtual ~SearchProgressView() = default;
    virtual void ShowFolder(const std::string& folder) = 0;
    virtual void ShowProgress(int value) = 0;
    virtual void ShowTitle(const std::string& title) = 0;
};

}  // namespace rondeka

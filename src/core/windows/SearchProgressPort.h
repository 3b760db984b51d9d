#pragma once
// What a running folder search reports to its progress dialog: the folder it is in, the busy
// bar (0..99) and the title ("N個発見"). Reports arrive for every folder and file; the dialog
// draws the latest of them when the search lets events run.

#include <string>

namespace rondeka {

class SearchProgressPort {
public:
    virtual ~SearchProgressPort() = default;
    virtual void SetFolder(const std::string& folder) = 0;
    virtual void SetProgress(int value) = 0;
    virtual void SetTitle(const std::string& title) = 0;
};

}  // namespace rondeka

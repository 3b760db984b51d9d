#pragma once
// What the program asks of the play list window: to select the line of the entry that plays.

namespace rondeka {

class PlayListWindowPort {
public:
    virtual ~PlayListWindowPort() = default;
    // Selects a line (from 0) while the window is loaded; does nothing otherwise.
    virtual void SelectLine(int line) = 0;
};

}  // namespace rondeka

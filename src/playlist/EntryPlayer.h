#pragma once
// What building a play list needs of the play sequencer: loading an entry into the media
// component. The sequencer implements it; tests record the calls.

#include <cstdint>

namespace rondeka {

class EntryPlayer {
public:
    virtual ~EntryPlayer() = default;
    // Loads the entry at index (corrected in place into 1..PlayListCount) and starts it.
    virtual void PlayEntry(int16_t& index) = 0;
};

}  // namespace rondeka

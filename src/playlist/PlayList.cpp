/*
 * Resets a play list to four empty slots, none counted or loaded.
 */
#include "playlist/PlayList.h"

namespace rondeka {

void ResetPlayList(PlayList& list) {
    list.PlayListBound = 3;
    list.PlayListCount = 0;
    list.CurrentIndex = 0;
    list.entries.assign(4, PlayListEntry{});
}

}  // namespace rondeka

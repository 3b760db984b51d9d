#pragma once
// The meanings of the settings that choose a mode: the play order (jyunjyo), the repeat mode
// (repeat) and the window size mode for video (screensize). Every file that tests a mode uses
// these names.

namespace rondeka {

namespace play_order {
constexpr int kAsFound = 0;
constexpr int kRandom = 1;
constexpr int kNewestFirst = 2;
constexpr int kOldestFirst = 3;
constexpr int kLargestFirst = 4;
constexpr int kSmallestFirst = 5;
constexpr int kPathAscending = 6;
constexpr int kPathDescending = 7;
constexpr int kCount = kPathDescending + 1;  // the orders are 0 to kCount - 1
}  // namespace play_order

namespace repeat_mode {
constexpr int kNone = 0;
constexpr int kEachFile = 1;   // each file plays kPlaysPerFileRepeated times
constexpr int kWholeList = 2;  // the list starts again after its last entry
constexpr int kCount = kWholeList + 1;  // the modes are 0 to kCount - 1
constexpr int kPlaysPerFileRepeated = 1000;
}  // namespace repeat_mode

namespace screen_size {
constexpr int kStandard = 0;
constexpr int kDouble = 1;
constexpr int kFullScreen = 2;
constexpr int kSixteenthOfScreen = 3;
constexpr int kQuarterOfScreen = 4;
constexpr int kHalfOfScreen = 5;
constexpr int kResizable = 6;
constexpr int kCount = kResizable + 1;  // the modes are 0 to kCount - 1
}  // namespace screen_size

}  // namespace rondeka

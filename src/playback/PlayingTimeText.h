#pragma once
// The text of the media component's time panel.

#include <string>

namespace rondeka {

// "position / duration", each as mm:ss (h:mm:ss from an hour on), whole seconds cut off:
// "00:01 / 00:03". Negative or unknown values count as 0.
std::string PlayingTimeText(double positionSeconds, double durationSeconds);

}  // namespace rondeka

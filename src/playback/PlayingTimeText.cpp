/*
 * Formats the time panel's text by splitting each time into whole hours, minutes and seconds.
 */
#include "playback/PlayingTimeText.h"

#include <cmath>
#include <cstdio>

namespace rondeka {

namespace {

std::string ClockText(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    const long long whole = static_cast<long long>(std::floor(seconds));
    // For example, 3725.9 seconds floors to 3725: 1 hour, 2 minutes and 5 seconds, shown as
    // 1:02:05.
    const long long hours = whole / 3600;
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int secs = static_cast<int>(whole % 60);
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, secs);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    }
    return text;
}

}  // namespace

std::string PlayingTimeText(double positionSeconds, double durationSeconds) {
    return ClockText(positionSeconds) + " / " + ClockText(durationSeconds);
}

}  // namespace rondeka

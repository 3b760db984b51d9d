/*
 * Helpers for the libmpv tests: media file paths, waiting on a condition while Qt events run, and
 * a component built with the null audio output.
 */
#include "MpvTestSupport.h"

#include <QTest>

namespace rondeka::test {

std::string MediaPath(const std::string& name) { return RONDEKA_TEST_MEDIA_DIR + name; }

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // qWaitFor keeps processing Qt events between checks and returns false if the timeout passes
    // first.
    return QTest::qWaitFor(condition, timeoutMs);
}

std::unique_ptr<MpvMediaComponent> MakeComponent(MpvOptions::Video video, bool untimed) {
    MpvOptions options;
    options.video = video;
    options.audioOutput = "null";
    options.untimed = untimed;
    return std::make_unique<MpvMediaComponent>(options);
}

}  // namespace rondeka::test

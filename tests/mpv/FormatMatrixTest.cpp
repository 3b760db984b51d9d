// One file of each extension of the media type table, played to its end through the libmpv
// component as a folder of them would be: each opens, shows a picture or none as it has, and
// ends, without an error.

#include <gtest/gtest.h>

#include "MpvTestSupport.h"

namespace rondeka::test {
namespace {

struct Format {
    const char* extension;
    bool picture;
};

// The 22 extensions of the fourteen groups, in the table's order.
constexpr Format kFormats[] = {
    {"avi", true},   {"mpg", true},  {"mov", true}, {"mp3", false}, {"wav", false}, {"mp2", false},
    {"mid", false},  {"rmi", false}, {"au", false}, {"snd", false}, {"aif", false}, {"aifc", false},
    {"aiff", false}, {"ivf", true},  {"asf", true}, {"qt", true},   {"mpeg", true}, {"mpe", true},
    {"mpv2", true},  {"enc", true},  {"m1v", true}, {"mpa", false},
};

TEST(FormatMatrixTest, EveryExtensionPlaysToItsEnd) {
    // Without waiting for real time: only opening and decoding are under test here.
    auto media = MakeComponent(MpvOptions::Video::kNull, /*untimed=*/true);
    RecordingSink sink(*media);
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.extension);
        sink.opened.clear();
        sink.errors.clear();
        const int endsBefore = sink.Ends();
        media->SetFileName(MediaPath(std::string("formats/format.") + format.extension));
        ASSERT_TRUE(WaitUntil([&] { return sink.Ends() > endsBefore || !sink.errors.empty(); }));
        ASSERT_TRUE(sink.errors.empty()) << sink.errors.front().second;
        ASSERT_EQ(sink.opened.size(), 1u);
        EXPECT_EQ(sink.opened[0].ready, ready_state::kComplete);
        EXPECT_EQ(media->PictureWidth() > 0, format.picture);
        EXPECT_EQ(media->CurrentState(), media_state::kStopped);
        // Each file lasts a second, give or take the encoders' padding (bare MPEG video
        // streams carry no length of their own: mpv counts it from the frames).
        EXPECT_NEAR(media->Duration(), 1.0, 0.1);
    }
}

}  // namespace
}  // namespace rondeka::test

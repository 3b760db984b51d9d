// One file of each extension of the media type table and of the user's own extensions on a
// first start, played to its end through the libmpv component as a folder of them would be:
// each opens, shows a picture or none as it has, and ends, without an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <span>
#include <string>

#include "MpvTestSupport.h"
#include "core/media/ExtensionList.h"
#include "core/media/MediaTypeTable.h"
#include "core/settings/FirstStartExtensions.h"
#include "core/text/AsciiText.h"

namespace rondeka::test {
namespace {

struct Format {
    const char* extension;
    bool picture;
};

// The 22 extensions of the fourteen groups, in the table's order.
constexpr Format kGroupFormats[] = {
    {"avi", true},   {"mpg", true},  {"mov", true}, {"mp3", false}, {"wav", false}, {"mp2", false},
    {"mid", false},  {"rmi", false}, {"au", false}, {"snd", false}, {"aif", false}, {"aifc", false},
    {"aiff", false}, {"ivf", true},  {"asf", true}, {"qt", true},   {"mpeg", true}, {"mpe", true},
    {"mpv2", true},  {"enc", true},  {"m1v", true}, {"mpa", false},
};

// The user's own extensions on a first start, in their list's order.
constexpr Format kFirstStartFormats[] = {
    {"mp4", true},   {"m4v", true},  {"mkv", true},   {"webm", true}, {"ogv", true},
    {"wmv", true},   {"flv", true},  {"3gp", true},   {"3g2", true},  {"ts", true},
    {"mts", true},   {"m2ts", true}, {"vob", true},   {"m4a", false}, {"m4b", false},
    {"aac", false},  {"ac3", false}, {"flac", false}, {"ogg", false}, {"oga", false},
    {"opus", false}, {"mka", false}, {"wma", false},
};

constexpr std::span<const Format> kFormatLists[] = {kGroupFormats, kFirstStartFormats};

bool HasFixture(const std::string& upperCaseExtension) {
    return std::ranges::any_of(kFormatLists, [&](std::span<const Format> list) {
        return std::ranges::any_of(list, [&](const Format& format) {
            return ToUpperAscii(format.extension) == upperCaseExtension;
        });
    });
}

TEST(FormatMatrixTest, EveryExtensionPlayedOnAFirstStartHasAFixture) {
    MediaTypeTable table;
    InitMediaTypeTable(table);
    for (const MediaTypeGroup& group : table) {
        for (int slot = 0; slot < group.ExtensionCount; ++slot) {
            EXPECT_TRUE(HasFixture(group.Extensions[slot].substr(1))) << group.Extensions[slot];
        }
    }
    for (const std::string& ext : SplitText(kFirstStartExtensions, ",")) {
        EXPECT_TRUE(HasFixture(ext)) << ext;
    }
}

TEST(FormatMatrixTest, EveryExtensionPlaysToItsEnd) {
    // Without waiting for real time: only opening and decoding are under test here.
    auto media = MakeComponent(MpvOptions::Video::kNull, /*untimed=*/true);
    RecordingSink sink(*media);
    for (const Format& format : std::views::join(kFormatLists)) {
        SCOPED_TRACE(format.extension);
        sink.opened.clear();
        sink.errors.clear();
        const int endsBefore = sink.Ends();
        media->SetFileName(MediaPath(std::string("formats/format.") + format.extension));
        ASSERT_TRUE(WaitFor([&] { return sink.Ends() > endsBefore || !sink.errors.empty(); }));
        ASSERT_TRUE(sink.errors.empty()) << sink.errors.front().second;
        ASSERT_EQ(sink.opened.size(), 1u);
        EXPECT_EQ(sink.opened[0].ready, ready_state::kComplete);
        EXPECT_EQ(media->PictureWidth() > 0, format.picture);
        EXPECT_EQ(media->CurrentState(), media_state::kStopped);
        // Each file lasts a second, give or take the encoders' padding (bare MPEG video
        // streams and raw AAC carry no length of their own: mpv counts or estimates it).
        // Played untimed, a file can end before mpv has told its length.
        EXPECT_TRUE(WaitFor([&] { return media->Duration() > 0; }, 2000));
        EXPECT_NEAR(media->Duration(), 1.0, 0.1);
    }
}

}  // namespace
}  // namespace rondeka::test

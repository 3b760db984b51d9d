/*
 * Checks that a PlayableNames, built once from a media type table and the settings, answers for
 * every name exactly as CanPlayFile does with the same table and settings. The names mix case,
 * several dots, no extension, empty and dot-only names, bytes outside ASCII and long extensions;
 * the cases vary the user extension list and edit the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/media/MediaTypeTable.h"
#include "core/media/PlayableFile.h"
#include "core/settings/Settings.h"
#include "playlist/PlayableNames.h"

namespace rondeka {
namespace {

// The search's compiled test must answer as CanPlayFile does, for every table and user list.
TEST(PlayableNamesTest, AnswersAsCanPlayFileForEveryTableAndUserList) {
    // Forty x's; the list also holds the same name with one more letter, to test names on either
    // side of that length.
    const std::string longExtension(40, 'x');
    const std::string longName = std::string("a.").append(longExtension);
    const std::vector<std::string> names = {
        "clip.avi",
        "CLIP.AvI",
        "movie.tar.AVI",
        ".MOV",
        "sound.AIFF",
        "x.mpa",
        "clip.avi.txt",
        "noextension",
        "endsWithDot.",
        "",
        ".",
        "..",
        "clip.ivf",
        "clip.av",
        "clip.avix",
        "\xFF\xFE\xE5\x8B.avi",
        "clip.\xFF",
        "clip.\xC3\xA4vi",
        "a.ogg",
        "a.OGG",
        "a.flac",
        "a. flac",
        "a.gz",
        "a.tar.gz",
        "song.mp3",
        "a.Mov",
        "a.mov",
        "a.wmv",
        "a.WmV",
        longName,
        std::string(longName).append("y"),
        "a.ab",
        "a.b",
        "a.a,b",
        "a.mv",
        "a.ov",
    };
    struct Case {
        const char* what;
        bool enableUsrOptExt;
        std::string usrOptExt;
        // Edits the default table before the search is built; null keeps the table as
        // InitMediaTypeTable leaves it.
        void (*changeTable)(MediaTypeTable&);
    };
    const Case cases[] = {
        {"built-in table", false, "", nullptr},
        {"user list on", true, "OGG,MP3,FLAC", nullptr},
        {"user list off", false, "OGG,MP3,FLAC", nullptr},
        {"blank in an item", true, "OGG, FLAC", nullptr},
        {"lower-case item", true, "ogg,Wmv", nullptr},
        {"empty items and a dotted one", true, ",,TAR.GZ,,", nullptr},
        {"long and short items", true, longExtension + ",B,a,b", nullptr},
        {"empty list on", true, "", nullptr},
        {"group switched off", false, "", [](MediaTypeTable& table) { table[2].Enabled = false; }},
        {"group switched on", false, "", [](MediaTypeTable& table) { table[9].Enabled = true; }},
        {"odd group extensions", false, "",
         [](MediaTypeTable& table) {
             table[0].Extensions[1] =
                 std::string(".Mov");  // lower case never matches an upper-cased name
             table[0].Extensions[2] = std::string("WMV");  // nor one without its dot
             table[0].Extensions[3] = std::string(".");
             table[0].Extensions[4] = std::string(".OGG");
             table[0].ExtensionCount = 5;
         }},
        {"extension beyond the count", false, "",
         [](MediaTypeTable& table) { table[0].Extensions[5] = std::string(".WMV"); }},
    };
    for (const Case& c : cases) {
        MediaTypeTable table;
        // Each case gets a fresh table and fresh settings, since changeTable edits the table in
        // place.
        InitMediaTypeTable(table);
        if (c.changeTable != nullptr) c.changeTable(table);
        Settings settings;
        settings.EnableUsrOptExt = c.enableUsrOptExt;
        settings.UsrOptExt = c.usrOptExt;
        const PlayableNames playable(table, settings);
        for (const std::string& name : names) {
            // Both answers come from the same table and settings, so only a difference between the
            // two can fail.
            EXPECT_EQ(playable.Playable(name), CanPlayFile(name, table, settings))
                << c.what << ": " << name;
        }
    }
}

}  // namespace
}  // namespace rondeka

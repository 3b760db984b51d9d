// The MIDI stream protocol inside a real libmpv core with null outputs: mpv opens MIDI and RMI
// files through it, knows their length at once, plays them to the end, and a broken file fails
// with its reason. Also the URL that carries the path.

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <clocale>
#include <filesystem>

#include "MidiTestSongs.h"
#include "playback/midi/MidiStreams.h"
#include "playback/midi/SoundFont.h"
#include "support/MidiFileBuilder.h"
#include "support/TempFolder.h"

namespace rondeka::midi {
namespace {

TEST(MidiStreamUrlTest, CarriesAnyByteStringAndNothingElse) {
    for (const std::string& path :
         {std::string("/music/song.mid"), std::string("odd \xE9\xFF name://x?y=%41#z.rmi"),
          std::string("\0nul", 4)}) {
        const std::string url = MidiStreamUrl(path);
        EXPECT_TRUE(url.starts_with("rondeka-midi://")) << url;
        EXPECT_EQ(url.find_first_not_of("0123456789abcdef", 15), std::string::npos) << url;
        EXPECT_EQ(PathOfMidiStreamUrl(url), path);
    }
    for (const char* foreign : {"rondeka-midi://", "rondeka-midi://abc", "rondeka-midi://zz",
                                "rondeka-midi://4G", "file:///x.mid", "rondeka-midi:/2f"}) {
        EXPECT_EQ(PathOfMidiStreamUrl(foreign), std::nullopt) << foreign;
    }
}

TEST(MidiStreamUrlTest, MidiFilesAreKnownByTheirExtension) {
    for (const char* path : {"/a/song.mid", "SONG.MID", "x.Rmi", "/a/b.midi", "karaoke.kar"}) {
        EXPECT_TRUE(IsMidiFile(path)) << path;
    }
    for (const char* path : {"/a/song.wav", "mid", "/a.mid/song", "/a/song.mid.avi", "song."}) {
        EXPECT_FALSE(IsMidiFile(path)) << path;
    }
}

// One mpv core with null outputs and the protocol, driven by waiting on its events.
class MidiInMpvTest : public testing::Test {
protected:
    void SetUp() override {
        if (!FindSoundFont(DefaultSoundFontCandidates())) {
            GTEST_SKIP() << "no General MIDI SoundFont installed (scripts/setup.sh installs one)";
        }
        std::setlocale(LC_NUMERIC, "C");
        mpv = mpv_create();
        ASSERT_NE(mpv, nullptr);
        for (const char* option : {"vo=null", "ao=null", "untimed=yes", "ao-null-untimed=yes",
                                   "config=no", "terminal=no", "idle=yes"}) {
            const std::string text = option;
            const auto eq = text.find('=');
            ASSERT_GE(
                mpv_set_option_string(mpv, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str()),
                0);
        }
        ASSERT_GE(mpv_initialize(mpv), 0);
        ASSERT_TRUE(RegisterMidiStreams(mpv));
    }
    void TearDown() override {
        if (mpv != nullptr) mpv_terminate_destroy(mpv);
    }

    // Loads paused: with untimed output a short song would otherwise end, and its properties
    // vanish, before the test could read them. WaitForEnd lets it play.
    void Load(const std::string& path) {
        ASSERT_GE(mpv_set_property_string(mpv, "pause", "yes"), 0);
        const std::string url = MidiStreamUrl(path);
        const char* command[] = {"loadfile", url.c_str(), nullptr};
        ASSERT_GE(mpv_command(mpv, command), 0);
    }
    // Waits for the file to load or fail; answers the error of a failed load, 0 when loaded.
    int WaitForLoad() {
        for (;;) {
            const mpv_event* event = mpv_wait_event(mpv, 20);
            if (event->event_id == MPV_EVENT_NONE) return MPV_ERROR_GENERIC;  // timed out
            if (event->event_id == MPV_EVENT_FILE_LOADED) return 0;
            if (event->event_id == MPV_EVENT_END_FILE) {
                const auto* end = static_cast<const mpv_event_end_file*>(event->data);
                return end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_GENERIC;
            }
        }
    }
    int WaitForEnd() {
        if (mpv_set_property_string(mpv, "pause", "no") < 0) return -1;
        for (;;) {
            const mpv_event* event = mpv_wait_event(mpv, 20);
            if (event->event_id == MPV_EVENT_NONE) return -1;
            if (event->event_id == MPV_EVENT_END_FILE) {
                return static_cast<const mpv_event_end_file*>(event->data)->reason;
            }
        }
    }
    double Property(const char* name) {
        double value = -1;
        mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &value);
        return value;
    }

    mpv_handle* mpv = nullptr;
    test::TempFolder folder;
};

TEST_F(MidiInMpvTest, MidiAndRmiPlayWithTheirLengthKnownAtOnce) {
    const std::string midi = test::MidiSongOfSeconds(3);
    // A name that is not UTF-8 and looks like a URL of its own.
    std::filesystem::create_directory(folder.path() + "http:");
    const std::string midiPath = folder.path() + "http://song \xE9 ?x=%41.mid";
    const std::string rmiPath = folder.path() + "song.RMI";
    test::WriteBytes(midiPath, midi);
    test::WriteBytes(rmiPath, test::RmiFile(midi));
    for (const std::string& path : {midiPath, rmiPath}) {
        Load(path);
        ASSERT_EQ(WaitForLoad(), 0) << path;
        EXPECT_NEAR(Property("duration"), 3.0, 0.001) << path;
        EXPECT_EQ(WaitForEnd(), MPV_END_FILE_REASON_EOF) << path;
    }
}

TEST_F(MidiInMpvTest, ASequencerSavedSongPlaysToItsEndPlainOrAsRmi) {
    // Four tracks with text events between the notes and running status right after them.
    const std::string song = test::ReadBytes(MidiSongPath("sequencer-song.mid"));
    const std::string rmiPath = folder.path() + "sequencer-song.rmi";
    test::WriteBytes(rmiPath, test::RmiFile(song));
    for (const std::string& path : {MidiSongPath("sequencer-song.mid"), rmiPath}) {
        Load(path);
        ASSERT_EQ(WaitForLoad(), 0) << path << ": " << DescribeMidiFailure(path, "?");
        // Twelve bars of two seconds, the last note ending 20 ticks (of 960 a second) early.
        EXPECT_NEAR(Property("duration"), 24.0 - 20 / 960.0, 0.001) << path;
        EXPECT_EQ(WaitForEnd(), MPV_END_FILE_REASON_EOF) << path;
    }
}

TEST_F(MidiInMpvTest, ASongWithoutLengthStillOpensAndEnds) {
    // Its one note starts and stops at once.
    const std::string path = folder.path() + "empty.mid";
    test::WriteBytes(path, test::MidiFile(96, {test::MidiTrackBuilder().Note(0, 0, 60, 0).End()}));
    Load(path);
    ASSERT_EQ(WaitForLoad(), 0);
    EXPECT_NEAR(Property("duration"), 0.1, 0.001);  // a moment of silence
    EXPECT_EQ(WaitForEnd(), MPV_END_FILE_REASON_EOF);
}

TEST_F(MidiInMpvTest, ABrokenFileFailsWithItsReason) {
    const std::string midi = test::MidiSongOfSeconds(3);
    const std::string path = folder.path() + "broken.mid";
    test::WriteBytes(path, midi.substr(0, 10));  // cut inside its header
    Load(path);
    EXPECT_LT(WaitForLoad(), 0);
    EXPECT_NE(DescribeMidiFailure(path, "mpv's own words").find("cut short"), std::string::npos);
    EXPECT_EQ(DescribeMidiFailure(folder.path() + "other.mid", "mpv's own words"),
              "mpv's own words");

    // The same path fixed plays, and its old failure is forgotten.
    test::WriteBytes(path, midi);
    Load(path);
    EXPECT_EQ(WaitForLoad(), 0);
    EXPECT_EQ(DescribeMidiFailure(path, "none"), "none");
}

}  // namespace
}  // namespace rondeka::midi

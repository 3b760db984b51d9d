/*
 * Tests SettingsFile, which reads every key of the Rondeka section into a Settings and a
 * MediaTypeTable and writes a default for each missing key as it reads. It also writes the
 * settings back in a fixed order of its own. The fixture reads with a 28800 x 16200 screen, the
 * current folder /home/user/videos/ and the program name rondeka, so the defaults derived from
 * them are known. Many tests build a file with FirstStartFile, swap one line with WithLine, read,
 * and then check both memory and the bytes on disk. Others check that one full read or write
 * leaves the same file as the same keys done one by one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/media/MediaTypeTable.h"
#include "core/media/PlayableFile.h"
#include "core/settings/FirstStartExtensions.h"
#include "core/settings/SettingModes.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsFile.h"
#include "support/TempFolder.h"

namespace rondeka {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Every key that reading looks at, in reading order, with the default it writes for a
// 28800 x 16200 twips screen and the current folder "/home/user/videos/" on a first start.
const KeyValues kReadOrder = {
    {"MajorVersion", "0"},
    {"MinorVersion", "0"},
    {"RevisionVersion", "0"},
    {"AVI", "True"},
    {"MPG", "True"},
    {"MOV", "True"},
    {"MP3", "False"},
    {"WAV", "False"},
    {"MP2", "False"},
    {"MID", "False"},
    {"AU", "False"},
    {"AIF", "False"},
    {"IVF", "False"},
    {"ASF", "False"},
    {"QT", "False"},
    {"MPEG", "False"},
    {"MPE", "False"},
    {"kaifolder", "True"},
    {"screensize", "0"},
    {"tabnumber", "0"},
    {"dirpath", "/home/user/videos/"},
    {"LastPath", "/home/user/videos/"},
    {"LastFileName", ""},
    {"showdisplay", "False"},
    {"showtracker", "False"},
    {"frmMainx", "5760"},
    {"frmMainy", "2314.286"},
    {"frmDirSelx", "7200"},
    {"frmDirSely", "2700"},
    {"frmConfigx", "7200"},
    {"frmConfigy", "2700"},
    {"FileListFormWidth", "0"},
    {"FileListFormHeight", "0"},
    {"FileListFormTop", "0"},
    {"FileListFormLeft", "0"},
    {"jyunjyo", "0"},
    {"repeat", "0"},
    {"nijyukidouboushi", "True"},
    {"fullpath", "False"},
    {"ShowVBErrMsg", "False"},
    {"WindowTemae", "False"},
    {"ShowSaiseiControl", "True"},
    {"LastFreeSizeWidth", "-1"},
    {"LastFreeSizeHeight", "1500"},
    {"ShowEndMsg", "True"},
    {"ShowFileListAuto", "False"},
    {"ShowFullPathFileNameAtFileList", "False"},
    {"ShowRenbanAtFileList", "False"},
    {"ShowFileSizeAtFileList", "False"},
    {"UsrOptExt", std::string(kFirstStartExtensions)},
    {"EnableUsrOptExt", "True"},
};

// The file that a probe at 12:34:56 followed by reading every setting leaves in an empty folder.
std::string FirstStartFile() {
    // The probe runs before the first read, so its Hello line comes first.
    std::string text = "[Rondeka]\r\nHello=12:34:56\r\n";
    for (const auto& [key, value] : kReadOrder) {
        // An empty default is not written, since reading treats an empty value as missing; on a
        // first start this leaves out LastFileName.
        if (!value.empty()) text += key + "=" + value + "\r\n";
    }
    return text;
}

// The line "key=value\r\n" of text replaced by line.
std::string WithLine(std::string text, const std::string& key, const std::string& line) {
    // The leading line break ties the match to the start of a line, so the key cannot be found
    // inside a value or at the end of a longer key.
    const std::string start = "\n" + key + "=";
    const auto at = text.find(start);
    // A misspelt key makes the test fail here instead of changing nothing.
    if (at == std::string::npos) throw std::logic_error("no key " + key);
    const auto end = text.find("\r\n", at + 1);
    // Replaces the text from just after the line break up to the CR LF, which stays; every line
    // that FirstStartFile builds ends in CR LF.
    text.replace(at + 1, end - at - 1, line);
    return text;
}

// A settings file as a person might have edited it.
const std::string kHandEdited =
    "; my settings\r\n"
    "[Rondeka]\n"
    "KAIFOLDER=False\n"
    "screensize=\r\n"
    "dirpath=/music/\r\n"
    "jyunjyo = 3 \r\n"
    "LastFreeSizeWidth=-1\r\n"
    "usroptext=ogg,flac\r\n"
    "\r\n"
    "; end of my keys\r\n"
    "[Other]\r\n"
    "AVI=False\r\n";

class SettingsFileTest : public ::testing::Test {
public:
    // Each test starts from the built-in media table, and reading then sets the groups from the
    // file.
    SettingsFileTest() { InitMediaTypeTable(table); }

    void ReadAll() { file.ReadAllSettings(environment, settings, table); }

    std::vector<bool> EnabledFlags() const {
        std::vector<bool> flags;
        for (const MediaTypeGroup& group : table) flags.push_back(group.Enabled);
        return flags;
    }

    TempFolder folder;
    std::string path = folder.path() + "Rondeka.ini";
    SettingsFile file{path};
    // This screen gives the first-start places 28800 / 5 = 5760 and 16200 / 7 = 2314.286 for the
    // main window and 7200 and 2700 for the other two; rondeka is what the full write stores as
    // EXEName.
    SettingsEnvironment environment{{28800, 16200}, "/home/user/videos/", "rondeka"};
    Settings settings;
    MediaTypeTable table;
};

TEST_F(SettingsFileTest, FirstStartWritesEveryDefaultInReadingOrder) {
    ASSERT_TRUE(file.ProbeSettingsFile("12:34:56"));
    ReadAll();
    EXPECT_EQ(ReadBytes(path), FirstStartFile());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Rondeka.ini"});

    EXPECT_TRUE(settings.kaifolder);
    EXPECT_EQ(settings.dirpath, "/home/user/videos/");
    EXPECT_EQ(settings.LastPath, "/home/user/videos/");
    EXPECT_EQ(settings.LastFileName, "");
    EXPECT_EQ(settings.frmMainx, 5760);
    EXPECT_EQ(settings.frmMainy, 2314);  // "2314.286" rounded
    EXPECT_EQ(settings.frmDirSelx, 7200);
    EXPECT_EQ(settings.frmConfigy, 2700);
    EXPECT_TRUE(settings.nijyukidouboushi);
    EXPECT_TRUE(settings.ShowSaiseiControl);
    EXPECT_TRUE(settings.ShowEndMsg);
    // The file holds -1, and -1 stands for a width chosen by the playback buttons, 4700 when they
    // are shown.
    EXPECT_EQ(settings.LastFreeSizeWidth, 4700);
    EXPECT_EQ(settings.LastFreeSizeHeight, 1500);
    EXPECT_EQ(settings.UsrOptExt, kFirstStartExtensions);
    EXPECT_TRUE(settings.EnableUsrOptExt);
    // Today's formats play out of the box; the groups' defaults are as they were.
    for (const char* name : {"clip.mp4", "film.MKV", "song.flac", "voice.opus", "show.m2ts"}) {
        EXPECT_TRUE(CanPlayFile(name, table, settings)) << name;
    }
    // The MP3 group defaults to off in the file.
    EXPECT_FALSE(CanPlayFile("song.mp3", table, settings));
    EXPECT_FALSE(CanPlayFile("notes.txt", table, settings));
}

TEST_F(SettingsFileTest, AFileHoldingEitherUserExtensionKeyKeepsWhatItHolds) {
    const std::string list(kFirstStartExtensions);
    struct Case {
        const char* lines;  // the file's user extension keys, after the others
        const char* usrOptExt;
        bool enabled;
        const char* after;  // the same keys once read
    };
    const Case cases[] = {
        // A file from before the first-start list, or a list the user switched off.
        {"EnableUsrOptExt=False\r\n", "", false, "EnableUsrOptExt=False\r\n"},
        {"EnableUsrOptExt=True\r\n", "", true, "EnableUsrOptExt=True\r\n"},
        // A list the user emptied, the check box left on.
        {"UsrOptExt=\r\nEnableUsrOptExt=True\r\n", "", true,
         "UsrOptExt=\r\nEnableUsrOptExt=True\r\n"},
        {"UsrOptExt=ogg\r\n", "OGG", false, "UsrOptExt=ogg\r\nEnableUsrOptExt=False\r\n"},
        // Present with nothing after "=" is missing, as for every key: a first start.
        {"UsrOptExt=\r\nEnableUsrOptExt=\r\n", list.c_str(), true, nullptr},
    };
    for (const Case& c : cases) {
        // Keeps every first-start line before UsrOptExt, so only the two user extension keys
        // differ between cases.
        const std::string before = FirstStartFile().substr(0, FirstStartFile().find("UsrOptExt="));
        WriteBytes(path, before + c.lines);
        settings = Settings();
        ReadAll();
        EXPECT_EQ(settings.UsrOptExt, c.usrOptExt) << c.lines;
        EXPECT_EQ(settings.EnableUsrOptExt, c.enabled) << c.lines;
        // A file holding UsrOptExt but no EnableUsrOptExt gets False written; a case without an
        // after text must end up the same as a first start.
        EXPECT_EQ(ReadBytes(path), c.after ? before + c.after : FirstStartFile()) << c.lines;
    }
}

TEST_F(SettingsFileTest, MissingGroupKeysEnableOnlyAviMpgAndMov) {
    // The built-in table has MP3, WAV and others on; the file's defaults win.
    WriteBytes(path, "[Rondeka]\r\nMP2=True\r\n");
    ReadAll();
    std::vector<bool> expected(MediaTypeCount, false);
    // Rows 0, 1 and 2 (AVI, MPG, MOV) take their True defaults, and row 5 is MP2, which this file
    // switches on; every other group takes its False default.
    expected[0] = expected[1] = expected[2] = expected[5] = true;
    EXPECT_EQ(EnabledFlags(), expected);
}

TEST_F(SettingsFileTest, AnEmptyKeyReadsAsMissingAndIsRewrittenOnItsLine) {
    WriteBytes(path, "[Rondeka]\r\nkaifolder=\r\nHello=x\r\n");
    ReadAll();
    // The empty value reads as missing, so the default True is written into that same line instead
    // of a new one.
    EXPECT_TRUE(settings.kaifolder);
    EXPECT_TRUE(ReadBytes(path).starts_with("[Rondeka]\r\nkaifolder=True\r\nHello=x\r\n"));
}

TEST_F(SettingsFileTest, KeysInOtherLetterCaseAreFound) {
    const std::string text = WithLine(WithLine(FirstStartFile(), "kaifolder", "KAIFOLDER=False"),
                                      "ShowEndMsg", "showendmsg=false");
    // substr(9) drops the 9-byte section header so it can be respelt in capitals.
    WriteBytes(path, "[RONDEKA]" + text.substr(9));
    ReadAll();
    EXPECT_FALSE(settings.kaifolder);
    EXPECT_FALSE(settings.ShowEndMsg);
    EXPECT_EQ(ReadBytes(path), "[RONDEKA]" + text.substr(9));  // no second kaifolder line
}

TEST_F(SettingsFileTest, MinusOneWidthFollowsThePlaybackButtons) {
    for (const bool buttons : {true, false}) {
        const std::string text =
            WithLine(FirstStartFile(), "ShowSaiseiControl",
                     buttons ? "ShowSaiseiControl=True" : "ShowSaiseiControl=False");
        WriteBytes(path, text);
        ReadAll();
        // -1 gives 4700 with the playback buttons and 2105 without them, in memory only.
        EXPECT_EQ(settings.LastFreeSizeWidth, buttons ? 4700 : 2105);
        EXPECT_EQ(ReadBytes(path), text);  // the file keeps -1
    }
}

TEST_F(SettingsFileTest, APositionBeyondNinetyPercentMovesAllSix) {
    struct Case {
        const char* key;
        const char* value;
        bool moved;
        int16_t kept;  // the key's value in memory when nothing moves
    };
    // A place moves when, after rounding, it lies beyond 90% of the screen: past 25920 of 28800
    // across or 14580 of 16200 down. Any one of them moves all six to 9600 and 5400, a third of
    // the width and of the height.
    const Case cases[] = {
        {"frmMainx", "27360", true, 0},         // 95% of the width
        {"frmMainx", "25920", false, 25920},    // exactly 90%
        {"frmMainx", "25920.4", false, 25920},  // still 90% once rounded
        {"frmMainx", "-3000", false, -3000},    // off the left edge: not checked
        {"frmDirSelx", "25921", true, 0},      {"frmConfigx", "30000", true, 0},
        {"frmMainy", "14581", true, 0},        {"frmDirSely", "14580", false, 14580},
        {"frmConfigy", "16000", true, 0},
    };
    const std::vector<std::string> keys = {"frmMainx",   "frmMainy",   "frmDirSelx",
                                           "frmDirSely", "frmConfigx", "frmConfigy"};
    for (const Case& c : cases) {
        const std::string text =
            WithLine(FirstStartFile(), c.key, std::string(c.key) + "=" + c.value);
        WriteBytes(path, text);
        settings = Settings();
        ReadAll();
        const std::vector<int16_t> positions = {settings.frmMainx,   settings.frmMainy,
                                                settings.frmDirSelx, settings.frmDirSely,
                                                settings.frmConfigx, settings.frmConfigy};
        std::vector<int16_t> expected = {9600, 5400, 9600, 5400, 9600, 5400};
        if (!c.moved) {
            expected = {5760, 2314, 7200, 2700, 7200, 2700};
            // When nothing moves, each key keeps its first-start value except the one that the
            // case changed.
            expected[std::find(keys.begin(), keys.end(), c.key) - keys.begin()] = c.kept;
        }
        EXPECT_EQ(positions, expected) << c.key << "=" << c.value;
        EXPECT_EQ(ReadBytes(path), text) << "the check does not change the file";
    }
}

TEST_F(SettingsFileTest, ValuesThatDoNotFitTheirTypeTakeTheDefaultInMemoryOnly) {
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(const SettingsFileTest&)> holds;
    };
    // Flags take only True or False, so "0", "-1" and "nope" fall back to the default. Numbers
    // must parse whole and fit their field: 40000 is past frmMainx's 16-bit range and 2147483648
    // past FileListFormWidth's 32-bit range. "5.5" rounds half to even to 6.
    const Case cases[] = {
        {"kaifolder", "yes", [](auto& t) { return t.settings.kaifolder; }},
        {"kaifolder", "0", [](auto& t) { return t.settings.kaifolder; }},
        {"fullpath", "TRUE", [](auto& t) { return t.settings.fullpath; }},  // letter case is free
        {"MP3", "-1", [](auto& t) { return !t.table[3].Enabled; }},
        {"AVI", "nope", [](auto& t) { return t.table[0].Enabled; }},
        // A mode without a meaning is kept: the windows that use it say so themselves.
        {"screensize", "7", [](auto& t) { return t.settings.screensize == 7; }},
        {"screensize", "5.5", [](auto& t) { return t.settings.screensize == 6; }},
        {"jyunjyo", "8", [](auto& t) { return t.settings.jyunjyo == 8; }},
        {"repeat", "-1", [](auto& t) { return t.settings.repeat == -1; }},
        {"repeat", "2", [](auto& t) { return t.settings.repeat == 2; }},
        {"tabnumber", "abc", [](auto& t) { return t.settings.tabnumber == 0; }},
        {"frmMainx", "40000", [](auto& t) { return t.settings.frmMainx == 5760; }},
        {"frmMainy", "12abc", [](auto& t) { return t.settings.frmMainy == 2314; }},
        {"frmMainy", "-32768", [](auto& t) { return t.settings.frmMainy == -32768; }},
        {"FileListFormWidth", "2147483648",
         [](auto& t) { return t.settings.FileListFormWidth == 0; }},
        {"FileListFormTop", "-2147483648",
         [](auto& t) { return t.settings.FileListFormTop == INT32_MIN; }},
        {"LastFreeSizeWidth", "wide", [](auto& t) { return t.settings.LastFreeSizeWidth == 4700; }},
        {"LastFreeSizeHeight", "1e12",
         [](auto& t) { return t.settings.LastFreeSizeHeight == 1500; }},
        {"MajorVersion", "x", [](auto&) { return true; }},
    };
    for (const Case& c : cases) {
        const std::string text =
            WithLine(FirstStartFile(), c.key, std::string(c.key) + "=" + c.value);
        WriteBytes(path, text);
        settings = Settings();
        // The table is reset too, because the previous round's read changed its Enabled flags.
        InitMediaTypeTable(table);
        ReadAll();
        EXPECT_TRUE(c.holds(*this)) << c.key << "=" << c.value;
        // A value that is present but unusable is never replaced in the file.
        EXPECT_EQ(ReadBytes(path), text) << c.key << "=" << c.value;
    }
}

// A path is read as long as the platform lets a path be (4095 bytes); any other text keeps 255
// bytes. Neither cut splits a UTF-8 character.
TEST_F(SettingsFileTest, PathsAreReadWholeAndOtherTextsCutAt255Bytes) {
    std::string japanese;  // 90 characters, 270 bytes
    for (int n = 0; n < 90; ++n) japanese += "\xE6\x97\xA5";  // 日
    const std::string deep = "/videos/" + std::string(600, 'a') + "/clip.avi";
    // 1 + 4093 + 3 is 4097 bytes, and the last character would end past 4095, so the read keeps
    // the first 4094 bytes.
    std::string tooLong = "/" + std::string(4093, 'b');  // the last character runs past 4095
    tooLong += "\xE6\x97\xA5";
    // For UsrOptExt, "OGG," leaves 251 of 255 bytes, room for 83 whole three-byte characters, so
    // 249 bytes of them are kept.
    const struct {
        std::string Settings::*member;
        const char* key;
        std::string value;
        std::string read;
    } cases[] = {
        {&Settings::LastFileName, "LastFileName", deep, deep},
        {&Settings::LastPath, "LastPath", "/" + japanese + "/", "/" + japanese + "/"},
        {&Settings::dirpath, "dirpath", "/" + japanese + "/", "/" + japanese + "/"},
        {&Settings::LastFileName, "LastFileName", tooLong, tooLong.substr(0, 4094)},
        {&Settings::UsrOptExt, "UsrOptExt", "OGG," + japanese, "OGG," + japanese.substr(0, 249)},
    };
    for (const auto& c : cases) {
        WriteBytes(path, std::string("[Rondeka]\r\n") + c.key + "=" + c.value + "\r\n");
        settings = Settings();
        ReadAll();
        EXPECT_EQ(settings.*c.member, c.read) << c.key << ", " << c.value.size() << " bytes";
        // ReadSetting cuts the same way as the full read.
        EXPECT_EQ(file.ReadSetting(c.key, ""), c.read) << c.key;
    }
}

TEST_F(SettingsFileTest, UsrOptExtIsHeldAndWrittenBackInUpperCase) {
    WriteBytes(path, "[Rondeka]\r\nUsrOptExt=ogg,flac,\xC3\xA4u\r\n");
    ReadAll();
    EXPECT_EQ(settings.UsrOptExt, "OGG,FLAC,\xC3\xA4U");  // non-ASCII bytes untouched
    // The write stores the upper-case form that was held in memory.
    file.WriteAllSettings(environment, {}, settings, table);
    EXPECT_NE(ReadBytes(path).find("\r\nUsrOptExt=OGG,FLAC,\xC3\xA4U\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, ReadingOnceGivesTheFileThatKeyByKeyReadsGive) {
    const std::string byKeyPath = folder.path() + "byKey.ini";
    WriteBytes(path, kHandEdited);
    WriteBytes(byKeyPath, kHandEdited);
    // Each ReadIniValue writes a missing default as it goes, so the same keys in the same order
    // must leave the same bytes.
    for (const auto& [key, value] : kReadOrder) {
        // The file holds UsrOptExt, so these two keys take the defaults of a file in use.
        const std::string defaultValue = key == "UsrOptExt"         ? ""
                                         : key == "EnableUsrOptExt" ? "False"
                                                                    : value;
        ReadIniValue("Rondeka", key, defaultValue, byKeyPath, 256);
    }
    ReadAll();
    EXPECT_EQ(ReadBytes(path), ReadBytes(byKeyPath));

    EXPECT_FALSE(settings.kaifolder);
    EXPECT_EQ(settings.dirpath, "/music/");
    EXPECT_EQ(settings.jyunjyo, 3);
    EXPECT_EQ(settings.UsrOptExt, "OGG,FLAC");
    EXPECT_TRUE(table[0].Enabled);  // the AVI key of another section is not ours
    const std::string written = ReadBytes(path);
    // The hand-edited lines keep their spelling and LF endings, and the empty screensize is filled
    // in place.
    EXPECT_TRUE(
        written.starts_with("; my settings\r\n[Rondeka]\nKAIFOLDER=False\nscreensize=0\r\n"));
    EXPECT_TRUE(written.ends_with("\r\n; end of my keys\r\n[Other]\r\nAVI=False\r\n"));
}

TEST_F(SettingsFileTest, WritingAllGivesTheFileThatKeyByKeyWritesGive) {
    ReadAll();
    settings.UsrOptExt = "OGG";
    settings.frmDirSelx = 123;
    settings.FileListFormWidth = 70000;
    settings.LastFileName = "/not/written.avi";
    // frmMainx and frmMainy are written from this rect, not from the settings, and y keeps its
    // fraction as 2314.286.
    const TwipsRect mainWindow{-120, 16200.0 / 7, 4800, 3600};

    const std::string byKeyPath = folder.path() + "byKey.ini";
    WriteBytes(path, kHandEdited);
    WriteBytes(byKeyPath, kHandEdited);
    SettingsFile byKey(byKeyPath);
    // The full write has its own order. It leaves out LastFileName, LastPath and both LastFreeSize
    // keys, and it writes the version keys and EXEName.
    const KeyValues expectedOrder = {
        {"AVI", "True"},
        {"MPG", "True"},
        {"MOV", "True"},
        {"MP3", "False"},
        {"WAV", "False"},
        {"MP2", "False"},
        {"MID", "False"},
        {"AU", "False"},
        {"AIF", "False"},
        {"IVF", "False"},
        {"ASF", "False"},
        {"QT", "False"},
        {"MPEG", "False"},
        {"MPE", "False"},
        {"UsrOptExt", "OGG"},
        {"EnableUsrOptExt", "True"},  // read on a first start
        {"kaifolder", "True"},
        {"screensize", "0"},
        {"tabnumber", "0"},
        {"dirpath", "/home/user/videos/"},
        {"showdisplay", "False"},
        {"showtracker", "False"},
        {"frmMainx", "-120"},
        {"frmMainy", "2314.286"},
        {"frmDirSelx", "123"},
        {"frmDirSely", "2700"},
        {"frmConfigx", "7200"},
        {"frmConfigy", "2700"},
        {"FileListFormWidth", "70000"},
        {"FileListFormHeight", "0"},
        {"FileListFormTop", "0"},
        {"FileListFormLeft", "0"},
        {"jyunjyo", "0"},
        {"repeat", "0"},
        {"nijyukidouboushi", "True"},
        {"fullpath", "False"},
        {"ShowVBErrMsg", "False"},
        {"MajorVersion", "1"},
        {"MinorVersion", "0"},
        {"RevisionVersion", "262"},
        {"EXEName", "rondeka"},
        {"WindowTemae", "False"},
        {"ShowSaiseiControl", "True"},
        {"ShowEndMsg", "True"},
        {"ShowFileListAuto", "False"},
        {"ShowFullPathFileNameAtFileList", "False"},
        {"ShowRenbanAtFileList", "False"},
        {"ShowFileSizeAtFileList", "False"},
    };
    for (const auto& [key, value] : expectedOrder) byKey.WriteSetting(key, value);

    file.WriteAllSettings(environment, mainWindow, settings, table);
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written, ReadBytes(byKeyPath));
    for (const char* notWritten : {"LastFileName", "LastPath", "LastFreeSizeHeight"}) {
        EXPECT_EQ(written.find(notWritten), std::string::npos) << notWritten;
    }
    // This is the hand-edited line left in place, since the full write does not touch the key.
    EXPECT_NE(written.find("\r\nLastFreeSizeWidth=-1\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, WhatIsWrittenReadsBackUnchanged) {
    // Every value away from its default, so that a key spelt differently on the two sides or
    // a value that does not survive its text shows up.
    Settings s;
    s.kaifolder = false;
    s.screensize = screen_size::kResizable;
    s.tabnumber = 5;
    s.dirpath = "/media/\xE5\x8B\x95\xE7\x94\xBB \xFF/";
    s.LastPath = "/media/last/";
    s.LastFileName = "/media/last/clip.avi";
    s.showdisplay = s.showtracker = true;
    s.frmMainx = -200;
    s.frmMainy = 300;
    s.frmDirSelx = 1;
    s.frmDirSely = 2;
    s.frmConfigx = 3;
    s.frmConfigy = 4;
    s.FileListFormWidth = 100000;
    s.FileListFormHeight = 200000;
    s.FileListFormTop = -5;
    s.FileListFormLeft = 7;
    s.jyunjyo = play_order::kPathDescending;
    s.repeat = repeat_mode::kWholeList;
    s.nijyukidouboushi = false;
    s.fullpath = s.ShowVBErrMsg = s.WindowTemae = true;
    s.ShowSaiseiControl = false;
    s.LastFreeSizeWidth = 9000;
    s.LastFreeSizeHeight = 8000;
    s.ShowEndMsg = false;
    s.ShowFileListAuto = s.ShowFullPathFileNameAtFileList = s.ShowRenbanAtFileList = true;
    s.ShowFileSizeAtFileList = true;
    s.UsrOptExt = "OGG,FLAC";
    s.EnableUsrOptExt = true;
    MediaTypeTable written = table;
    // Rows 3 and up on, the opposite of the defaults, so a flag read from the wrong key shows up.
    for (int row = 0; row < MediaTypeCount; ++row) written[row].Enabled = row >= 3;

    // The rect's first two numbers match s.frmMainx and s.frmMainy, so the place read back equals
    // s.
    file.WriteAllSettings(environment, {-200, 300, 0, 0}, s, written);
    // The close step writes these one by one.
    file.WriteSetting("LastFileName", s.LastFileName);
    file.WriteSetting("LastPath", s.LastPath);
    file.WriteSetting("LastFreeSizeWidth", std::to_string(s.LastFreeSizeWidth));
    file.WriteSetting("LastFreeSizeHeight", std::to_string(s.LastFreeSizeHeight));
    const std::string before = ReadBytes(path);

    ReadAll();
    // Every key is present, so the read takes each value from the file and none from a default.
    EXPECT_EQ(settings, s);
    for (int row = 0; row < MediaTypeCount; ++row) {
        EXPECT_EQ(table[row].Enabled, written[row].Enabled) << table[row].Caption;
    }
    EXPECT_EQ(ReadBytes(path), before) << "nothing was missing, so nothing is written";
}

TEST_F(SettingsFileTest, ProbeAnswersWhetherTheFileCanBeWritten) {
    // Each probe overwrites its Hello line with the new time, leaving one line.
    ASSERT_TRUE(file.ProbeSettingsFile("08:00:00"));
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nHello=08:00:00\r\n");
    ASSERT_TRUE(file.ProbeSettingsFile("09:30:15"));
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nHello=09:30:15\r\n");

    // A missing folder, a path that is a folder and an empty path all answer false.
    EXPECT_FALSE(SettingsFile(folder.path() + "gone/Rondeka.ini").ProbeSettingsFile("1"));
    const std::string folderPath = folder.path() + "sub";
    ASSERT_EQ(::mkdir(folderPath.c_str(), 0755), 0);
    EXPECT_FALSE(SettingsFile(folderPath).ProbeSettingsFile("1"));
    EXPECT_FALSE(SettingsFile("").ProbeSettingsFile("1"));
}

TEST_F(SettingsFileTest, ReadingWithoutAWritableFileStillGivesTheDefaults) {
    SettingsFile unwritable(folder.path() + "gone/Rondeka.ini");
    // Defaults still fill memory when nothing can be written.
    unwritable.ReadAllSettings(environment, settings, table);
    EXPECT_TRUE(settings.kaifolder);
    EXPECT_EQ(settings.frmMainy, 2314);
    EXPECT_EQ(settings.LastFreeSizeWidth, 4700);
    unwritable.WriteAllSettings(environment, {}, settings, table);
    // The failed write does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "gone"));
}

TEST_F(SettingsFileTest, ReadSettingWritesAMissingDefaultAtOnce) {
    EXPECT_EQ(file.ReadSetting("kaifolder", "True"), "True");
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nkaifolder=True\r\n");
    // An empty default reads back as empty and adds no line.
    EXPECT_EQ(file.ReadSetting("UsrOptExt", ""), "");
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nkaifolder=True\r\n");
    ASSERT_TRUE(file.WriteSetting("kaifolder", "False"));
    EXPECT_EQ(file.ReadSetting("kaifolder", "True"), "False");
    // ReadIniValue serves any section, so the missing one is added at the end with its default.
    EXPECT_EQ(ReadIniValue("Other", "k", "d", path, 256), "d");
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nkaifolder=False\r\n[Other]\r\nk=d\r\n");
}

TEST(SettingsTextsTest, ProbeFailureMessageHasFiveCrLfLines) {
    const std::string message = SettingsProbeFailedMessage();
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on CR LF; the text after the last separator is added after the loop.
    for (size_t end; (end = message.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(message.substr(start, end - start));
    }
    lines.push_back(message.substr(start));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "警告: 設定ﾌｧｲﾙ(Rondeka.ini)を更新できませんでした。");
    EXPECT_TRUE(lines[1].starts_with("原因: "));
    EXPECT_TRUE(lines[2].starts_with("対策: "));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Rondekaの起動を継続しますか？");
    // No CR or LF is left inside a line, so every break is a whole CR LF pair.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace rondeka

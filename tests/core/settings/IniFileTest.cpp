#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "core/settings/AtomicFile.h"
#include "core/settings/IniDocument.h"
#include "core/settings/IniFile.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace rondeka {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A file as a person might leave it: a byte order mark, comments, blank lines, another
// section, keys with blanks and odd letter case, LF and CR LF endings, no final line break.
const std::string kHandEdited =
    "\xEF\xBB\xBF; settings\r\n"
    "[Other]\n"
    "kaifolder=False\r\n"
    "\r\n"
    "[rondeka]\r\n"
    "  KaiFolder =  True  \n"
    "; a comment with key=value inside\r\n"
    "name=\xE5\x90\x8D\xFF\r\n"
    "noequals\r\n"
    "\r\n"
    "; trailing comment\r\n"
    "[Last]\r\n"
    "x=1";

TEST(IniDocumentTest, SerializesAnUntouchedFileByteForByte) {
    EXPECT_EQ(IniDocument::Parse(kHandEdited).Serialize(), kHandEdited);
    EXPECT_EQ(IniDocument::Parse("").Serialize(), "");
    EXPECT_EQ(IniDocument::Parse("\n\r\n\r").Serialize(), "\n\r\n\r");
}

TEST(IniDocumentTest, FindsKeysIgnoringLetterCaseAndBlanks) {
    const IniDocument document = IniDocument::Parse(kHandEdited);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Rondeka", "kaifolder", "True"},  // section and key in other letter case
        {"RONDEKA", "KAIFOLDER", "True"},
        {"Other", "kaifolder", "False"},          // the same key in another section
        {"Rondeka", "name", "\xE5\x90\x8D\xFF"},  // bytes pass through, valid UTF-8 or not
        {"Rondeka", "; a comment with key", std::nullopt},  // comments hold no keys
        {"Rondeka", "noequals", std::nullopt},
        {"Rondeka", "x", std::nullopt},  // belongs to the next section
        {"Last", "x", "1"},
        {"Missing", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(document.Value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
    EXPECT_EQ(IniDocument::Parse("[S]\r\nk=\r\n").Value("S", "k"), "");
    // A byte order mark before the first header does not hide the section.
    EXPECT_EQ(IniDocument::Parse("\xEF\xBB\xBF[Rondeka]\r\nk=1\r\n").Value("Rondeka", "k"), "1");
    // The first section and the first key of a name count.
    EXPECT_EQ(IniDocument::Parse("[S]\nk=1\nk=2\n[S]\nk=3\n").Value("S", "k"), "1");
}

// One minimal file for each rule where a hand-edited file could read otherwise than the
// profile-file functions read it.
TEST(IniDocumentTest, ReadsLineEndsQuotesBlanksAndHashLinesAsTheProfileFunctionsDo) {
    struct Case {
        const char* bytes;
        const char* key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"[A]\nk=\rother=1\n", "other", "1"},  // a lone CR ends a line
        {"[A]\nk=\rother=1\n", "k", ""},
        {"[A]\r\nk=og\r\r\n", "k", "og"},
        {"[A]\nk=\"a b\"\n", "k", "a b"},  // one pair of matching quotation marks goes
        {"[A]\nk='a b'\n", "k", "a b"},
        {"[A]\nk= \" a \" \n", "k", " a "},
        {"[A]\nk=\"\"\"\"\n", "k", "\"\""},
        {"[A]\nk=\"a'\n", "k", "\"a'"},  // marks that do not match stay
        {"[A]\nk=\"\n", "k", "\""},
        {"[A]\nk=\"a\"b\n", "k", "\"a\"b"},
        {"[\vA\v]\n\vk\v=\v1\v\n", "k", "1"},  // a vertical tab is a blank
        {"[A]\n#k=1\n", "#k", "1"},            // "#" starts no comment
        {"[A]\n;k=1\n", ";k", std::nullopt},   // ";" does
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniDocument::Parse(c.bytes).Value("A", c.key), c.expected)
            << testing::PrintToString(std::string(c.bytes)) << " " << c.key;
    }
}

// Every write reads back as written and keeps every other line byte for byte, whatever the
// line ends, quotation marks and blanks of the file and of the value.
TEST(IniDocumentTest, WritesReadBackAsWrittenAndKeepOtherLines) {
    struct Case {
        const char* before;
        const char* key;
        std::string value;
        const char* after;
    };
    const Case cases[] = {
        {"[A]\nk=\rother=1\n", "k", "v", "[A]\nk=v\rother=1\n"},
        {"[A]\rk=1\r", "new", "v", "[A]\rk=1\rnew=v\r\n"},
        {"[A]\n#k=1\n", "#K", "2", "[A]\n#k=2\n"},
        {"[A]\n\vk\v=\v1\v\n", "k", "2", "[A]\nk=2\n"},
        // A value that reading would strip of its own quotation marks gets one more pair.
        {"[A]\nk=1\n", "k", "\"a b\"", "[A]\nk=\"\"a b\"\"\n"},
        {"[A]\nk=1\n", "k", " 'x' ", "[A]\nk=\"'x'\"\n"},
        {"[A]\nk=1\n", "k", "\"\"", "[A]\nk=\"\"\"\"\n"},
        {"[A]\nk=1\n", "k", "\"a'", "[A]\nk=\"a'\n"},
        {"[A]\nk=1\n", "k", "\"", "[A]\nk=\"\n"},
    };
    for (const Case& c : cases) {
        IniDocument document = IniDocument::Parse(c.before);
        ASSERT_TRUE(document.SetValue("A", c.key, c.value)) << c.before;
        EXPECT_EQ(document.Serialize(), c.after) << testing::PrintToString(std::string(c.before));
        std::string readBack = c.value;  // the value without the spaces at its ends
        readBack.erase(0, readBack.find_first_not_of(' '));
        readBack.erase(readBack.find_last_not_of(' ') + 1);
        EXPECT_EQ(IniDocument::Parse(c.after).Value("A", c.key), readBack) << c.after;
    }
}

TEST(IniDocumentTest, ReplacesAnExistingKeyOnItsOwnLineKeepingItsSpelling) {
    IniDocument document = IniDocument::Parse(kHandEdited);
    ASSERT_TRUE(document.SetValue("Rondeka", "kaifolder", "False"));
    std::string expected = kHandEdited;
    expected.replace(expected.find("  KaiFolder =  True  \n"), 22, "KaiFolder=False\n");
    EXPECT_EQ(document.Serialize(), expected);
}

TEST(IniDocumentTest, AddsANewKeyAfterTheLastKeyLineOfItsSection) {
    IniDocument document = IniDocument::Parse(kHandEdited);
    ASSERT_TRUE(document.SetValue("Rondeka", "Hello", "12:00:00"));
    std::string expected = kHandEdited;
    expected.insert(expected.find("noequals"), "Hello=12:00:00\r\n");
    EXPECT_EQ(document.Serialize(), expected);

    IniDocument last = IniDocument::Parse("[A]\r\nx=1");
    ASSERT_TRUE(last.SetValue("A", "y", "2"));
    EXPECT_EQ(last.Serialize(), "[A]\r\nx=1\r\ny=2\r\n");

    IniDocument headerOnly = IniDocument::Parse("[A]\r\n; note\r\n[B]\r\n");
    ASSERT_TRUE(headerOnly.SetValue("A", "y", "2"));
    EXPECT_EQ(headerOnly.Serialize(), "[A]\r\ny=2\r\n; note\r\n[B]\r\n");
}

TEST(IniDocumentTest, CreatesAMissingSectionAtTheEnd) {
    IniDocument empty;
    ASSERT_TRUE(empty.SetValue("Rondeka", "Hello", "1"));
    ASSERT_TRUE(empty.SetValue("Rondeka", "b", ""));
    EXPECT_EQ(empty.Serialize(), "[Rondeka]\r\nHello=1\r\nb=\r\n");

    IniDocument unterminated = IniDocument::Parse("[A]\nx=1");
    ASSERT_TRUE(unterminated.SetValue("Rondeka", "k", "v"));
    EXPECT_EQ(unterminated.Serialize(), "[A]\nx=1\r\n[Rondeka]\r\nk=v\r\n");
}

TEST(IniDocumentTest, RefusesPairsThatWouldNotReadBackAsOneKey) {
    struct Case {
        const char* section;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"S", "", "v"},
        {"S", "  ", "v"},
        {"S", "a=b", "v"},
        {"S", ";k", "v"},
        {"S", "[k]", "v"},
        {"S", "k\n", "v"},
        {"S", "k\rx", "v"},
        {"S", "k", "v\nx=1"},
        {"S", "k", "v\r"},
        {"S", "k", "v\rx=1"},
        {"S", "k", std::string("a\0b", 3)},
        {"S]", "k", "v"},
        {"S\r\n", "k", "v"},
    };
    for (const Case& c : cases) {
        IniDocument document = IniDocument::Parse("[S]\r\nk=old\r\n");
        EXPECT_FALSE(document.SetValue(c.section, c.key, c.value)) << c.key << "=" << c.value;
        EXPECT_EQ(document.Serialize(), "[S]\r\nk=old\r\n");
    }
}

class IniFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.path() + "Rondeka.ini";
    IniFile file{path};
};

TEST_F(IniFileTest, FirstWriteCreatesTheFileWithTheUsualPermissions) {
    ASSERT_TRUE(file.WriteValue("Rondeka", "Hello", "12:34:56"));
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nHello=12:34:56\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(test::PermissionBits(path), 0666 & ~mask);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Rondeka.ini"});  // no temporary left
}

TEST_F(IniFileTest, RewriteKeepsUnownedLinesAndThePermissionBits) {
    WriteBytes(path, kHandEdited);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(file.WriteValue("RONDEKA", "KAIFOLDER", "False"));
    std::string expected = kHandEdited;
    expected.replace(expected.find("  KaiFolder =  True  \n"), 22, "KaiFolder=False\n");
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(test::PermissionBits(path), 0640u);
}

TEST_F(IniFileTest, ReadCutsAValueToTheBufferSize) {
    const std::string longValue(300, 'v');
    WriteBytes(path,
               "[Rondeka]\r\nlong=" + longValue + "\r\nzero=ab" + std::string(1, '\0') + "cd\r\n");
    EXPECT_EQ(file.ReadValue("Rondeka", "long", 256), std::string(255, 'v'));
    EXPECT_EQ(file.ReadValue("Rondeka", "long", 4), "vvv");
    EXPECT_EQ(file.ReadValue("Rondeka", "long", 1), "");
    EXPECT_EQ(file.ReadValue("Rondeka", "zero", 256), "ab");
    // The cut counts the value without its quotation marks, as written and as read back.
    WriteBytes(path, "[Rondeka]\r\nquoted=\"" + longValue + "\"\r\n");
    EXPECT_EQ(file.ReadValue("Rondeka", "quoted", 256), std::string(255, 'v'));
    const std::string quoted255 = "'" + std::string(253, 'q') + "'";
    ASSERT_TRUE(file.WriteValue("Rondeka", "quoted", quoted255));
    EXPECT_EQ(file.ReadValue("Rondeka", "quoted", 256), quoted255);
    EXPECT_EQ(file.ReadValue("Rondeka", "missing", 256), "");
    EXPECT_EQ(IniFile(folder.path() + "none.ini").ReadValue("Rondeka", "long", 256), "");
}

// A character that would not fit whole is left out whole, in UTF-8 of two to four bytes; bytes
// that are not UTF-8 are cut where the buffer ends, as before.
TEST_F(IniFileTest, ReadNeverCutsInsideAUtf8Character) {
    const auto times = [](int count, const std::string& text) {
        std::string out;
        for (int n = 0; n < count; ++n) out += text;
        return out;
    };
    const std::string a = "\xE3\x81\x82";  // あ
    const struct {
        std::string value;
        std::string kept;  // of a 256-byte buffer
    } cases[] = {
        {times(86, a), times(85, a)},                                  // ends on a character
        {"x" + times(85, a), "x" + times(84, a)},                      // one byte of it would fit
        {"xx" + times(85, a), "xx" + times(84, a)},                    // two bytes would fit
        {times(127, "\xC3\xA4") + "\xC3\xA4", times(127, "\xC3\xA4")},  // two-byte ä
        {std::string(253, 'x') + "\xF0\x9F\x98\x80", std::string(253, 'x')},  // four bytes
        {std::string(254, 'x') + "\x80\x80\x80", std::string(254, 'x') + "\x80"},  // not UTF-8
        {std::string(254, 'x') + "\xE3yy", std::string(254, 'x') + "\xE3"},
    };
    for (const auto& c : cases) {
        WriteBytes(path, "[Rondeka]\r\nk=" + c.value + "\r\n");
        EXPECT_EQ(file.ReadValue("Rondeka", "k", 256), c.kept) << c.value.size() << " bytes";
    }
}

TEST_F(IniFileTest, BatchWriteGivesTheSameFileAsKeyByKeyWrites) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"kaifolder", "False"}, {"new1", "a"},    {"NEW1", "b"},
        {"bad=key", "x"},       {"name", "\xFF"}, {"new2", ""},
    };
    const std::string byKeyPath = folder.path() + "byKey.ini";
    WriteBytes(path, kHandEdited);
    WriteBytes(byKeyPath, kHandEdited);
    IniFile byKey(byKeyPath);
    for (const auto& [key, value] : values) byKey.WriteValue("Rondeka", key, value);

    // One pair cannot be stored: it is left out, as its own write would have failed.
    EXPECT_FALSE(file.WriteValues("Rondeka", values));
    EXPECT_EQ(ReadBytes(path), ReadBytes(byKeyPath));
    EXPECT_NE(ReadBytes(path), kHandEdited);
}

TEST_F(IniFileTest, FailedWritesAnswerFalseAndChangeNothing) {
    // The folder does not exist.
    IniFile noFolder(folder.path() + "missing/Rondeka.ini");
    EXPECT_FALSE(noFolder.WriteValue("Rondeka", "Hello", "1"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "missing"));

    // The settings path is a folder.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    WriteBytes(path + "/inside", "keep");
    EXPECT_FALSE(file.WriteValue("Rondeka", "Hello", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadBytes(path + "/inside"), "keep");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Rondeka.ini"});

    // No path at all.
    EXPECT_FALSE(IniFile("").WriteValue("Rondeka", "Hello", "1"));
}

TEST_F(IniFileTest, AWriteCutShortByTheFileSystemLeavesTheOldFileWhole) {
    // A file size limit makes the write fail part way, as a full disk would.
    WriteBytes(path, "[Rondeka]\r\nHello=old\r\n");
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = file.WriteValue("Rondeka", "long", std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nHello=old\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Rondeka.ini"});
}

TEST_F(IniFileTest, WritingThroughASymbolicLinkReplacesItsTarget) {
    const std::string target = folder.path() + "real.ini";
    WriteBytes(target, "[Rondeka]\r\nk=1\r\n");
    ASSERT_EQ(::symlink("real.ini", path.c_str()), 0);
    ASSERT_TRUE(file.WriteValue("Rondeka", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadBytes(target), "[Rondeka]\r\nk=2\r\n");
}

TEST_F(IniFileTest, AFileTheUserMayNotReadOrWriteIsLeftAlone) {
    WriteBytes(path, "[Rondeka]\r\nk=1\r\n");
    const std::string readOnlyFolder = folder.path() + "ro";
    ASSERT_EQ(::mkdir(readOnlyFolder.c_str(), 0555), 0);
    const auto ran = test::RunAsOrdinaryUser({folder.path()}, [&] {
        ::chmod(path.c_str(), 0444);  // read-only
        EXPECT_FALSE(file.WriteValue("Rondeka", "k", "2"));
        ::chmod(path.c_str(), 0200);  // writable but unreadable: rewriting it would lose its keys
        EXPECT_FALSE(file.WriteValue("Rondeka", "k", "2"));
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(ReadBytes(path), "[Rondeka]\r\nk=1\r\n");

        // A folder the user may not write to: no new file, no temporary file.
        EXPECT_FALSE(IniFile(readOnlyFolder + "/Rondeka.ini").WriteValue("Rondeka", "k", "1"));
        EXPECT_TRUE(std::filesystem::is_empty(readOnlyFolder));
    });
    if (ran == test::Privileges::CannotDrop) GTEST_SKIP() << "cannot become an ordinary user";
}

}  // namespace
}  // namespace rondeka

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/Settings.h"
#include "playlist/PlayList.h"
#include "ui/playlist/FileListLines.h"

namespace rondeka {
namespace {

TEST(FormatFileSizeTest, UnitsRoundingAndBoundaries) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0B"},
        {1, "1B"},
        {1024, "1024B"},  // up to 1024 the bytes themselves
        {1025, "1.0KB"},
        {1280, "1.3KB"},        // 1.25: the half rounds up
        {1996, "1.9KB"},        // 1.949..
        {1997, "2.0KB"},        // 1.950..
        {1048576, "1024.0KB"},  // exactly 1 MB still counts in KB
        {1048577, "1.0MB"},
        {1572864, "1.5MB"},
        {2147483647, "2048.0MB"},  // the largest 32-bit size
        {3221225472, "3072.0MB"},  // 3 GiB: shown whole, no wrap to a negative number
        {int64_t{10} << 40, "10485760.0MB"},
    };
    for (const auto& [size, text] : cases) EXPECT_EQ(FormatFileSize(size), text) << size;
}

class FileListLinesTest : public testing::Test {
protected:
    // count entries /movies/nameN.mpg, each of 1048577 bytes, with the spare slots a search
    // leaves behind them (it starts with 3 and adds 2 whenever the list is full).
    void Fill(int count) {
        int bound = 3;
        while (bound < count) bound += 2;
        list.entries.assign(static_cast<size_t>(bound) + 1, PlayListEntry{});
        for (int i = 1; i <= count; ++i) {
            PlayListEntry& e = list.entries[static_cast<size_t>(i)];
            e.FullPath = "/movies/name" + std::to_string(i) + ".mpg";
            e.TrueFileSize = 1048577;
            e.FileSize = 1048577;
        }
        list.PlayListCount = static_cast<int16_t>(count);
        list.PlayListBound = static_cast<int16_t>(bound);
    }

    PlayList list;
    Settings settings;
};

TEST_F(FileListLinesTest, EachSettingAddsItsPart) {
    Fill(12);
    struct Case {
        bool number, fullPath, size;
        const char* line3;
    };
    for (const Case& c :
         {Case{false, false, false, "name3.mpg"}, Case{true, false, false, "(3/12) name3.mpg"},
          Case{false, true, false, "/movies/name3.mpg"},
          Case{false, false, true, "name3.mpg (1.0MB)"},
          Case{true, true, true, "(3/12) /movies/name3.mpg (1.0MB)"}}) {
        settings.ShowRenbanAtFileList = c.number;
        settings.ShowFullPathFileNameAtFileList = c.fullPath;
        settings.ShowFileSizeAtFileList = c.size;
        EXPECT_EQ(FileListLine(list, 3, settings), c.line3);
    }
}

TEST_F(FileListLinesTest, OneLineAnEntryInPlayOrder) {
    Fill(12);
    settings.ShowRenbanAtFileList = true;
    const std::vector<std::string> lines = FileListLines(list, settings);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "(1/12) name1.mpg");
    EXPECT_EQ(lines.back(), "(12/12) name12.mpg");
    Fill(0);
    EXPECT_TRUE(FileListLines(list, settings).empty());
}

TEST_F(FileListLinesTest, NamesAreKeptByteForByte) {
    Fill(1);
    list.entries[1].FullPath = "/movies/bad\xff\xfename.avi";
    EXPECT_EQ(FileListLine(list, 1, settings), "bad\xff\xfename.avi");
}

}  // namespace
}  // namespace rondeka

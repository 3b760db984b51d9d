#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/media/ExtensionList.h"
#include "core/media/MediaTypeTable.h"
#include "core/settings/FirstStartExtensions.h"
#include "core/settings/SettingsFile.h"
#include "core/text/AsciiText.h"

namespace rondeka {
namespace {

// The list is stored and read back as UsrOptExt: it must survive a read whole, already be in
// the form a read gives it, and add only what the groups lack.
TEST(FirstStartExtensionsTest, TheListIsAValidUserListOfExtensionsNoGroupHolds) {
    EXPECT_LT(kFirstStartExtensions.size(), static_cast<size_t>(kSettingsValueSize - 1));
    EXPECT_EQ(ToUpperAscii(kFirstStartExtensions), kFirstStartExtensions);

    MediaTypeTable table;
    InitMediaTypeTable(table);
    std::set<std::string> seen;
    for (const std::string& ext : SplitText(kFirstStartExtensions, ",")) {
        EXPECT_FALSE(ext.empty());
        EXPECT_EQ(ext.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos)
            << ext;
        EXPECT_TRUE(seen.insert(ext).second) << ext << " twice";
        for (const MediaTypeGroup& group : table) {
            for (int slot = 0; slot < group.ExtensionCount; ++slot) {
                EXPECT_NE(group.Extensions[slot], "." + ext) << "held by " << group.Caption;
            }
        }
    }
    // The formats people have today, at the least.
    for (const char* ext : {"MP4", "M4V", "MKV", "WEBM", "OGV", "FLAC", "OGG", "OGA", "OPUS", "M4A",
                            "AAC", "WMA", "WMV", "FLV", "3GP", "TS", "M2TS"}) {
        EXPECT_TRUE(seen.contains(ext)) << ext;
    }
}

}  // namespace
}  // namespace rondeka

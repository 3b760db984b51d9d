// The desktop offers Rondeka for every file that it plays on a first start: each extension of
// the media type groups and of the first-start user extensions has a file name pattern, in the
// shared MIME database or among the patterns Rondeka installs, whose type the menu entry lists
// (the build makes the entry's MimeType from the program's one MIME list).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "core/media/ExtensionList.h"
#include "core/media/MediaTypeTable.h"
#include "core/program/ProgramIdentity.h"
#include "core/settings/FirstStartExtensions.h"
#include "core/text/AsciiText.h"

namespace rondeka {
namespace {

using TypesByExtension = std::map<std::string, std::set<std::string>>;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The types of the menu entry's MimeType key: the program's MIME list, from which the build
// makes the entry.
std::set<std::string> MenuEntryTypes() {
    std::set<std::string> types;
    for (std::string_view type : kMimeTypes) types.emplace(type);
    return types;
}

// "*.ext" patterns of the shared MIME database (lines "weight:type:pattern[:flags]"), by upper
// case extension.
void AddDatabaseGlobs(TypesByExtension& globs) {
    std::istringstream lines(ReadText("/usr/share/mime/globs2"));
    const std::regex glob(R"(^\d+:([^:]+):\*\.([A-Za-z0-9]+)(:.*)?$)");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, glob))
            globs[ToUpperAscii(match[2].str())].insert(match[1]);
    }
}

// The patterns Rondeka adds to the database.
void AddOwnGlobs(TypesByExtension& globs) {
    std::istringstream lines(ReadText(RONDEKA_DATA_DIR "rondeka-mime.xml"));
    const std::regex type(R"(<mime-type type="([^"]+)\")");
    const std::regex glob(R"(<glob pattern="\*\.([A-Za-z0-9]+)\")");
    std::smatch match;
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, type)) current = match[1];
        if (std::regex_search(line, match, glob))
            globs[ToUpperAscii(match[1].str())].insert(current);
    }
}

TEST(DesktopMimeTest, TheMenuEntryListsATypeOfEveryExtensionPlayedOnAFirstStart) {
    const std::set<std::string> listed = MenuEntryTypes();
    ASSERT_FALSE(listed.empty());
    TypesByExtension globs;
    AddDatabaseGlobs(globs);
    AddOwnGlobs(globs);
    ASSERT_TRUE(globs.contains("MP4")) << "no shared MIME database (shared-mime-info)";

    std::set<std::string> extensions;
    MediaTypeTable table;
    InitMediaTypeTable(table);
    for (const MediaTypeGroup& group : table) {
        for (int slot = 0; slot < group.ExtensionCount; ++slot) {
            extensions.insert(group.Extensions[slot].substr(1));
        }
    }
    for (const std::string& ext : SplitText(kFirstStartExtensions, ",")) extensions.insert(ext);

    for (const std::string& ext : extensions) {
        const auto found = globs.find(ext);
        ASSERT_NE(found, globs.end()) << "no file name pattern for ." << ext;
        bool offered = false;
        for (const std::string& type : found->second) offered = offered || listed.contains(type);
        EXPECT_TRUE(offered) << "MimeType lists no type of ." << ext;
    }
}

}  // namespace
}  // namespace rondeka

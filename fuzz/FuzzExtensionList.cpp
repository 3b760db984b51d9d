// The user's extension list: whether a name is playable agrees with the list split at its
// commas, whatever bytes the list and the name hold.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/media/ExtensionList.h"
#include "core/media/MediaTypeTable.h"
#include "core/media/PlayableFile.h"
#include "core/settings/Settings.h"
#include "core/text/AsciiText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rondeka;
    FuzzedDataProvider input(data, size);
    const std::string name = input.ConsumeRandomLengthString(64);
    const std::string list = input.ConsumeRemainingBytesAsString();

    const std::string ext = GetExtension(name);
    // The items between the commas; an empty list is one empty item, as "," + list + ",".
    const std::vector<std::string> items =
        list.empty() ? std::vector<std::string>{""} : SplitText(list, ",");
    bool listed = false;
    if (ext.find(',') == std::string::npos) {
        for (const std::string& item : items) listed = listed || EqualsIgnoreAsciiCase(item, ext);
    }
    if (InExtensionList(ext, list) != listed) std::abort();
    // A name without an extension is never playable, whatever the list holds.
    if (ext.empty()) listed = false;

    MediaTypeTable table;
    InitMediaTypeTable(table);
    for (MediaTypeGroup& group : table) group.Enabled = false;
    Settings settings;
    settings.UsrOptExt = list;
    settings.EnableUsrOptExt = true;
    if (CanPlayFile(name, table, settings) != listed) std::abort();
    settings.EnableUsrOptExt = false;
    if (CanPlayFile(name, table, settings)) std::abort();
    return 0;
}
